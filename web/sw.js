// The page's service worker: every file of one build in one cache named after the build, so
// that after one visit the game reloads and plays with the network gone. A new build is a new
// worker (tools/web-pack.py writes the build's name and files in here): it fetches the whole
// new build before it takes over, and then drops the old cache whole; a build whose files did
// not all come never takes over. Never two builds in one cache.
'use strict';
const kBuild = '@BUILD@';
const kFiles = @FILES@;
const kCache = 'zandrimo-' + kBuild;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    // Checked with the server (a copy the browser holds may be another build's); where the
    // server says the held copy is current it is not fetched again.
    await cache.addAll(kFiles.map((file) => new Request(file, { cache: 'no-cache' })));
    await self.skipWaiting();
  })().catch(async (e) => {
    await caches.delete(kCache);
    throw e;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name !== kCache && name.startsWith('zandrimo-')) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page and its files from the build's cache; anything else (or a cache that lost a file)
// from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const kept = request.mode === 'navigate' ? await cache.match('index.html')
                                             : await cache.match(request, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
