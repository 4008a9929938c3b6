// The page around the game: the loading screen and its progress bar, the download of the game's
// files (the WebAssembly compiled while it streams in), the service worker that keeps the game
// for offline play and says when a new build is ready, the screen wake lock while a level is
// driven, the portrait cover that pauses the game, and plain words where the browser cannot run
// it. The build fills in kFiles with the game's hashed file names and their sizes in bytes.
"use strict";

(function () {
  const kFiles = {{files}};
  const element = (id) => document.getElementById(id);

  function fail(message) {
    const box = element("failure");
    box.textContent = message;
    box.hidden = false;
    hideLoading();
  }
  function hideLoading() {
    const loading = element("loading");
    if (loading) loading.remove();
  }
  /// Whether the page runs a script of the headless runner's language (index.html?script=...).
  function scripted() {
    return new URLSearchParams(window.location.hash.slice(1)).has("script") || new URLSearchParams(window.location.search).has("script");
  }

  // --- Can this browser run the game at all? ---------------------------------------------------
  /// Asked on the game's own canvas with the game's own attributes, so the context made here is the
  /// one the game then draws with (making one is slow on software renderers: it is made once).
  function hasWebGL2() {
    try {
      return !!canvas.getContext("webgl2", { alpha: false, depth: true, stencil: false, antialias: false, preserveDrawingBuffer: false });
    } catch (error) {
      return false;
    }
  }

  // --- Download progress ----------------------------------------------------------------------
  const received = { wasm: 0, data: 0 };
  function showProgress() {
    const total = kFiles.sizes.wasm + kFiles.sizes.data;
    const done = Math.min(received.wasm, kFiles.sizes.wasm) + Math.min(received.data, kFiles.sizes.data);
    element("progress").style.width = `${Math.round((100 * done) / total)}%`;
  }

  /// The response's body as it arrives, each chunk counted under `part`.
  function counted(response, part) {
    if (!response.ok) throw new Error(`${response.url} answered ${response.status}`);
    const reader = response.body.getReader();
    const stream = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        received[part] += value.byteLength;
        showProgress();
        controller.enqueue(value);
      },
    });
    return new Response(stream, { headers: { "Content-Type": response.headers.get("Content-Type") || "" } });
  }

  function downloadFailed(error) {
    console.error("bus-game:", error);
    fail("The game could not be downloaded. Check the connection and reload the page.");
  }

  // --- Screen wake lock while a level is driven ---------------------------------------------
  const awake = { wanted: false, lock: null, asking: false };
  function takeWakeLock() {
    if (!awake.wanted || awake.lock || awake.asking || document.visibilityState !== "visible") return;
    if (!navigator.wakeLock) return;
    awake.asking = true;
    navigator.wakeLock.request("screen").then((lock) => {
      awake.asking = false;
      awake.lock = lock;
      lock.addEventListener("release", () => {
        if (awake.lock === lock) awake.lock = null;
      });
      // Driving may have ended while the browser was granting it.
      if (!awake.wanted) releaseWakeLock();
    }, () => {
      awake.asking = false;
    });
  }
  function releaseWakeLock() {
    const lock = awake.lock;
    awake.lock = null;
    if (lock) lock.release().catch(() => {});
  }
  // The browser lets go of the lock when the tab is hidden; it is taken again on return.
  document.addEventListener("visibilitychange", takeWakeLock);

  // --- Keeping progress ------------------------------------------------------------------------
  let askedToPersist = false;
  function keepProgress() {
    if (askedToPersist || !navigator.storage || !navigator.storage.persist) return;
    let hasProgress = false;
    try {
      for (let i = 0; i < localStorage.length && !hasProgress; ++i) hasProgress = localStorage.key(i).startsWith("bus-game/");
    } catch (error) {
      return; // storage refused: the game says so itself
    }
    if (!hasProgress) return;
    askedToPersist = true;
    navigator.storage.persisted().then((already) => already || navigator.storage.persist()).catch(() => {});
  }

  // --- Portrait cover ----------------------------------------------------------------------------
  const portrait = window.matchMedia("(orientation: portrait) and (pointer: coarse)");
  function tellCovered() {
    if (Module.calledRun && Module._BusGameCovered) Module._BusGameCovered(portrait.matches ? 1 : 0);
  }
  portrait.addEventListener("change", tellCovered);

  // --- The game's module -------------------------------------------------------------------------
  const canvas = element("canvas");
  const Module = (window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    locateFile: (path) => kFiles[path] || path,
    onAbort: () => fail("The game stopped with an error. Reload the page to start it again."),
    onRuntimeInitialized() {
      // A page script's game is made in this task; a player's game starts in short steps, their
      // progress on the loading screen, which its first picture replaces.
      if (scripted()) hideLoading();
      tellCovered();
    },
    /// Called by the game as its start goes on: the share done, 0 to 1.
    busGameStarting(share) {
      // The first picture may be drawn before the start's last steps, taking the bar with it.
      const bar = element("progress");
      if (bar) bar.style.width = `${Math.round(100 * share)}%`;
    },
    /// Called by the game when it cannot start.
    busGameFailed: hideLoading,
    /// Called by the game when a level starts or stops being driven.
    busGameAwake(on) {
      awake.wanted = !!on;
      if (on) takeWakeLock();
      else {
        releaseWakeLock();
        keepProgress();
      }
    },
    /// Called by the game when its first picture is on the canvas.
    busGameShown() {
      hideLoading();
      // The game may have started behind the portrait cover, before it could be told.
      tellCovered();
      keepProgress();
    },
  });
  // Compiled while it streams in, beside the data package's download.
  let compiling = null;
  Module.instantiateWasm = (imports, receive) => {
    compiling
      .then((wasm) => WebAssembly.instantiateStreaming(wasm, imports))
      .then((result) => receive(result.instance, result.module), downloadFailed);
    return {};
  };
  let data = null;
  Module.getPreloadedPackage = () => data;

  // --- A run to watch: index.html#run=<payload> ------------------------------------------------
  // The payload is the run file's bytes packed with raw DEFLATE, in base64url without padding. It
  // sits in the address's fragment, which no server sees. The game gets the bytes, or the reason
  // there are none, in Module.busGameRun before it starts.
  function runPayload() {
    const fragment = new URLSearchParams(window.location.hash.slice(1));
    return fragment.has("run") ? fragment.get("run") : null;
  }
  function base64urlBytes(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) throw new Error("not base64url");
    const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/") + "==".slice(0, (4 - (text.length % 4)) % 4));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
  }
  async function unpackRun(payload) {
    let packed;
    try {
      packed = base64urlBytes(payload);
    } catch (error) {
      return { error: "the link's run is not written as a run link is (base64url)" };
    }
    if (typeof DecompressionStream !== "function") return { error: "this browser cannot unpack a run link" };
    try {
      const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
      return { bytes: new Uint8Array(await new Response(stream).arrayBuffer()) };
    } catch (error) {
      return { error: "the link's run cannot be unpacked: it is damaged or cut short" };
    }
  }
  // Another run's link put into the address of this page opens that run.
  const openedRun = runPayload();
  window.addEventListener("hashchange", () => {
    if (runPayload() !== openedRun) window.location.reload();
  });
  /// Leaves the run being watched for the game's menu: the same page without the run.
  Module.busGameLeaveRun = () => {
    window.location.replace(window.location.pathname + window.location.search);
  };

  function start() {
    if (!hasWebGL2()) {
      fail("This browser cannot show the game: it offers no WebGL 2, which the game draws with. " +
        "An up-to-date Chrome, Edge, Firefox or Safari has it; if yours is one, turn on hardware " +
        "acceleration (graphics) in its settings and reload.");
      return;
    }
    const payload = runPayload();
    const unpacking = payload === null ? Promise.resolve(null) : unpackRun(payload);
    compiling = fetch(kFiles["bus-game-web.wasm"], { credentials: "same-origin" }).then((response) => counted(response, "wasm"));
    fetch(kFiles["bus-game-web.data"], { credentials: "same-origin" })
      .then((response) => counted(response, "data").arrayBuffer())
      .then((bytes) => Promise.all([bytes, unpacking]))
      .then(([bytes, run]) => {
        data = bytes;
        Module.busGameRun = run;
        element("loading-text").textContent = "Starting…";
        element("progress").style.width = "0%";
        const game = document.createElement("script");
        game.src = kFiles.js;
        game.onerror = () => downloadFailed(new Error(`${kFiles.js} did not load`));
        document.body.appendChild(game);
      })
      .catch(downloadFailed);
    compiling.catch(downloadFailed);
  }

  // --- Offline play and updates ----------------------------------------------------------------
  let updateAsked = false;
  function offerUpdate(worker) {
    const button = element("update");
    button.hidden = false;
    button.onclick = () => {
      updateAsked = true;
      worker.postMessage("take over");
    };
  }
  function registerWorker() {
    if (!("serviceWorker" in navigator)) return;
    let reloading = false;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      // Only a worker the player asked to take over replaces a running page's files.
      if (reloading || !updateAsked) return;
      reloading = true;
      window.location.reload();
    });
    navigator.serviceWorker.register("sw.js").then((registration) => {
      const watch = (worker) => {
        if (!worker) return;
        const ready = () => {
          if (worker.state === "installed" && navigator.serviceWorker.controller) offerUpdate(worker);
        };
        worker.addEventListener("statechange", ready);
        ready();
      };
      watch(registration.waiting);
      registration.addEventListener("updatefound", () => watch(registration.installing));
    }, (error) => console.warn("bus-game: no offline play:", error.message));
  }
  // --- Page controls ---------------------------------------------------------------------------
  // Browsers let a page sound only after a gesture: the first touch, click or key starts the
  // audio (and asks for the tilt sensor where the browser wants a permission for it).
  function startSound() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Module.busGameAudio && Context) Module.busGameAudio = new Context({ sampleRate: 48000 });
    if (Module.busGameAudio && Module.busGameAudio.state !== "running") Module.busGameAudio.resume();
    if (window.DeviceOrientationEvent && typeof DeviceOrientationEvent.requestPermission === "function")
      DeviceOrientationEvent.requestPermission().catch(() => {});
  }
  ["pointerdown", "touchstart", "keydown"].forEach((name) => {
    window.addEventListener(name, startSound, { capture: true, passive: true });
  });
  /// Whether the strip left of the layout holds the full-screen button with a margin round it.
  function placeFullscreenButton() {
    const scale = Math.min(window.innerWidth / 1280, window.innerHeight / 720);
    const strip = (window.innerWidth - 1280 * scale) / 2;
    document.body.classList.toggle("beside", strip >= 60);
  }
  window.addEventListener("resize", placeFullscreenButton);
  placeFullscreenButton();
  element("fullscreen").addEventListener("click", () => {
    const page = document.documentElement;
    const done = document.fullscreenElement ? document.exitFullscreen() : page.requestFullscreen({ navigationUI: "hide" });
    Promise.resolve(done).then(() => {
      if (document.fullscreenElement && screen.orientation && screen.orientation.lock)
        screen.orientation.lock("landscape").catch(() => {});
    }).catch(() => {});
    canvas.focus();
  });

  // The loading screen is painted before the downloads begin, so it shows at once however slow
  // the network is; they start in the task after that first frame.
  requestAnimationFrame(() => setTimeout(start, 0));
  window.addEventListener("load", registerWorker);
})();
