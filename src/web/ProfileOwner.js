// Which tab owns the player's progress. The game keeps one profile per browser, and two tabs
// that both saved it would each write over the other's coins, so one tab at a time saves: the
// one holding the Web Lock "bus-game-profile", held while the page lives. A second tab says
// plainly that the game is open in another tab and offers to take over (the first tab stops
// saving, lets go and says so; this one then reads the progress afresh) or to play without
// saving. Where Web Locks are missing, a handshake over storage events does the same. The game
// starts only once this is settled: it is linked into the game's script ahead of its start.
(function () {
  var kLock = "bus-game-profile";
  var kMessageKey = "bus-game-owner-message";
  var kAnswerMs = 500;   // how long a new tab waits for an owner to answer (storage events only)
  var kReleaseMs = 3000; // how long a tab taking over waits for the owner to let go
  var id = Date.now().toString(36) + "-" + Math.random().toString(36).slice(2);
  var texts = {
    "open-elsewhere": "The game is open in another tab.",
    "not-saving": "Playing without saving: progress in this tab is not kept.",
    "taken-over": "The game went on in another tab: progress in this tab is no longer saved.",
    "storage-full": "The browser's storage is full: your saved progress is kept, but new progress can't be saved until space is freed.",
  };
  var profile = (window.busGameProfile = { saving: true, owner: false, notice: "", tell: tell });
  var started = false;
  var letGo = null;

  function box(idName) {
    var element = document.getElementById(idName);
    if (element) return element;
    element = document.createElement("div");
    element.id = idName;
    element.setAttribute("role", "status");
    element.style.cssText = "position:fixed;left:50%;transform:translateX(-50%);z-index:5;max-width:90vw;" +
      "background:rgba(20,30,50,0.92);color:#fff;font:16px sans-serif;border-radius:10px;padding:0.8em 1.1em;" +
      "text-align:center;";
    document.body.appendChild(element);
    return element;
  }

  // A notice at the top of the page that lets every touch through to the game.
  function tell(kind) {
    if (profile.notice === kind) return;
    profile.notice = kind;
    var notice = box("bus-game-profile-notice");
    notice.style.top = "8px";
    notice.style.pointerEvents = "none";
    notice.textContent = texts[kind] || kind;
    console.warn("bus-game: " + notice.textContent);
  }

  function post(message) {
    message.nonce = Math.random();
    try {
      window.localStorage.setItem(kMessageKey, JSON.stringify(message));
      window.localStorage.removeItem(kMessageKey);
    } catch (e) {
    }
  }

  function listen(handler) {
    window.addEventListener("storage", function (event) {
      if (event.key !== kMessageKey || !event.newValue) return;
      try {
        handler(JSON.parse(event.newValue));
      } catch (e) {
      }
    });
  }

  function start(go) {
    if (started) return;
    started = true;
    go();
  }

  function stopSaving() {
    if (!profile.saving) return;
    profile.saving = false;
    profile.owner = false;
    tell("taken-over");
  }

  // The owner answers a new tab's question and lets go when another tab takes over. Every
  // write is in the storage the moment it is made, so there is nothing left to save first.
  function own(go) {
    profile.saving = true;
    profile.owner = true;
    listen(function (message) {
      if (!profile.owner) return;
      if (message.kind === "who") post({ kind: "mine", to: message.from });
      if (message.kind === "take-over") {
        stopSaving();
        post({ kind: "released", to: message.from });
        if (letGo) letGo();
      }
    });
    start(go);
  }

  function ownWithLock(go) {
    return new Promise(function (resolve) {
      letGo = resolve;
      own(go);
    });
  }

  function takeOver(go) {
    var taken = false;
    function take() {
      if (taken) return;
      taken = true;
      hideOffer();
      profile.notice = "";
      var notice = document.getElementById("bus-game-profile-notice");
      if (notice) notice.remove();
    }
    listen(function (message) {
      if (message.kind === "released" && message.to === id && !navigator.locks) {
        take();
        own(go);
      }
    });
    post({ kind: "take-over", from: id });
    if (navigator.locks) {
      // Granted once the owner lets go; an owner that never answers loses the lock.
      navigator.locks.request(kLock, function () {
        take();
        return ownWithLock(go);
      }).catch(stopSaving);
      setTimeout(function () {
        if (taken) return;
        navigator.locks.request(kLock, { steal: true }, function () {
          take();
          return ownWithLock(go);
        }).catch(stopSaving);
      }, kReleaseMs);
    } else {
      setTimeout(function () {
        if (taken) return;
        take();
        own(go);
      }, kReleaseMs);
    }
  }

  function hideOffer() {
    var offer = document.getElementById("bus-game-profile-offer");
    if (offer) offer.remove();
  }

  function offer(go) {
    profile.saving = false;
    // Over the whole page, the loading screen included: the game starts after the choice.
    var panel = box("bus-game-profile-offer");
    panel.style.cssText += "inset:0;transform:none;max-width:none;border-radius:0;display:flex;" +
      "flex-direction:column;align-items:center;justify-content:center;background:#14203a;";
    panel.textContent = "";
    var line = document.createElement("p");
    line.textContent = texts["open-elsewhere"];
    line.style.margin = "0 0 0.8em";
    panel.appendChild(line);
    [["take-over", "Take over here", function () { takeOver(go); }],
     ["play-without-saving", "Play without saving", function () {
       hideOffer();
       tell("not-saving");
       start(go);
     }]].forEach(function (choice) {
      var button = document.createElement("button");
      button.id = "bus-game-profile-" + choice[0];
      button.textContent = choice[1];
      button.style.cssText = "font:16px sans-serif;margin:0 0.4em;padding:0.6em 1em;min-height:44px;border-radius:8px;" +
        "border:0;background:#f2c230;color:#14203a;cursor:pointer;";
      button.addEventListener("click", choice[2]);
      panel.appendChild(button);
    });
  }

  function decide(go) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request(kLock, { ifAvailable: true }, function (lock) {
        if (!lock) return offer(go);
        return ownWithLock(go);
      }).catch(stopSaving);
      return;
    }
    var answered = false;
    listen(function (message) {
      if (message.kind === "mine" && message.to === id) answered = true;
    });
    post({ kind: "who", from: id });
    setTimeout(function () {
      if (answered) offer(go);
      else own(go);
    }, kAnswerMs);
  }

  Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    addRunDependency("bus-game-profile");
    decide(function () {
      removeRunDependency("bus-game-profile");
    });
  });
})();
