// The browser game as a web app, in headless Chromium: installable, played offline after one
// visit, replaced whole by a new build, light on the wire, safe to serve; and on a phone, awake
// while driving and paused while held upright. Run by ./test after the build:
//   BUS_GAME_WEB_ROOT      the built site (build-web/site/)
//   BUS_GAME_NATIVE_BINARY the native program, for the cross-target trace comparison

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { appendFileSync, copyFileSync, mkdirSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { serve } from "../../scripts/serve-web.mjs";
import { buildSite } from "../../scripts/web-site.mjs";
import { canvasPixels, freshPage, kLoadMs, lastState, nativeTrace, pageState, readScript, runScriptPage, scriptUrl, servedSite } from "./harness.mjs";

const root = process.env.BUS_GAME_WEB_ROOT;
let browser, base, scratch;
servedSite((site) => ({ base, browser } = site));

before(() => {
  scratch = mkdtempSync(join(tmpdir(), "bus-game-webapp-"));
});

after(() => {
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

/// Loads the page and waits until its service worker controls it with every file cached.
async function visitOnce(page, url) {
  await page.goto(url, { waitUntil: "load", timeout: kLoadMs });
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: kLoadMs, polling: 100 });
  return page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith("bus-game-")));
}

/// One request with the path sent as given: its status and headers.
function rawGet(port, path, headers = {}) {
  return new Promise((done, failed) => {
    const asked = request({ host: "127.0.0.1", port, path, headers }, (response) => {
      response.resume();
      response.on("end", () => done({ status: response.statusCode, headers: response.headers }));
    });
    asked.on("error", failed);
    asked.end();
  });
}

describe("the browser game as a web app", () => {
  test("Chromium calls the page installable; the big files are sent compressed, the page revalidated", async () => {
    const page = await freshPage(browser, { installable: true });
    const answers = new Map();
    page.on("response", (response) => answers.set(new URL(response.url()).pathname, response));
    await visitOnce(page, base);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    const { errors, url } = await cdp.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    assert.match(url, /manifest\.webmanifest$/);
    const description = await page.$eval('meta[name="description"]', (meta) => meta.content);
    assert.ok(description.length > 20, description);

    // The game's big files, as the server sends them to a browser that takes brotli or gzip.
    const big = readdirSync(root).filter((name) => /^bus-game-web\.[0-9a-f]{16}\.(js|wasm|data)$/.test(name));
    assert.equal(big.length, 3, big.join(" "));
    for (const name of big) {
      for (const [accept, encoding] of [["gzip, deflate, br", "br"], ["gzip, deflate", "gzip"]]) {
        const answer = await rawGet(Number(new URL(base).port), `/${name}`, { "Accept-Encoding": accept });
        assert.equal(answer.headers["content-encoding"], encoding, `${name} for ${accept}`);
        assert.match(answer.headers["cache-control"], /immutable/, name);
      }
    }
    // What a repeat visit asks the network: only whether the page changed.
    const pageAnswer = answers.get("/");
    const again = await fetch(base, {
      headers: { "If-None-Match": pageAnswer.headers().etag, "Accept-Encoding": pageAnswer.headers()["content-encoding"] ?? "identity" },
    });
    assert.equal(again.status, 304);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the build tree beside the site is never served", async () => {
    const port = Number(new URL(base).port);
    for (const path of ["/CMakeCache.txt", "/../CMakeCache.txt", "/%2e%2e%2fCMakeCache.txt", "/..%2fbus-game-web.js", "/../compile_commands.json"])
      assert.equal((await rawGet(port, path)).status, 404, path);
  });

  test("after one visit, with the network gone, the page starts and plays a level to its end as the native program does", async () => {
    const own = await serve({ root, port: 0 });
    const ownBase = `http://127.0.0.1:${own.address().port}/`;
    const page = await freshPage(browser);
    try {
      assert.equal((await visitOnce(page, ownBase)).length, 1);
      await page.setOfflineMode(true);
      own.close();
      const script = readScript("autopilot-offroad-2.txt");
      const { trace, exit } = await runScriptPage(page, scriptUrl(ownBase, script));
      assert.equal(exit, 0, trace.split("\n").filter((line) => line.includes('"error"')).join("\n"));
      assert.equal(lastState(trace).components.UiObjectController.levelCompletePanel, true);
      assert.equal(trace, nativeTrace(script));
      assert.deepEqual(page.errors, []);
    } finally {
      own.close();
      await page.close();
    }
  });

  test("a new build replaces the cached one whole once the player takes it, progress untouched", async () => {
    // A copy of this build's game and page sources, built into a site of its own.
    const build = join(scratch, "build");
    const sources = join(scratch, "sources");
    const out = join(scratch, "site");
    const web = new URL("../../src/web/", import.meta.url).pathname;
    mkdirSync(build, { recursive: true });
    mkdirSync(sources, { recursive: true });
    for (const extension of ["js", "wasm", "data"]) copyFileSync(join(dirname(root), `bus-game-web.${extension}`), join(build, `bus-game-web.${extension}`));
    for (const name of ["index.html", "page.js", "page.css", "sw.js"]) copyFileSync(join(web, name), join(sources, name));
    const first = buildSite({ build, sources, out });
    const own = await serve({ root: out, port: 0 });
    const ownBase = `http://127.0.0.1:${own.address().port}/`;
    const page = await freshPage(browser);
    try {
      assert.deepEqual(await visitOnce(page, ownBase), [`bus-game-${first.version}`]);
      await page.evaluate(() => localStorage.setItem("bus-game/Coins", "4321"));

      appendFileSync(join(sources, "page.css"), "/* the next build */\n");
      const next = buildSite({ build, sources, out });
      assert.notEqual(next.version, first.version);
      // The old build still runs the page; the new one waits to be taken.
      await page.reload({ waitUntil: "load", timeout: kLoadMs });
      await page.waitForSelector("#update:not([hidden])", { timeout: kLoadMs });
      assert.equal(await page.$eval("#update", (button) => button.textContent), "Updated: reload");
      const oldStyle = Object.keys(first.files).find((name) => name.endsWith(".css"));
      assert.ok(await page.$(`link[href="${oldStyle}"]`), "the running page is still the old build's");

      await Promise.all([page.waitForNavigation({ timeout: kLoadMs }), page.click("#update")]);
      await page.waitForFunction((version) => navigator.serviceWorker.controller && caches.keys().then((keys) => keys.join() === `bus-game-${version}`),
        { timeout: kLoadMs, polling: 200 }, next.version);
      const named = await page.$$eval("link[href], script[src]", (nodes) => nodes.map((node) => node.getAttribute("href") || node.getAttribute("src")));
      for (const name of named) assert.ok(name in next.files, `${name} is the new build's`);
      const cached = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys()).map((r) => new URL(r.url).pathname.slice(1)));
      assert.deepEqual(cached.sort(), Object.keys(next.files).sort());
      assert.equal(await page.evaluate(() => localStorage.getItem("bus-game/Coins")), "4321");
    } finally {
      own.close();
      await page.close();
    }
  });

  test("where WebGL 2 is missing the page says so in plain words and downloads nothing more", async () => {
    const page = await freshPage(browser);
    await page.evaluateOnNewDocument(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : real.call(this, kind, ...rest);
      };
    });
    const asked = [];
    page.on("request", (req) => asked.push(new URL(req.url()).pathname));
    await page.goto(base, { waitUntil: "load", timeout: kLoadMs });
    await page.waitForSelector("#failure:not([hidden])", { timeout: kLoadMs });
    assert.match(await page.$eval("#failure", (box) => box.textContent), /cannot show the game: it offers no WebGL 2/);
    assert.ok(!asked.some((path) => /\.(wasm|data)$/.test(path)), asked.join(" "));
    await page.close();
  });
});

/// Every screen from the main menu into a level and its end screens, each as the script that
/// leads to it from the start.
const kScreens = (() => {
  const steps = [
    ["main menu", "boot MainMenu\nuntil active path=Canvas/mainMenuPanel value=true timeout 5"],
    ["showroom", "click StartBtnMMP\nframes 2"],
    ["mode selection", "click PlayBtnVSP\nframes 2"],
    ["level grid", "click ModeSelectionHandler.SelectedMode 0\nclick PlayBtn\nframes 2"],
    ["loading screen", "click LevelSelectionHandler.SelectLevel 0\nclick PlayBtnCLick\nuntil active path=Canvas/LoadingScreen/tapToContinueBtn value=true timeout 5"],
    ["on foot", 'click TabToContinue\nuntil scene name="GamePlay 1" timeout 2\nframes 2'],
    ["driving", "joystick 0 1\nseconds 1.76\njoystick -1 0\nuntil active path=Canvas/leftJoyStickPanel value=false timeout 5\njoystick 0 0\nuntil active path=Canvas/gamePlayControlsPanel value=true timeout 10"],
    ["pause panel", "click PauseBtnPressed\nframes 2"],
  ];
  const screens = steps.map(([name], at) => [name, steps.slice(0, at + 1).map(([, script]) => script).join("\n") + "\n"]);
  const driving = screens.find(([name]) => name === "driving")[1];
  screens.push(["settings", `${steps[0][1]}\nclick SettingBtnClick\nframes 2\n`]);
  screens.push(["level complete", `${driving}call LevelControlling.LevelCompleted\nframes 5\n`]);
  screens.push(["level failed", `${driving}call LevelControlling.LevelFailed\nframes 5\n`]);
  return screens;
})();

const overlap = (a, b) => a.x < b.x + b.width - 0.5 && b.x < a.x + a.width - 0.5 && a.y < b.y + b.height - 0.5 && b.y < a.y + a.height - 0.5;

describe("the browser game on a phone", () => {
  test("on every screen, on a phone held sideways and at 1280x720: targets for fingers, texts to read, the full-screen button over no text or button", async () => {
    const page = await freshPage(browser);
    const problems = [];
    for (const [screen, script] of kScreens) {
      await page.setViewport({ width: 844, height: 390, hasTouch: true });
      const { exit } = await runScriptPage(page, `${scriptUrl(base, script)}&hold`);
      assert.equal(exit, 0, screen);
      for (const [width, height] of [[844, 390], [1280, 720]]) {
        await page.setViewport({ width, height, hasTouch: true });
        const { widgets, fullscreen } = await page.evaluate(() => {
          Module._BusGameStep(1);
          const pre = document.getElementById("trace");
          pre.textContent = "";
          Module._BusGameDumpLayout();
          const { x, y, width, height } = document.getElementById("fullscreen").getBoundingClientRect();
          return { ...JSON.parse(pre.textContent.trim()), fullscreen: { x, y, width, height } };
        });
        const at = `${screen} at ${width}x${height}`;
        if (fullscreen.width < 44 || fullscreen.height < 44) problems.push(`${at}: the full-screen button is ${fullscreen.width}x${fullscreen.height}`);
        const shown = widgets.filter((widget) => !(widget.kind === "button" && widget.clear));
        assert.ok(shown.some((widget) => widget.kind === "button"), `${at}: the layout lists the screen's buttons`);
        for (const widget of shown) {
          const size = `${widget.width.toFixed(0)}x${widget.height.toFixed(0)}`;
          if (widget.kind === "button" && (widget.width < 44 || widget.height < 44)) problems.push(`${at}: button ${widget.name} is ${size} CSS px`);
          if (widget.kind === "text" && widget.size < 12) problems.push(`${at}: "${widget.text}" is ${widget.size.toFixed(1)} CSS px`);
          if (overlap(widget, fullscreen)) problems.push(`${at}: the full-screen button covers ${widget.kind} ${widget.name}`);
        }
      }
    }
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("on a phone held sideways a menu screen's backdrop reaches both edges, not only the 16:9 layout in the middle", async () => {
    const page = await freshPage(browser);
    await page.setViewport({ width: 844, height: 390, hasTouch: true });
    const script = kScreens.find(([name]) => name === "mode selection")[1];
    assert.equal((await runScriptPage(page, `${scriptUrl(base, script)}&hold`)).exit, 0);
    // Canvas pixels (as shares of its size) in the bars beside the layout, which is 693 CSS px
    // wide in the middle, and in the layout's own empty lower edge, half a second on: the screen
    // has faded in.
    const [leftBar, rightBar, inside] = await canvasPixels(page, [[0.02, 0.5], [0.98, 0.5], [0.5, 0.95]], 30, [1, 1]);
    // Within a few steps of colour: the bars and the layout are blended on their own.
    const near = (a, b) => a.every((value, i) => Math.abs(value - b[i]) <= 4);
    assert.ok(near(leftBar, inside), `the left bar shows ${leftBar}, the backdrop is ${inside}`);
    assert.ok(near(rightBar, inside), `the right bar shows ${rightBar}, the backdrop is ${inside}`);
    await page.close();
  });

  test("the wake lock is held while a level is driven, let go on pause and under the portrait cover, which stops the countdown; stored progress is asked to be kept", async () => {
    const page = await freshPage(browser);
    // The page's wake lock, recorded: whether one is held now and how often it was asked; and how
    // often the page asked to keep its storage.
    await page.evaluateOnNewDocument(() => {
      window.wakeLocks = { held: 0, requests: 0 };
      window.persistAsked = 0;
      Object.defineProperty(navigator, "storage", {
        value: { persisted: async () => false, persist: async () => ++window.persistAsked > 0 },
      });
      Object.defineProperty(navigator, "wakeLock", {
        value: {
          request: async () => {
            window.wakeLocks.requests++;
            window.wakeLocks.held++;
            const listeners = [];
            return {
              addEventListener: (name, listener) => listeners.push(listener),
              release: async () => {
                window.wakeLocks.held--;
                listeners.forEach((listener) => listener());
              },
            };
          },
        },
      });
    });
    await page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true });
    const { exit } = await runScriptPage(page, `${scriptUrl(base, readScript("wheel-scheme-into-level.txt"))}&hold`);
    assert.equal(exit, 0);
    const step = async (frames) => {
      await page.evaluate((frames) => Module._BusGameStep(frames), frames);
      // The lock's promise settles after the frame that asked for it.
      await page.evaluate(() => new Promise((done) => setTimeout(done, 0)));
    };
    const held = () => page.evaluate(() => window.wakeLocks.held);
    const clock = async () => {
      const { time_scale: scale, components } = await pageState(page);
      return { scale, seconds: components.TimeUPHandler.mins * 60 + components.TimeUPHandler.secs };
    };

    // The game looks for a driven bus a few times a second.
    await step(10);
    assert.equal(await held(), 1, "driving holds the lock");
    await page.keyboard.press("Escape");
    await step(2);
    // The pause panel's clock all but stands still, as a phone's game pauses.
    const isPaused = (scale) => scale < 0.001;
    assert.ok(isPaused((await clock()).scale), "Escape paused the level");
    assert.equal(await held(), 0, "the pause lets it go");
    assert.equal(await page.evaluate(() => window.persistAsked), 1, "with progress stored, the page asked to keep it");
    await page.keyboard.press("Escape");
    await step(2);
    assert.equal(await held(), 1, "resumed, it is taken again");

    // The page hears of the turn at its next rendering step, not within the frames stepped here.
    const clockWhen = async (wanted) => {
      const deadline = Date.now() + kLoadMs;
      let now;
      do {
        now = await clock();
        if (!wanted(now.scale)) await new Promise((done) => setTimeout(done, 100));
      } while (!wanted(now.scale) && Date.now() < deadline);
      return now;
    };
    await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
    assert.notEqual(await page.$eval("#turn", (cover) => getComputedStyle(cover).display), "none", "the cover is up");
    const covered = await clockWhen(isPaused);
    assert.ok(isPaused(covered.scale), "held upright, the game is paused");
    assert.equal(await held(), 0, "and the screen may dim");
    await step(120);
    const later = await clock();
    assert.ok(covered.seconds - later.seconds < 0.01, `the countdown stands still behind the cover: ${later.seconds} after ${covered.seconds}`);

    await page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true });
    assert.equal((await clockWhen((scale) => !isPaused(scale))).scale, 1, "turned sideways again, the level goes on");
    await step(120);
    const resumed = await clock();
    assert.ok(resumed.seconds < covered.seconds - 1, `the countdown runs again: ${resumed.seconds} after ${covered.seconds}`);
    assert.equal(await held(), 1);
    assert.equal(await page.evaluate(() => window.persistAsked), 1, "asked once only");
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

