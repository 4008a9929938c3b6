// The browser build's figures against their goals, printed as README table rows:
//   the bytes a first visit and a repeat visit take from the server (as the bundled server sends
//   them, precompressed), Lighthouse's mobile performance run in landscape (its simulated slow
//   network and CPU), first frame after the page starts loading (headless Chromium),
//   frame of the heaviest city level at 1280x720 on software WebGL against the desktop
//   program's frame on llvmpipe, both measured in this run: the browser on llvmpipe as well (the
//   same rasteriser, so the ratio is what the browser build itself costs) and on SwiftShader
//   (Chromium's own software renderer, which the tests use).
// node tests/web/figures.mjs SITE_DIR DESKTOP_PROGRAM   (bench/web-figures runs it)
// Both renderers run on the same cores (BUS_GAME_FIGURE_CPUS, default 0,1: Chromium with all its
// processes and SwiftShader's threads, the desktop program with as many llvmpipe threads), so
// the frame ratio compares the two software renderers with the same hardware.
import { execFileSync } from "node:child_process";
import { chmodSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import lighthouse from "lighthouse";
import puppeteer from "puppeteer-core";
import { serve } from "../../scripts/serve-web.mjs";
import { chromiumArguments, findChromium } from "./chromium.mjs";

const [root, desktop] = process.argv.slice(2);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const cpus = process.env.BUS_GAME_FIGURE_CPUS || "0,1";
const firstFrameRuns = Number(process.env.FIRST_RUNS || 5);
const cpuCount = cpus.split(",").length;
const pinned = mkdtempSync(join(tmpdir(), "bus-game-figures-"));

/// Chromium started on the figure's cores: its GPU process (and SwiftShader's threads, one per
/// core it may use) inherit them.
function pinnedChromium() {
  const wrapper = join(pinned, "chromium");
  writeFileSync(wrapper, `#!/bin/sh\nexec taskset -c ${cpus} ${findChromium()} "$@"\n`);
  chmodSync(wrapper, 0o755);
  return wrapper;
}

// City level 9 (the heaviest to draw), driven by the built-in player; measured after a lead-in.
const leadIn = [
  "store SelectedMode 0",
  "store SelectedLevelSelectedMode 8",
  'boot "GamePlay 1"',
  "seconds 1",
  "click OKBtnOPPressed",
  "autopilot on",
  "seconds 8",
].join("\n") + "\n";
const kFrames = 300;
/// The desktop figure is a difference of two whole runs: many frames keep start-up noise small.
const kDesktopFrames = 1200;

/// The site's files as they lie unpacked.
function unpackedBytes() {
  let raw = 0;
  for (const name of readdirSync(root, { recursive: true })) {
    if (/\.(html|css|js|wasm|data|webmanifest|png)$/.test(name)) raw += readFileSync(join(root, name)).length;
  }
  return raw;
}

/// The server, keeping every connection it takes so that the bytes sent on each can be read.
function countingSent(server) {
  server.sockets = new Set();
  server.on("connection", (socket) => server.sockets.add(socket));
  return server;
}

/// Bytes a countingSent server wrote (headers and bodies) while `visit` ran, on every
/// connection, kept alive from before or new.
async function sentDuring(server, visit) {
  const before = new Map([...server.sockets].map((socket) => [socket, socket.bytesWritten]));
  await visit();
  // The browser's own fetches (the worker's update check) may finish just after.
  await new Promise((done) => setTimeout(done, 1000));
  let sent = 0;
  for (const socket of server.sockets) sent += socket.bytesWritten - (before.get(socket) ?? 0);
  return sent;
}

/// A first visit in a fresh profile until the service worker keeps the whole game, then a repeat
/// visit (the page opened again) until its first frame: the bytes the server sent for each.
async function visitBytes() {
  const server = countingSent(await serve({ root, port: 0 }));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), "bus-game-figures-"));
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args: chromiumArguments() });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    const shown = () => page.waitForFunction(() => window.busGameFirstFrameMs !== undefined, { timeout: 120000 });
    const first = await sentDuring(server, async () => {
      await page.goto(base, { waitUntil: "load", timeout: 120000 });
      await shown();
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 120000 });
    });
    await page.close();
    const again = await browser.newPage();
    await again.setViewport({ width: 1280, height: 720 });
    const repeat = await sentDuring(server, async () => {
      await again.goto(base, { waitUntil: "load", timeout: 120000 });
      await again.waitForFunction(() => window.busGameFirstFrameMs !== undefined, { timeout: 120000 });
    });
    return { first, repeat };
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

/// Lighthouse's mobile performance run (its default simulated throttling: a slow 4G network and a
/// CPU four times slower than this one), on a phone's screen held sideways; the run of the median
/// score of `runs`, as Lighthouse's own advice for noisy machines has it.
async function lighthouseScores(runs = 3) {
  const server = await serve({ root, port: 0 });
  const base = `http://127.0.0.1:${server.address().port}/`;
  const results = [];
  try {
    for (let run = 0; run < runs; ++run) {
      const profile = mkdtempSync(join(tmpdir(), "bus-game-figures-"));
      const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args: chromiumArguments() });
      try {
        const page = await browser.newPage();
        const { lhr } = await lighthouse(base, { output: "json", logLevel: "error", onlyCategories: ["performance"] }, {
          extends: "lighthouse:default",
          settings: {
            formFactor: "mobile",
            screenEmulation: { mobile: true, width: 844, height: 390, deviceScaleFactor: 3, disabled: false },
          },
        }, page);
        const audit = (id) => lhr.audits[id];
        results.push({
          score: Math.round((lhr.categories.performance.score ?? 0) * 100),
          items: ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "speed-index", "cumulative-layout-shift"]
            .map((id) => ({ id, shown: audit(id).displayValue ?? audit(id).errorMessage, score: audit(id).score })),
          lcpMs: audit("largest-contentful-paint").numericValue ?? NaN,
        });
      } finally {
        await browser.close();
        rmSync(profile, { recursive: true, force: true });
      }
    }
  } finally {
    server.close();
  }
  results.sort((a, b) => a.score - b.score);
  return { ...results[Math.floor(results.length / 2)], scores: results.map((result) => result.score) };
}

/// The renderer WebGL runs on in this page, as the page sees it.
function rendererName(page) {
  return page.evaluate(() => {
    const gl = document.createElement("canvas").getContext("webgl2");
    if (!gl) return "no WebGL 2";
    const info = gl.getExtension("WEBGL_debug_renderer_info");
    return gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER);
  });
}

async function browserFigures(renderer, runs) {
  const server = await serve({ root, port: 0 });
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), "bus-game-figures-"));
  const browser = await puppeteer.launch({ executablePath: pinnedChromium(), headless: true, userDataDir: profile,
    args: chromiumArguments(renderer), protocolTimeout: 600000,
    env: { ...process.env, LP_NUM_THREADS: String(cpuCount) } });
  try {
    const firstFrames = [];
    for (let run = 0; run < runs; ++run) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 1280, height: 720 });
      await page.goto(base, { waitUntil: "load", timeout: 120000 });
      await page.waitForFunction(() => window.busGameFirstFrameMs !== undefined, { timeout: 120000 });
      firstFrames.push(await page.evaluate(() => window.busGameFirstFrameMs));
      await context.close();
    }
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(`${base}?script=${encodeURIComponent(leadIn)}`, { waitUntil: "load", timeout: 120000 });
    await page.waitForFunction(() => window.busGameScriptExit !== undefined, { timeout: 600000 });
    await page.screenshot({ path: join(dirname(root), `city-9-in-browser-${renderer}.png`) });
    const frameMs = await page.evaluate((frames) => Module._BusGameTimeFrames(frames), kFrames);
    const drawnBy = await rendererName(page);
    await context.close();
    return { firstFrameMs: firstFrames.length ? median(firstFrames) : undefined, frameMs, drawnBy };
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

/// The desktop program's frame: the same lead-in with and without kFrames more, timed whole.
function desktopFrameMs() {
  const dir = mkdtempSync(join(tmpdir(), "bus-game-figures-"));
  const env = { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy", LP_NUM_THREADS: String(cpuCount) };
  const timed = (script) => {
    const file = join(dir, "script.txt");
    writeFileSync(file, script);
    const start = process.hrtime.bigint();
    execFileSync("taskset", ["-c", cpus, desktop, "--memory-store", "--script", file], { env, stdio: "ignore" });
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  try {
    const without = [], withFrames = [];
    for (let run = 0; run < 3; ++run) {
      without.push(timed(leadIn));
      withFrames.push(timed(leadIn + `frames ${kDesktopFrames}\n`));
    }
    return (median(withFrames) - median(without)) / kDesktopFrames;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const unpacked = unpackedBytes();
process.on("exit", () => rmSync(pinned, { recursive: true, force: true }));
const visits = await visitBytes();
const audit = await lighthouseScores();
const browser = await browserFigures("swiftshader", firstFrameRuns);
const browserOnLlvmpipe = await browserFigures("llvmpipe", 0);
const desktopMs = desktopFrameMs();
const mb = (bytes) => (bytes / 1e6).toFixed(2);
console.log("| figure | measured | goal | met |");
console.log("|---|---|---|---|");
console.log(`| first visit: bytes sent by the server until the game is cached for offline play | ${mb(visits.first)} MB (${mb(unpacked)} MB unpacked) | at most 1 MB | ${visits.first <= 1e6 ? "yes" : "no"} |`);
console.log(`| repeat visit: bytes sent by the server | ${visits.repeat} bytes | only the revalidation | ${visits.repeat <= 2000 ? "yes" : "no"} |`);
console.log(`| Lighthouse 12 mobile, 844x390 landscape: performance score (median of ${audit.scores.join(", ")}) | ${audit.score} | at least 90 | ${audit.score >= 90 ? "yes" : "no"} |`);
console.log(`| Lighthouse 12 mobile, 844x390 landscape: largest contentful paint | ${(audit.lcpMs / 1000).toFixed(1)} s | under 2.5 s | ${audit.lcpMs < 2500 ? "yes" : "no"} |`);
console.log(`| first frame after the page starts loading, headless Chromium (median of ${firstFrameRuns}) | ${Math.round(browser.firstFrameMs)} ms | at most 2 s | ${browser.firstFrameMs <= 2000 ? "yes" : "no"} |`);
const frameRow = (label, figure) => {
  const ratio = figure.frameMs / desktopMs;
  console.log(`| frame of city level 9 at 1280x720, browser ${label} / desktop on llvmpipe, same run, both on cores ${cpus} | ${figure.frameMs.toFixed(1)} ms / ${desktopMs.toFixed(1)} ms = ${ratio.toFixed(2)}x | at most 2x | ${ratio <= 2 ? "yes" : "no"} |`);
};
frameRow("on llvmpipe", browserOnLlvmpipe);
frameRow("on SwiftShader", browser);
console.log(`\nWebGL drawn by: ${browserOnLlvmpipe.drawnBy}; ${browser.drawnBy}`);
console.log(`Lighthouse's items: ${audit.items.map((item) => `${item.id} ${item.shown} (score ${item.score})`).join("; ")}`);
