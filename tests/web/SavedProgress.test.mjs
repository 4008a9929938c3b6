// The player's progress in the browser, with two tabs on one profile, a full storage quota,
// damaged stored values and a script holding a NUL. Run by ./test after the build, like the
// other browser tests (BUS_GAME_WEB_ROOT, BUS_GAME_NATIVE_BINARY). Every wait is for a state the
// page reports, never for a time.

import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { kLoadMs, lines, nativeTrace, servedSite } from "./harness.mjs";


// Watches one rewarded video in the showroom: 500 coins.
const kEarnScript = [
  "ads rewarded ready",
  "boot MainMenu",
  "until active path=Canvas/mainMenuPanel value=true timeout 5",
  "click StartBtnMMP",
  "frames 2",
  "click WatchVideoFunc",
  "frames 2",
  "ads complete true",
  "frames 2",
  "",
].join("\n");

let browser, base;
servedSite((site) => ({ base, browser } = site));

const scriptUrl = (script) => `${base}?script=${encodeURIComponent(script)}&hold`;

async function newPage(context, { withoutLocks = false } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  if (withoutLocks) await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, "locks", { value: undefined }));
  return page;
}

async function scriptEnd(page) {
  await page.waitForFunction(() => window.busGameScriptExit !== undefined, { timeout: kLoadMs });
  return page.evaluate(() => ({ trace: document.getElementById("trace").textContent, exit: window.busGameScriptExit }));
}

/// Runs a script in the page and waits for its end: its trace and exit code.
async function run(page, script) {
  await page.goto(scriptUrl(script), { waitUntil: "load", timeout: kLoadMs });
  return scriptEnd(page);
}

/// Sets the page's storage as a visit before this one left it (the page loaded once for its origin).
async function seed(page, values) {
  await run(page, "frames 1\n");
  await page.evaluate((entries) => {
    localStorage.clear();
    for (const [key, value] of entries) localStorage.setItem(key, value);
  }, Object.entries(values));
}

/// Runs `body` with a browser context of its own (its own storage and locks), closed after.
async function inContext(body) {
  const context = await browser.createBrowserContext();
  try {
    await body(context);
  } finally {
    await context.close();
  }
}

const stored = (page, key) => page.evaluate((name) => localStorage.getItem(name), key);
const coinWrites = (trace) => lines(trace).filter((line) => line.event === "store" && line.key === "Coins");

describe("saved progress in the browser", () => {
  for (const withoutLocks of [false, true]) {
    for (const choice of ["take-over", "play-without-saving"]) {
      const how = withoutLocks ? "storage events" : "Web Locks";
      test(`a second tab on one profile (${how}) offers to take over; "${choice}" loses no saved coin`, async () => {
        await inContext(async (context) => {
          const first = await newPage(context, { withoutLocks });
          await seed(first, { "bus-game/Coins": "1000" });
          const played = await run(first, kEarnScript);
          assert.equal(played.exit, 0, played.trace);
          assert.equal(await stored(first, "bus-game/Coins"), "1500");

          const second = await newPage(context, { withoutLocks });
          await second.goto(scriptUrl(kEarnScript), { waitUntil: "load", timeout: kLoadMs });
          await second.waitForSelector("#bus-game-profile-offer", { timeout: kLoadMs });
          assert.match(await second.$eval("#bus-game-profile-offer", (offer) => offer.textContent),
                       /The game is open in another tab\./);
          assert.equal(await second.evaluate(() => window.busGameScriptExit), undefined, "the game waits for the choice");
          await second.click(`#bus-game-profile-${choice}`);
          const secondRun = await scriptEnd(second);
          // Progress kept in memory is the run's error, as on the desktop.
          assert.equal(secondRun.exit, choice === "take-over" ? 0 : 1, secondRun.trace);
          const [write] = coinWrites(secondRun.trace);
          assert.equal(write.value, 2000, "the second tab starts from the saved 1500");

          if (choice === "take-over") {
            assert.equal(write.saved, undefined, "saved");
            assert.equal(await stored(second, "bus-game/Coins"), "2000");
            await first.waitForFunction(() => !window.busGameProfile.saving, { timeout: kLoadMs });
            assert.match(await first.$eval("#bus-game-profile-notice", (notice) => notice.textContent),
                         /went on in another tab/);
          } else {
            assert.equal(write.saved, false, "held in memory, as the player was told");
            assert.doesNotMatch(secondRun.trace, /storage is full/, "not this tab's to write is no full quota");
            assert.match(await second.$eval("#bus-game-profile-notice", (notice) => notice.textContent),
                         /without saving/);
            assert.equal(await stored(second, "bus-game/Coins"), "1500", "the owner's coins stay");
            assert.equal(await first.evaluate(() => window.busGameProfile.saving), true);
          }
        });
      });
    }
  }

  test("a full quota keeps the saved progress, says so, and holds new progress", async () => {
    await inContext(async (context) => {
      const page = await newPage(context);
      // 500 coins grow to 1000: one character more than the quota leaves.
      await seed(page, { "bus-game/Coins": "500", "bus-game/UnlockedLevel0": "7" });
      await page.evaluate(() => {
        const fill = (key, value) => {
          try {
            localStorage.setItem(key, value);
            return true;
          } catch {
            return false;
          }
        };
        for (let i = 0; fill(`filler-${i}`, "x".repeat(256 * 1024)); ++i);
        for (let size = 128 * 1024; size >= 1; size = Math.floor(size / 2)) fill(`filler-end-${size}`, "x".repeat(size));
        for (let i = 0; i < 20000 && fill(String.fromCharCode(0x4e00 + i), ""); ++i);
    });
    const { trace, exit } = await run(page, kEarnScript + "dump\n");
    const events = lines(trace);
    const state = events.filter((line) => line.event === "state").pop();
    assert.equal(state.store.Coins, 1000, "read, then the video's coins on top");
    assert.equal(state.store.UnlockedLevel0, 7);
    assert.equal(coinWrites(trace)[0].saved, false);
    assert.ok(events.some((line) => line.event === "log" && /storage is full/.test(line.text)), trace);
    assert.notEqual(exit, 0, "progress not saved is the run's error");
    assert.match(await page.$eval("#bus-game-profile-notice", (notice) => notice.textContent), /storage is full/);
    assert.equal(await stored(page, "bus-game/Coins"), "500");
    });
  });

  test("damaged values are set aside whole under new names, and one too big to copy stays", async () => {
    await inContext(async (context) => {
      const page = await newPage(context);
      // Most of the quota: its copy cannot fit beside it.
      const big = "7".repeat(100) + "x".repeat(3000000);
      await seed(page, {
        "bus-game/Coins": "2\u0000junk",
        "bus-game/Coins.damaged": "earlier",
        "bus-game/Fuel": "\uD800",
        "bus-game/UnlockedLevel1": big,
    });
    assert.ok((await stored(page, "bus-game/UnlockedLevel1")) === big, "seeded");
    const { trace } = await run(page, "dump\n");
    const state = lines(trace).filter((line) => line.event === "state").pop();
    assert.equal(state.store.Coins, undefined, "read as never written");
    assert.equal(await stored(page, "bus-game/Coins.damaged-2"), "2\u0000junk");
    assert.equal(await stored(page, "bus-game/Coins.damaged"), "earlier");
    assert.equal(await stored(page, "bus-game/Fuel.damaged"), "\uD800");
    assert.ok((await stored(page, "bus-game/UnlockedLevel1")) === big, "never deleted");
    assert.ok(lines(trace).some((line) => line.event === "log" && /left where it is/.test(line.text)), trace);
    });
  });

  test("a NUL in a page script ends it at its line, as on the desktop", async () => {
    const script = "frames 1\nfr\u0000ames 2\ndump\n";
    await inContext(async (context) => {
      const page = await newPage(context);
      const { trace, exit } = await run(page, script);
      assert.equal(exit, 1);
      assert.match(trace, /line 2: a NUL byte ends the script here/);
      assert.equal(trace, nativeTrace(script));
    });
  });
});
