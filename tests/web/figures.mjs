// The browser build's figures against their goals, printed as README table rows:
//   download size compressed, first frame after the page starts loading (headless Chromium),
//   frame of the heaviest city level at 1280x720 on software WebGL against the desktop
//   program's frame on llvmpipe, both measured in this run: the browser on llvmpipe as well (the
//   same rasteriser, so the ratio is what the browser build itself costs) and on SwiftShader
//   (Chromium's own software renderer, which the tests use).
// node tests/web/figures.mjs BUILD_WEB_DIR DESKTOP_PROGRAM   (bench/web-figures runs it)
// Both renderers run on the same cores (BUS_GAME_FIGURE_CPUS, default 0,1: Chromium with all its
// processes and SwiftShader's threads, the desktop program with as many llvmpipe threads), so
// the frame ratio compares the two software renderers with the same hardware.
import { execFileSync } from "node:child_process";
import { chmodSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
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

function downloadBytes() {
  let raw = 0, packed = 0;
  for (const name of readdirSync(root)) {
    if (!/\.(html|js|wasm|data)$/.test(name)) continue;
    const bytes = readFileSync(join(root, name));
    raw += bytes.length;
    packed += gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, packed };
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
    await page.screenshot({ path: join(root, `city-9-in-browser-${renderer}.png`) });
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

const size = downloadBytes();
process.on("exit", () => rmSync(pinned, { recursive: true, force: true }));
const browser = await browserFigures("swiftshader", firstFrameRuns);
const browserOnLlvmpipe = await browserFigures("llvmpipe", 0);
const desktopMs = desktopFrameMs();
const mb = (bytes) => (bytes / 1e6).toFixed(2);
console.log("| figure | measured | goal | met |");
console.log("|---|---|---|---|");
console.log(`| download: .wasm + .js + data + page, gzip -9 | ${mb(size.packed)} MB (${mb(size.raw)} MB unpacked) | at most 3 MB | ${size.packed <= 3e6 ? "yes" : "no"} |`);
console.log(`| first frame after the page starts loading, headless Chromium (median of ${firstFrameRuns}) | ${Math.round(browser.firstFrameMs)} ms | at most 2 s | ${browser.firstFrameMs <= 2000 ? "yes" : "no"} |`);
const frameRow = (label, figure) => {
  const ratio = figure.frameMs / desktopMs;
  console.log(`| frame of city level 9 at 1280x720, browser ${label} / desktop on llvmpipe, same run, both on cores ${cpus} | ${figure.frameMs.toFixed(1)} ms / ${desktopMs.toFixed(1)} ms = ${ratio.toFixed(2)}x | at most 2x | ${ratio <= 2 ? "yes" : "no"} |`);
};
frameRow("on llvmpipe", browserOnLlvmpipe);
frameRow("on SwiftShader", browser);
console.log(`\nWebGL drawn by: ${browserOnLlvmpipe.drawnBy}; ${browser.drawnBy}`);
