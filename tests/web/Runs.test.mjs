// Runs in the browser: the best and the last run of a level are kept in the page's storage and
// found again after a reload (the ghost of the best drives the next time), a damaged stored run
// is set aside, a run made in the browser replays natively to the same end, and the completed
// screen's "Share run" copies an index.html#run= link whose payload (base64url of the run's bytes
// under raw DEFLATE) decodes in node to the very bytes kept. Run by ./test after the build, like
// the other browser tests (BUS_GAME_WEB_ROOT, BUS_GAME_NATIVE_BINARY).

import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { inflateRawSync } from "node:zlib";
import { freshPage, kLoadMs, lastState, lines, readScript, runScriptPage, servedSite } from "./harness.mjs";

const kBest = "bus-game-runs/offroad-2.best.run";
const kLast = "bus-game-runs/offroad-2.last.run";
// The level played to its end, then its run shared from the completed screen.
const kPlayAndShare = `${readScript("autopilot-offroad-2.txt")}click ShareRun\nframes 2\n`;

let browser, base;
servedSite((site) => ({ base, browser } = site));

const holdUrl = (script) => `${base}?script=${encodeURIComponent(script)}&hold`;
const stored = (page, key) => page.evaluate((k) => localStorage.getItem(k), key);
const errors = (trace) => trace.split("\n").filter((line) => line.includes('"error"')).join("\n");

/// The page's answer to the share: the line under the buttons, once it says more than "Sharing...".
async function shareAnswer(page) {
  await page.waitForFunction(() => window.busGameSharedLink !== undefined, { timeout: kLoadMs });
  for (let tries = 0; tries < 50; ++tries) {
    const text = await page.evaluate(() => {
      const pre = document.getElementById("trace");
      pre.textContent = "";
      Module._BusGameDumpState();
      return JSON.parse(pre.textContent.trim().split("\n").pop()).components.ShareRunButton.shareRunTxt;
    });
    if (text !== "Sharing...") return text;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return "Sharing...";
}

/// The bytes a share link carries.
function linkBytes(link) {
  const at = link.indexOf("#run=");
  assert.ok(at > 0, link);
  assert.ok(link.slice(0, at).endsWith("/"), `the link opens the game's own page: ${link}`);
  const payload = link.slice(at + 5);
  assert.match(payload, /^[A-Za-z0-9_-]+$/, "base64url without padding");
  return inflateRawSync(Buffer.from(payload, "base64url"));
}

/// Whether the native program replays the run to its recorded end; its report.
function nativeReplay(bytes) {
  const dir = mkdtempSync(join(tmpdir(), "bus-game-run-"));
  try {
    const file = join(dir, "browser.run");
    writeFileSync(file, bytes);
    try {
      return { code: 0, out: execFileSync(process.env.BUS_GAME_NATIVE_BINARY, ["--headless", "--replay", file, "--trace-filter", "quit"], { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] }) };
    } catch (failed) {
      return { code: failed.status, out: `${failed.stdout}${failed.stderr}` };
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

describe("runs in the browser", () => {
  test("the best and last run are kept, found after a reload, shared as a link and replay natively", async () => {
    const page = await freshPage(browser);
    try {
      await page.browserContext().overridePermissions(base, ["clipboard-read", "clipboard-sanitized-write"]);
      const first = await runScriptPage(page, holdUrl(kPlayAndShare));
      assert.equal(first.exit, 0, errors(first.trace));
      const best = await stored(page, kBest);
      assert.ok(best, "the completed run is kept as the best");
      assert.equal(await stored(page, kLast), best);

      assert.equal(await shareAnswer(page), "Link copied: paste it to share this run");
      const link = await page.evaluate(() => navigator.clipboard.readText());
      assert.deepEqual(linkBytes(link), Buffer.from(best, "base64"));

      const replay = nativeReplay(Buffer.from(best, "base64"));
      assert.equal(replay.code, 0, replay.out);

      // A reload finds the best: its ghost drives beside the player, its time is the one to beat.
      const again = await runScriptPage(page, holdUrl(kPlayAndShare));
      assert.equal(again.exit, 0, errors(again.trace));
      assert.ok(lines(again.trace).some((line) => line.event === "ghost" && line.action === "start"), "no ghost of the kept best");
      assert.match(lastState(again.trace).components.BestTimeText.bestTimeTxt, /^(New best|Best): /);
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
    }
  });

  test("a damaged stored run is set aside and a refused clipboard shows the link to copy", async () => {
    const page = await freshPage(browser);
    try {
      // As a browser that will not let the page write to the clipboard.
      await page.evaluateOnNewDocument(() => {
        navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
      });
      await page.goto(base, { waitUntil: "load", timeout: kLoadMs });
      await page.evaluate((key) => localStorage.setItem(key, "half a run"), kBest);
      const { trace } = await runScriptPage(page, holdUrl(kPlayAndShare));
      const found = lines(trace).filter((line) => line.event === "log" && line.level === "error").map((line) => line.text);
      assert.ok(found.includes(`the run ${kBest} is damaged (it cannot be read): set aside as ${kBest}.damaged-1`), found.join("\n"));
      assert.equal(await stored(page, `${kBest}.damaged-1`), "half a run");
      assert.ok(await stored(page, kBest), "the new run is kept as the best");

      // The link shows, selected, in the page's box instead.
      assert.equal(await shareAnswer(page), "Copy the run's link from the box at the top");
      const boxed = await page.evaluate(() => ({
        shown: !document.getElementById("share-box").hidden,
        link: document.getElementById("share-link").value,
      }));
      assert.ok(boxed.shown);
      assert.deepEqual(linkBytes(boxed.link), Buffer.from(await stored(page, kLast), "base64"));
    } finally {
      await page.close();
    }
  });
});
