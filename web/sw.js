// Keeps every file of the game after the first visit, so that it opens and plays offline. One
// cache per build: a new build's worker fills its own and drops the others. The picture packs
// (a language's, the sliding pictures) are kept as the page fetches them.
const CACHE = "@CACHE@";
const FILES = [@FILES@];
// The pack of the language the page started in (sw.js?keep=lang-xx) is kept from the start.
const KEEP = (new URL(self.location.href).searchParams.get("keep") || "").split(",")
    .filter((name) => /^[a-z]+(-[a-z]+)?$/.test(name)).map((name) => "./" + name + ".pack");

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.concat(KEEP))).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches.keys()
            .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
            .then(() => self.clients.claim()));
});

const isPack = (url) => new URL(url).pathname.endsWith(".pack");

// The packs the page fetched before this worker was there.
self.addEventListener("message", (event) => {
    const packs = (event.data && event.data.keep || []).filter((url) => isPack(new URL(url, self.registration.scope).href));
    event.waitUntil(caches.open(CACHE)
        .then((cache) => Promise.all(packs.map((url) => cache.match(url).then((hit) => hit || cache.add(url)))))
        .catch(() => {}));
});

// The cache first (the files of one build belong together), the network for anything else.
// Every address of the page (index.html, with or without its query) is the one page.
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") return;
    const page = event.request.mode === "navigate";
    event.respondWith(
        caches.open(CACHE).then((cache) =>
            cache.match(page ? "./" : event.request, {ignoreSearch: true}).then((hit) => {
                if (hit) return hit;
                return fetch(event.request).then((response) => {
                    if (response.ok && isPack(event.request.url)) cache.put(event.request, response.clone());
                    return response;
                });
            })));
});
