// A run opened from a link, index.html#run=<payload>: the run file's bytes packed with raw
// DEFLATE in base64url. A run recorded natively, made into a link here, plays in the page's
// viewer, worked by touch at 844x390, to the end the native --replay reports; its free camera is
// turned and moved by fingers; a broken link shows its reason and its Menu button goes to the menu.
//   BUS_GAME_WEB_ROOT      the built site (build-web/site/)
//   BUS_GAME_NATIVE_BINARY the native program, which records the run and checks it

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { deflateRawSync } from "node:zlib";
import { freshPage, kLoadMs, lines, servedSite } from "./harness.mjs";

const native = process.env.BUS_GAME_NATIVE_BINARY;
const kPhone = { width: 844, height: 390 };

let browser, base, dir, runBytes, nativeCheck;
servedSite((site) => ({ base, browser } = site));

/// The built-in player's run of city level 1, kept natively and exported to a file.
function recordNatively() {
  const profile = join(dir, "profile.sqlite");
  const file = join(dir, "city-1.run");
  execFileSync(native, ["--headless", "--autoplay", "--mode", "city", "--level", "0", "--profile", profile]);
  execFileSync(native, ["--export-run", "city-1", "--profile", profile, "--output", file]);
  return file;
}

before(() => {
  assert.ok(native, "BUS_GAME_NATIVE_BINARY names the native program");
  dir = mkdtempSync(join(tmpdir(), "bus-game-run-link-"));
  const file = recordNatively();
  runBytes = readFileSync(file);
  nativeCheck = execFileSync(native, ["--headless", "--replay", file], { encoding: "utf8" });
});

after(() => {
  if (dir) rmSync(dir, { recursive: true, force: true });
});

const linkOf = (bytes) => `${base}#run=${deflateRawSync(bytes).toString("base64url")}`;

/// The page's viewer as it stands: the last `watch` line.
async function watchState(page) {
  const text = await page.evaluate(() => {
    const pre = document.getElementById("trace");
    pre.textContent = "";
    Module._BusGameDumpWatch();
    return pre.textContent;
  });
  return lines(text).filter((line) => line.event === "watch").pop();
}

async function openLink(url) {
  const page = await freshPage(browser);
  await page.setViewport({ ...kPhone, hasTouch: true, isMobile: true });
  await page.goto(url, { waitUntil: "load", timeout: kLoadMs });
  await page.waitForFunction(() => window.busGameFirstFrameMs !== undefined, { timeout: kLoadMs });
  return page;
}

/// A tap at a point of the 1280x720 reference layout, letterboxed into the phone's page.
async function tapAt(page, x, y) {
  const scale = Math.min(kPhone.width / 1280, kPhone.height / 720);
  const left = (kPhone.width - 1280 * scale) / 2, top = (kPhone.height - 720 * scale) / 2;
  await page.touchscreen.tap(left + x * scale, top + y * scale);
}

async function waitForWatch(page, done, what) {
  const deadline = Date.now() + kLoadMs;
  let state = await watchState(page);
  while (!done(state) && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 250));
    state = await watchState(page);
  }
  assert.ok(done(state), `${what}, got ${JSON.stringify(state)}`);
  return state;
}

/// The native check's "m:ss.ss" of a number of seconds.
function clock(seconds) {
  const minutes = Math.floor(seconds / 60);
  return `${minutes}:${(seconds - 60 * minutes).toFixed(2).padStart(5, "0")}`;
}

/// Two fingers on the page at once, each from its point to its point (reference layout), in steps.
async function twoFingerDrag(page, [fromA, toA], [fromB, toB]) {
  const scale = Math.min(kPhone.width / 1280, kPhone.height / 720);
  const left = (kPhone.width - 1280 * scale) / 2, top = (kPhone.height - 720 * scale) / 2;
  const css = ([x, y]) => ({ x: left + x * scale, y: top + y * scale });
  const between = (from, to, t) => [from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t];
  const points = (t) => [{ ...css(between(fromA, toA, t)), id: 1 }, { ...css(between(fromB, toB, t)), id: 2 }];
  const cdp = await page.createCDPSession();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points(0) });
  for (let step = 1; step <= 8; ++step)
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: points(step / 8) });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

async function oneFingerDrag(page, from, to) {
  const scale = Math.min(kPhone.width / 1280, kPhone.height / 720);
  const left = (kPhone.width - 1280 * scale) / 2, top = (kPhone.height - 720 * scale) / 2;
  const css = ([x, y]) => [left + x * scale, top + y * scale];
  await page.touchscreen.touchStart(...css(from));
  for (let step = 1; step <= 8; ++step)
    await page.touchscreen.touchMove(...css([from[0] + ((to[0] - from[0]) * step) / 8, from[1] + ((to[1] - from[1]) * step) / 8]));
  await page.touchscreen.touchEnd();
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// The controls' places on the reference layout (render/PlaybackBar.cpp).
const kPlay = [164, 664], kSpeed = [266, 664], kCamera = [1164, 664];
const seekAt = (share) => [348 + 520 * share, 664];

describe("a run opened from a link", () => {
  test("plays by touch to the end the native replay reports", async () => {
    const page = await openLink(linkOf(runBytes));
    let state = await waitForWatch(page, (s) => s && s.frames > 0, "the viewer opens on the run");
    assert.equal(state.refusal, "");
    assert.equal(state.paused, true);
    assert.equal(state.frame, 0);
    for (let tap = 0; tap < 3; ++tap) await tapAt(page, ...kSpeed);
    await tapAt(page, ...kCamera);
    await tapAt(page, ...seekAt(0.9));
    state = await waitForWatch(page, (s) => s.frame > 0, "the seek bar seeks");
    assert.ok(Math.abs(state.frame - 0.9 * state.frames) < state.frames * 0.02, `seek to 90 %, got ${state.frame}`);
    assert.equal(state.speed, 8);
    assert.equal(state.camera, "Chase");
    await tapAt(page, ...kPlay);
    state = await waitForWatch(page, (s) => s.frame === s.frames && s.paused, "the run plays to its end");
    const expect = (label) => nativeCheck.match(new RegExp(`^${label}: (.*)$`, "m"))[1];
    assert.equal(state.outcome, expect("outcome"));
    assert.equal(clock(state.play_seconds), expect("play time"));
    assert.equal(`${state.coins >= 0 ? "+" : ""}${state.coins}`, expect("coins"));
    assert.match(nativeCheck, /replay: reaches the recorded end/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("on the phone the free camera turns round the bus by one finger and moves off it by two", async () => {
    const page = await openLink(linkOf(runBytes));
    await waitForWatch(page, (s) => s && s.frames > 0, "the viewer opens on the run");
    await tapAt(page, ...seekAt(0.3));
    for (let tap = 0; tap < 4; ++tap) await tapAt(page, ...kCamera);
    const started = await waitForWatch(page, (s) => s.camera === "Free camera", "four taps reach the free camera");
    assert.equal(started.free.following, true, "it starts circling the bus");
    await oneFingerDrag(page, [640, 300], [840, 350]);
    const turned = await waitForWatch(page, (s) => distance(s.free.eye, started.free.eye) > 1, "one finger turns it");
    assert.ok(distance(turned.free.pivot, started.free.pivot) < 1e-3, "round the same point");
    assert.ok(Math.abs(distance(turned.free.eye, turned.free.pivot) - distance(started.free.eye, started.free.pivot)) < 1e-3);
    await twoFingerDrag(page, [[600, 300], [300, 300]], [[700, 300], [500, 300]]);
    const moved = await waitForWatch(page, (s) => !s.free.following, "two fingers move it off the bus");
    assert.ok(distance(moved.free.pivot, turned.free.pivot) > 1, "across the level");
    assert.ok(distance(moved.free.eye, moved.free.pivot) < distance(turned.free.eye, turned.free.pivot), "pinched nearer");
    assert.ok(moved.free.eye[1] > 0.4, "above the ground");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a broken link shows its reason and its Menu button goes to the menu", async () => {
    const cases = [
      { name: "not base64url", url: `${base}#run=not*a*run`, reason: /base64url/ },
      { name: "not packed", url: `${base}#run=${Buffer.from("just text here").toString("base64url")}`, reason: /unpacked/ },
      { name: "cut short", url: linkOf(runBytes.subarray(0, runBytes.length >> 1)), reason: /./ },
    ];
    for (const { name, url, reason } of cases) {
      const page = await openLink(url);
      const state = await watchState(page);
      assert.match(state.refusal, reason, name);
      assert.equal(state.frames, undefined, `${name}: nothing plays`);
      if (name === cases[0].name) {
        await tapAt(page, 640, 440);
        await page.waitForFunction(() => window.location.hash === "", { timeout: kLoadMs });
        await page.waitForFunction(() => window.busGameFirstFrameMs !== undefined, { timeout: kLoadMs });
        assert.equal((await watchState(page)).refusal, undefined, "the game runs, no viewer");
      }
      assert.deepEqual(page.errors, [], name);
      await page.close();
    }
  });
});
