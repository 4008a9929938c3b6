// What the browser test files share: the built page served on a free loopback port with a
// headless Chromium in a fresh profile, and the native program's trace of a script to compare
// the page's with.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "../../scripts/serve-web.mjs";
import { chromiumArguments, findChromium } from "./chromium.mjs";

/// For a test file's `before`: the browser, the page's address, and `close` for its `after`.
export async function startTestBrowser(root) {
  const server = await serve({ root, port: 0 });
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), "bus-game-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir: profile,
    args: chromiumArguments(),
    protocolTimeout: 300000,
  });
  const close = async () => {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, base, close };
}

/// The trace `native --headless --memory-store --script` prints for `script`.
export function nativeTrace(native, script) {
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
