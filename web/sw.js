'use strict';
// The page's service worker: it keeps every file of the page at the first visit and answers each request of the
// page from the network while there is one, and from what it kept when there is none. So the page loads offline,
// and a new build is seen at the next visit, or as soon as the network is back. The network is asked past the
// browser's HTTP cache (revalidating what it holds): a plain static server sends month-old files with a date and
// no Cache-Control, which the cache would otherwise take as fresh for days and keep serving the old build.
const store = 'voltarikum';
const files = [
  './', 'index.html', 'page.css', 'classroom.css', 'print.css', 'lesson.css', 'embed.js', 'picture.js', 'page.js',
  'links.js', 'lesson.js', 'access.js', 'offline.js', 'print.js', 'voltarikum.js', 'voltarikum.wasm.gz',
  'manifest.webmanifest', 'icon.svg',
];

self.addEventListener('install', (event) => {
  const fresh = files.map((file) => new Request(file, { cache: 'no-cache' }));
  event.waitUntil(caches.open(store).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request, { cache: 'no-cache' }).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(store).then((cache) => cache.put(request, copy)));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept ?? Response.error())));
});
