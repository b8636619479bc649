// Keeps every file of the game after the first visit, so that it opens and plays offline. One
// cache per build: a new build's worker fills its own and drops the others.
const CACHE = "@CACHE@";
const FILES = [@FILES@];

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches.keys()
            .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
            .then(() => self.clients.claim()));
});

// The cache first (the files of one build belong together), the network for anything else.
// Every address of the page (index.html, with or without its query) is the one page.
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") return;
    const page = event.request.mode === "navigate";
    event.respondWith(
        caches.open(CACHE).then((cache) =>
            cache.match(page ? "./" : event.request, {ignoreSearch: true})
                .then((hit) => hit || fetch(event.request))));
});
