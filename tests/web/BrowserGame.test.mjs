// The browser build in headless Chromium (software WebGL 2 through SwiftShader), driven by
// puppeteer-core over the DevTools protocol. Run by ./test after the build:
//   BUS_GAME_WEB_ROOT      the built site (build-web/site/)
//   BUS_GAME_NATIVE_BINARY the native program, for the cross-target trace comparisons
// Nothing here times the game: every wait is for a state the page reports, with long limits so
// that a loaded 2-core machine passes as well.

import { describe, test } from "node:test";
import assert from "node:assert/strict";
import {
  canvasPixels,
  freshPage as freshPageOf,
  kLoadMs,
  lastState,
  lines,
  nativeTrace,
  pageState,
  readScript,
  runScriptPage,
  scriptUrl as scriptUrlOf,
  servedSite,
} from "./harness.mjs";


let browser, base;
servedSite((site) => ({ base, browser } = site));

const freshPage = () => freshPageOf(browser);
const scriptUrl = (script) => scriptUrlOf(base, script);
const runInPage = (page, script) => runScriptPage(page, scriptUrl(script));

const sample = (page, points, frames = 0) => canvasPixels(page, points, frames);

const isGreen = ([r, g, b]) => g > r + 40 && g > b + 40;

/// The splash gives way to the menu on the game's clock: waits for the Play button's green and
/// returns its colour.
async function waitForMenu(page) {
  const deadline = Date.now() + kLoadMs;
  let play;
  do {
    [play] = await sample(page, [[960, 200]]);
    if (!isGreen(play)) await new Promise((done) => setTimeout(done, 250));
  } while (!isGreen(play) && Date.now() < deadline);
  return play;
}

describe("browser game", () => {
  test("the page loads with no console error and draws the main menu", async () => {
    const page = await freshPage();
    await page.goto(base, { waitUntil: "load", timeout: kLoadMs });
    await page.waitForFunction(() => window.busGameFirstFrameMs !== undefined, { timeout: kLoadMs });
    const firstFrameMs = await page.evaluate(() => window.busGameFirstFrameMs);
    console.log(`first frame ${Math.round(firstFrameMs)} ms after the page started loading`);
    const play = await waitForMenu(page);
    assert.ok(isGreen(play), `the Play button is green, got ${play}`);
    // The game starts in steps behind the loading screen, which its first picture takes away.
    assert.equal(await page.$("#loading"), null, "the loading screen is gone once the menu is drawn");
    const [sky, exit] = await sample(page, [[640, 150], [960, 411]]);
    assert.ok(sky[2] > sky[0] + 40 && sky[2] > 150, `the sky is light blue, got ${sky}`);
    assert.ok(exit[0] > exit[1] + 60, `the Exit button is red, got ${exit}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a scripted run through the menus into a level and back gives the native trace byte for byte", async () => {
    const script = readScript("menu-into-level-and-back.txt");
    const page = await freshPage();
    const { trace, exit } = await runInPage(page, script);
    assert.equal(exit, 0, trace.split("\n").filter((line) => line.includes('"error"')).join("\n"));
    const scenes = lines(trace).filter((line) => line.event === "scene").map((line) => line.name);
    assert.deepEqual(scenes, ["MainMenu", "GamePlay 1", "MainMenu"]);
    const expected = nativeTrace(script);
    assert.ok(expected.length > 0, "the native program printed a trace");
    assert.equal(trace, expected);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("two fingers drive the bus: one holds the pedal while the other turns the wheel", async () => {
    const page = await freshPage();
    const { exit } = await runInPage(page, readScript("wheel-scheme-into-level.txt"));
    assert.equal(exit, 0);
    const driving = async () => {
      const text = await page.evaluate(() => {
        const pre = document.getElementById("trace");
        pre.textContent = "";
        Module._BusGameDumpDriving();
        return pre.textContent;
      });
      return JSON.parse(text.trim());
    };
    const start = await driving();
    assert.ok(start.position, "a bus is under control");
    const cdp = await page.createCDPSession();
    // The wheel is a 240-pixel disc centred at (170, 570); the pedal ("Go") at (1180, 610).
    const pedal = { x: 1180, y: 610, id: 1 };
    const onWheel = (turn) => ({ x: 170 + 100 * Math.sin(turn), y: 570 - 100 * Math.cos(turn), id: 2 });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [pedal] });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [pedal, onWheel(0)] });
    for (let step = 1; step <= 8; ++step)
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [pedal, onWheel((step / 8) * (Math.PI / 2))] });
    // Held until the bus has moved: the page's frames, however slow, carry it on.
    await page.waitForFunction(
      (x, z) => {
        const pre = document.getElementById("trace");
        pre.textContent = "";
        Module._BusGameDumpDriving();
        const now = JSON.parse(pre.textContent.trim());
        return Math.hypot(now.position[0] - x, now.position[2] - z) > 2;
      },
      { timeout: kLoadMs, polling: 200 },
      start.position[0],
      start.position[2],
    );
    const held = await driving();
    assert.equal(held.throttle, 1, "the pedal finger holds full throttle");
    assert.ok(held.steer > 0.4, `the wheel finger steers right, got ${held.steer}`);
    assert.notEqual(held.heading, start.heading, "the bus turns");
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    // The game reads its devices at the start of each frame: two frames on, both fingers are off.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const released = await driving();
    assert.equal(released.throttle, 0);
    assert.equal(released.steer, 0);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("two taps on the camera button give the driver's seat, whose mirrors show the street behind", async () => {
    const page = await freshPage();
    const boarded =
      "store SelectedMode 0\nboot GamePlay 1\nseconds 1\nclick OKBtnOPPressed\nautopilot on\n" +
      "until active path=Canvas/leftJoyStickPanel value=false timeout 60\nseconds 4\n";
    await page.goto(`${scriptUrl(boarded)}&hold`, { waitUntil: "load", timeout: kLoadMs });
    await page.waitForFunction(() => window.busGameScriptExit !== undefined, { timeout: kLoadMs });
    assert.equal(await page.evaluate(() => window.busGameScriptExit), 0);
    // The camera button sits at the HUD's top right; the far view from behind comes between.
    for (let tap = 0; tap < 2; ++tap) {
      await page.touchscreen.tap(1046, 54);
      await page.evaluate(() => Module._BusGameStep(2));
    }
    // Sixteen points over each mirror's glass: a picture of the street has many colours, the
    // housing behind a glass never drawn only one or two.
    const grid = (x, y, w, h) => [...Array(16).keys()].map((k) => [x + (w * (k % 4)) / 3, y + (h * Math.floor(k / 4)) / 3]);
    const colours = (pixels) => new Set(pixels.map((pixel) => pixel.slice(0, 3).join(","))).size;
    const left = await sample(page, grid(85, 305, 120, 150), 4);
    const right = await sample(page, grid(968, 335, 64, 90), 4);
    // The windscreen's left pillar, in the yellow bus's colour, stands where the view from behind
    // shows the street.
    const pillar = await sample(page, [[318, 350], [318, 400], [322, 430]], 1);
    const yellowish = ([r, g, b]) => r > b + 25 && g > b + 20;
    assert.ok(pillar.every(yellowish), `the seat's left pillar, got ${JSON.stringify(pillar)}`);
    assert.ok(colours(left) >= 8, `the left mirror shows a picture, got ${colours(left)} colours`);
    assert.ok(colours(right) >= 8, `the right mirror shows a picture, got ${colours(right)} colours`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a real tap on the menu's Play button opens the showroom", async () => {
    const page = await freshPage();
    await page.goto(base, { waitUntil: "load", timeout: kLoadMs });
    assert.ok(isGreen(await waitForMenu(page)), "the menu is up");
    // The page's own touchscreen sends the browser's touch events; a DevTools session of the test's
    // own, left over at closing, made the browser context's disposal fail now and then.
    await page.touchscreen.touchStart(1060, 200);
    await page.touchscreen.touchEnd();
    const deadline = Date.now() + kLoadMs;
    let menu;
    do {
      menu = (await pageState(page)).components.MainMenuHandler;
      if (!menu.vehicleSelectionPanel) await new Promise((done) => setTimeout(done, 250));
    } while (!menu.vehicleSelectionPanel && Date.now() < deadline);
    assert.equal(menu.vehicleSelectionPanel, true, JSON.stringify(menu));
    assert.equal(menu.mainMenuPanel, false);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a level is played from the menu to its completed end by touch alone, as the native program plays it", async () => {
    const script = readScript("touch-player-offroad-2.txt");
    const page = await freshPage();
    const { trace, exit } = await runInPage(page, script);
    assert.equal(exit, 0, trace.split("\n").filter((line) => line.includes('"error"')).join("\n"));
    const events = lines(trace);
    const notes = events.filter((line) => line.event === "autopilot").map((line) => line.note);
    assert.deepEqual(notes, ["boarded", "reached stop 1", "reached stop 2"]);
    assert.ok(events.some((line) => line.event === "active" && line.path === "Canvas/levelCompletePanel" && line.value));
    assert.equal(lastState(trace).components.UiObjectController.levelCompletePanel, true);
    assert.equal(trace, nativeTrace(script));
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a level played again has its best run drive beside the player as a ghost, drawn and on the move", async () => {
    // The page keeps its runs in its storage; the script completes the level, starts it again and
    // stands on foot while the ghost walks to its bus and drives off.
    const page = await freshPage();
    await page.goto(`${scriptUrl(readScript("ghost-of-offroad-2.txt"))}&hold`, { waitUntil: "load", timeout: kLoadMs });
    await page.waitForFunction(() => window.busGameScriptExit !== undefined, { timeout: kLoadMs });
    assert.equal(await page.evaluate(() => window.busGameScriptExit), 0);
    const trace = await page.evaluate(() => document.getElementById("trace").textContent);
    assert.ok(lines(trace).some((line) => line.event === "ghost" && line.action === "start"), "a ghost starts");
    const ghostAfter = (frames) =>
      page.evaluate((frames) => {
        Module._BusGameStep(frames);
        const pre = document.getElementById("trace");
        pre.textContent = "";
        Module._BusGameDumpDriving();
        return JSON.parse(pre.textContent.trim()).ghost;
      }, frames);
    const parked = await ghostAfter(2);
    assert.ok(parked && parked.meshes > 20, `the ghost's bus is gathered for the picture, got ${JSON.stringify(parked)}`);
    const driven = await ghostAfter(900);
    assert.ok(driven && driven.meshes > 20, `the ghost's bus is still drawn, got ${JSON.stringify(driven)}`);
    const moved = Math.hypot(driven.position[0] - parked.position[0], driven.position[2] - parked.position[2]);
    assert.ok(moved > 10, `the drawn ghost follows its bus as it drives off, moved ${moved}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("an advert card covers the page, takes the taps on it and closes at a tap on its X or going back", async () => {
    const cases = [
      { close: "tap on X" },
      { close: "Escape" },
      // The player's own controls, in the desktop's controls.json format: going back is Q alone.
      { close: "KeyQ", controls: '{"keyboard": {"back": ["Q"]}}', ignored: "Escape" },
    ];
    for (const { close, controls, ignored } of cases) {
      const page = await freshPage();
      if (controls) await page.evaluateOnNewDocument((text) => localStorage.setItem("bus-game-controls", text), controls);
      await page.goto(`${scriptUrl(readScript("menu-interstitial.txt"))}&hold`, { waitUntil: "load", timeout: kLoadMs });
      await page.waitForFunction(() => window.busGameScriptExit !== undefined, { timeout: kLoadMs });
      const trace = await page.evaluate(() => document.getElementById("trace").textContent);
      assert.ok(lines(trace).some((line) => line.event === "ad" && line.kind === "interstitial" && line.shown), trace);
      // The card's light body, its blue title bar and the red close control.
      const card = [[640, 420], [350, 175], [1160, 50]];
      const isCard = ([body, title, x]) =>
        body[0] > 220 && body[1] > 220 && body[2] > 220 && title[2] > title[0] + 80 && x[0] > x[1] + 100;
      let seen = await sample(page, card, 1);
      assert.ok(isCard(seen), `${close}: the card is drawn, got ${JSON.stringify(seen)}`);
      const cdp = await page.createCDPSession();
      const tap = async (x, y) => {
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
        await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      };
      // On the card's body, over the mode buttons: the card takes it.
      await tap(640, 420);
      if (ignored) await page.keyboard.press(ignored);
      seen = await sample(page, card, 2);
      assert.ok(isCard(seen), `${close}: the card is still up, got ${JSON.stringify(seen)}`);
      if (close === "tap on X") await tap(1190, 80);
      else await page.keyboard.press(close);
      seen = await sample(page, card, 2);
      assert.ok(!isCard(seen), `${close}: the card is closed, got ${JSON.stringify(seen)}`);
      const menu = (await pageState(page)).components.MainMenuHandler;
      assert.equal(menu.modeSelectionPanel, true, "still the mode selection: nothing under the card was pressed");
      assert.equal(menu.levelSelectionPanel, false);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });

  test("progress survives a reload of the page", async () => {
    const page = await freshPage();
    const first = await runInPage(page, "store Coins 777\n" + readScript("menu-into-level-and-back.txt"));
    assert.equal(first.exit, 0);
    const saved = lastState(first.trace).store;
    assert.equal(saved.Coins, 777);
    assert.ok(Object.keys(saved).length > 2, "the game wrote its own keys too");
    const again = await runInPage(page, "boot MainMenu\ndump\n");
    assert.deepEqual(lastState(again.trace).store, saved);
    await page.close();
  });

  test("a stored value that is not a whole number is set aside, reported, and the rest kept", async () => {
    const page = await freshPage();
    await runInPage(page, "store UnlockedLevel0 3\nboot MainMenu\n");
    await page.evaluate(() => window.localStorage.setItem("bus-game/Coins", "lots of coins"));
    const { trace } = await runInPage(page, "boot MainMenu\ndump\n");
    const reports = lines(trace).filter((line) => line.event === "log" && line.level === "error");
    assert.equal(reports.length, 1, trace);
    assert.match(reports[0].text, /Coins.*not a whole number.*set aside as Coins\.damaged/);
    const store = lastState(trace).store;
    assert.equal(store.UnlockedLevel0, 3);
    assert.notEqual(store.Coins, "lots of coins");
    assert.equal(await page.evaluate(() => window.localStorage.getItem("bus-game/Coins.damaged")), "lots of coins");
    await page.close();
  });

  test("a browser that refuses storage is reported once and the game plays on in memory", async () => {
    const page = await freshPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, "localStorage", {
        get() {
          throw new DOMException("storage is disabled", "SecurityError");
        },
      });
    });
    const { trace } = await runInPage(page, [
      "boot MainMenu",
      "store Coins 5",
      "until active path=Canvas/mainMenuPanel value=true timeout 5",
      "click StartBtnMMP",
      "frames 2",
      "dump",
    ].join("\n"));
    const reports = lines(trace).filter((line) => line.event === "log" && line.level === "error");
    assert.equal(reports.length, 1, trace);
    assert.match(reports[0].text, /refuses to store progress/);
    assert.equal(lastState(trace).store.Coins, 5);
    assert.equal(lastState(trace).scene, "MainMenu");
    await page.close();
  });
});
