// The game's service worker: keeps one build of the site in a cache named after its version and
// answers from it first, so that after one visit the game starts with no network. A new build is
// a new worker with a new version: it fetches every file of its build afresh, checks each against
// the hash the build stamped (so a file of another build can never slip in), and waits until the
// page asks it to take over or every tab of the old build is closed; then the old cache goes.
// Progress is in the page's own storage, which no cache change touches.
"use strict";

const kVersion = {{version}};
/// Every file of this build: site path, the first 16 hex digits of its SHA-256.
const kFiles = {{files}};
const kCache = `bus-game-${kVersion}`;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, "0")).join("");

async function fetchChecked(name) {
  const response = await fetch(new Request(name, { cache: "no-cache", credentials: "same-origin" }));
  if (!response.ok) throw new Error(`${name} answered ${response.status}`);
  const bytes = await response.clone().arrayBuffer();
  const hash = hex(await crypto.subtle.digest("SHA-256", bytes)).slice(0, 16);
  if (hash !== kFiles[name]) throw new Error(`${name} is not this build's (${hash}, expected ${kFiles[name]})`);
  return response;
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const responses = await Promise.all(Object.keys(kFiles).map(async (name) => [name, await fetchChecked(name)]));
      const cache = await caches.open(kCache);
      await Promise.all(responses.map(([name, response]) => cache.put(name, response)));
    })(),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) if (name.startsWith("bus-game-") && name !== kCache) await caches.delete(name);
      await self.clients.claim();
    })(),
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "take over") self.skipWaiting();
});

/// The site path a request asks for, or null for one this worker leaves to the network.
function siteName(request) {
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return null;
  const scope = new URL(self.registration.scope).pathname;
  if (!url.pathname.startsWith(scope)) return null;
  const name = url.pathname.slice(scope.length) || "index.html";
  return name in kFiles ? name : null;
}

self.addEventListener("fetch", (event) => {
  const name = siteName(event.request);
  if (!name) return;
  event.respondWith(
    (async () => {
      const cached = await (await caches.open(kCache)).match(name);
      return cached || fetch(event.request);
    })(),
  );
});
