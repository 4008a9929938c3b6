// Runs in the browser: the best and the last run of a level are kept in the page's storage and
// found again after a reload (the ghost of the best drives the next time, checked first where an
// earlier build kept it, then kept again stamped with this build's version), a damaged stored run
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

/// 64-bit FNV-1a, the run file's own sum.
function fnv1a(bytes) {
  let hash = 0xcbf29ce484222325n;
  for (const byte of bytes) hash = BigInt.asUintN(64, (hash ^ BigInt(byte)) * 0x100000001b3n);
  return hash;
}

/// A stored run (base64) as an earlier build of the game would have kept it: another version,
/// the file's sum made again.
function ofAnEarlierBuild(stored) {
  const bytes = Buffer.from(stored, "base64");
  bytes[7] ^= 1; // the version, just after "BUSRUN" and the format
  bytes.writeBigUInt64LE(fnv1a(bytes.subarray(0, bytes.length - 8)), bytes.length - 8);
  return bytes.toString("base64");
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
      // Here an earlier build kept it: it is played through first, found to play the same, raced,
      // and kept again with this build's version (the very bytes this build made).
      await page.evaluate((key, text) => localStorage.setItem(key, text), kBest, ofAnEarlierBuild(best));
      const again = await runScriptPage(page, holdUrl(kPlayAndShare));
      assert.equal(again.exit, 0, errors(again.trace));
      const ghost = lines(again.trace).filter((line) => line.event === "ghost").map((line) => line.action);
      assert.deepEqual(ghost.slice(0, 2), ["checked", "start"], "the earlier build's best is checked, then raced");
      assert.ok(lines(again.trace).some((line) => line.event === "ghost" && line.action === "checked" && line.plays === true));
      assert.equal(await stored(page, kBest), best, "the best is kept again stamped with this build's version");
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
