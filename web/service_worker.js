// Keeps the page, the game and its data in the browser's cache, so that a
// second visit starts and plays without the network. The build fills in the
// files and the version, a hash of their contents: a new build is a new
// worker, which fills a cache of its own and drops the old one.
const VERSION = '@SITE_VERSION@';
const FILES = [@SITE_FILES@];
const CACHE = `quarrimox-${VERSION}`;
const CACHE_PREFIX = 'quarrimox-';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The cached copy first: it is the version the worker was built with. What
// the cache lacks comes from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
