// What the browser tests share: Debian's Chromium in a fresh profile, fresh pages in their own
// storage, a page script run to its end, and the native program's trace of the same script.
// Every wait is for a state the page reports, with long limits so a loaded 2-core machine passes.

import assert from "node:assert/strict";
import { after, before } from "node:test";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "../../scripts/serve-web.mjs";
import { chromiumArguments, findChromium } from "./chromium.mjs";

export const kLoadMs = 120000;
const here = new URL(".", import.meta.url).pathname;

/// The built site (BUS_GAME_WEB_ROOT) served on a free port of this machine and one browser, up
/// before a file's first test and gone after its last; `take` gets { root, base, browser } once
/// they are up.
export function servedSite(take) {
  let server, browser;
  before(async () => {
    const root = process.env.BUS_GAME_WEB_ROOT;
    assert.ok(root, "BUS_GAME_WEB_ROOT names the built site");
    server = await serve({ root, port: 0 });
    browser = await openBrowser();
    take({ root, base: `http://127.0.0.1:${server.address().port}/`, browser });
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });
}

/// Headless Chromium in a profile of its own; close() also removes the profile.
export async function openBrowser() {
  const profile = mkdtempSync(join(tmpdir(), "bus-game-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir: profile,
    args: chromiumArguments(),
    protocolTimeout: 300000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

/// A fresh page in its own storage, 1280x720 with touch, collecting console errors. With
/// `installable`, in the browser's own profile instead (Chromium installs nothing from a
/// private window).
export async function freshPage(browser, { installable = false } = {}) {
  const context = installable ? browser.defaultBrowserContext() : await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 720, hasTouch: true });
  page.errors = [];
  page.on("console", (message) => {
    if (message.type() === "error") page.errors.push(message.text());
  });
  page.on("pageerror", (error) => page.errors.push(error.message));
  page.close = ((close) => async () => {
    await close.call(page);
    if (installable) return;
    // Chromium sometimes has let go of a context whose last page just closed before it is asked
    // to: the context is gone either way, which is all the closing is for.
    await context.close().catch((error) => {
      if (!/Session with given id not found/.test(error.message)) throw error;
    });
  })(page.close);
  return page;
}

export const scriptUrl = (base, script) => `${base}?script=${encodeURIComponent(script)}`;
export const readScript = (name) => readFileSync(join(here, "scripts", name), "utf8");
export const lines = (trace) => trace.trim().split("\n").filter(Boolean).map((line) => JSON.parse(line));
export const lastState = (trace) => lines(trace).filter((line) => line.event === "state").pop();

/// Opens `url` (a page with a script) and waits for the script's end; its trace and exit code.
export async function runScriptPage(page, url) {
  await page.goto(url, { waitUntil: "load", timeout: kLoadMs });
  await page.waitForFunction(() => window.busGameScriptExit !== undefined, { timeout: kLoadMs });
  return page.evaluate(() => ({
    trace: document.getElementById("trace").textContent,
    exit: window.busGameScriptExit,
  }));
}

/// The trace the native program prints for `script` (in memory, no profile).
export function nativeTrace(script) {
  const native = process.env.BUS_GAME_NATIVE_BINARY;
  assert.ok(native, "BUS_GAME_NATIVE_BINARY names the native program");
  const dir = mkdtempSync(join(tmpdir(), "bus-game-script-"));
  try {
    const file = join(dir, "script.txt");
    execFileSync("sh", ["-c", 'cat > "$1"', "sh", file], { input: script });
    try {
      return execFileSync(native, ["--headless", "--memory-store", "--script", file], { encoding: "utf8" });
    } catch (failed) {
      return failed.stdout; // a script that reports errors exits 1; its trace still counts
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/// One `state` event of the running page.
export async function pageState(page) {
  const text = await page.evaluate(() => {
    const pre = document.getElementById("trace");
    pre.textContent = "";
    Module._BusGameDumpState();
    return pre.textContent;
  });
  return lastState(text);
}

/// RGBA of canvas pixels at points of a `width` x `height` picture of the canvas (by default the
/// 1280x720 reference layout, which a 16:9 viewport fills),
/// read in the task that drew them (the page does not keep its picture once shown): on a page
/// held under `&hold`, after stepping it `frames` frames; else just after the game's next frame.
export function canvasPixels(page, points, frames = 0, [width, height] = [1280, 720]) {
  return page.evaluate(
    (points, frames, width, height) =>
      new Promise((done) => {
        const read = () => {
          const canvas = document.getElementById("canvas");
          const copy = document.createElement("canvas");
          copy.width = canvas.width;
          copy.height = canvas.height;
          const context = copy.getContext("2d");
          context.drawImage(canvas, 0, 0);
          const sx = canvas.width / width, sy = canvas.height / height;
          done(points.map(([x, y]) => Array.from(context.getImageData(Math.round(x * sx), Math.round(y * sy), 1, 1).data)));
        };
        if (frames > 0) {
          Module._BusGameStep(frames);
          read();
        } else {
          // Asked for after the game asked for its next frame: called just after it has drawn
          // (a menu at rest is drawn again only when asked). Before the game's runtime is up
          // its functions exist but cannot be called.
          if (window.Module && Module.calledRun) Module._BusGameRedraw();
          requestAnimationFrame(read);
        }
      }),
    points,
    frames,
    width,
    height,
  );
}
