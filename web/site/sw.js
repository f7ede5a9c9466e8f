// The service worker of the web edition: keeps every file of the site, so
// the page opens and calculates with no network.  The site builder fills in
// the list of files, each with a revision made from its content, and a
// version made from them all.
//
// A new version fills a cache of its own: a file whose revision an older
// cache already holds is copied from there, every other one is fetched past
// the browser's HTTP cache (and past any shared cache, by its revision in the
// query), so a host that lets files be cached for a while can never put an
// old file into a new version.  An install that fails leaves no cache
// behind.  The new version waits until the page asks for it (the user
// followed its notice); the first one takes over at once.
const VERSION = "korvelix-__VERSION__";
const FILES = __FILES__;

const keyOf = ([url, revision]) => new URL(`${url}?v=${revision}`, self.location).href;
const isOlder = (name) => name.startsWith("korvelix-") && name !== VERSION;

async function fill(cache) {
  const older = await Promise.all((await caches.keys()).filter(isOlder).map((name) => caches.open(name)));
  for (const file of FILES) {
    const key = keyOf(file);
    let response;
    for (const olderCache of older) {
      response = await olderCache.match(key);
      if (response) break;
    }
    if (!response) {
      response = await fetch(new Request(key, { cache: "reload" }));
      if (!response.ok) throw new Error(`${file[0]}: ${response.status}`);
    }
    await cache.put(key, response);
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(VERSION).then(fill).catch(async (error) => {
      await caches.delete(VERSION);
      throw error;
    }),
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter(isOlder).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The cache first: the files of one version belong together.
const revisionOf = new Map(FILES.map((file) => [new URL(file[0], self.location).href, keyOf(file)]));
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  const key = revisionOf.get(url.origin + url.pathname);
  if (!key) return;
  event.respondWith(
    caches
      .open(VERSION)
      .then((cache) => cache.match(key))
      .then((hit) => hit || fetch(request)),
  );
});
