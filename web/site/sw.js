// The service worker of the web edition: keeps every file of the site, so
// the page opens and calculates with no network.  The site builder fills in
// the list of files, each with a revision made from its content, and a
// version made from them all.
//
// A new version fills a cache of its own: a file whose revision an older
// cache already holds is copied from there; one that the browser's HTTP
// cache holds with exactly its revision's content (the page has just loaded
// it, as a rule, on a first visit) is taken from there, so a first visit
// downloads each file once; every other one is fetched past the browser's
// HTTP cache (and past any shared cache, by its revision in the query).  So a
// host that lets files be cached for a while can never put an old file into
// a new version.  An install that fails leaves no cache behind.  The new
// version waits until the page asks for it (the user followed its notice);
// the first one takes over at once.
const VERSION = "korvelix-__VERSION__";
const FILES = __FILES__;

const keyOf = ([url, revision]) => new URL(`${url}?v=${revision}`, self.location).href;
const isOlder = (name) => name.startsWith("korvelix-") && name !== VERSION;

const hex = (bytes) => Array.from(new Uint8Array(bytes), (b) => b.toString(16).padStart(2, "0")).join("");

// The file as the browser's HTTP cache holds it, if that is its revision's
// content (the revision is the start of the content's SHA-256); else null.
// Nothing is asked of the network.
async function fromHttpCache([url, revision]) {
  let response;
  try {
    response = await fetch(new Request(new URL(url, self.location), { cache: "only-if-cached", mode: "same-origin" }));
  } catch {
    return null;
  }
  if (!response.ok) return null;
  const body = await response.arrayBuffer();
  if (!hex(await crypto.subtle.digest("SHA-256", body)).startsWith(revision)) return null;
  // The body is the file itself now: what said how it travelled goes.
  const headers = new Headers(response.headers);
  headers.delete("Content-Encoding");
  headers.delete("Content-Length");
  return new Response(body, { status: response.status, statusText: response.statusText, headers });
}

async function fill(cache) {
  const older = await Promise.all((await caches.keys()).filter(isOlder).map((name) => caches.open(name)));
  // The page is listed twice, as "./" and as index.html: fetched once, then
  // copied within the new cache.  Keyed by revision, i.e. by content.
  const keptUnder = new Map();
  for (const file of FILES) {
    const key = keyOf(file);
    const earlier = keptUnder.get(file[1]);
    let response = earlier && (await cache.match(earlier));
    for (const olderCache of older) {
      if (response) break;
      response = await olderCache.match(key);
    }
    response ??= await fromHttpCache(file);
    if (!response) {
      response = await fetch(new Request(key, { cache: "reload" }));
      if (!response.ok) throw new Error(`${file[0]}: ${response.status}`);
    }
    keptUnder.set(file[1], key);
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
