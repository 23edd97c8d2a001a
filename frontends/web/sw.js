// The service worker: a second visit fetches none of the game's files, and the game plays offline.
// The files the page asks for by NAME?v=HASH never change: they come from the cache, fetched once.
// The page itself, its list of files and its manifest come from the network when there is one (a
// new build shows at once) and from the cache when there is none.
const VERSION = '@VERSION@';
const CACHE = 'gillwick-' + VERSION;
const SHELL = ['./', 'gillwick-files.json', 'gillwick.webmanifest', 'gillwick-icon-192.png', 'gillwick-icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(SHELL);
    // The game's files for every language but the fonts, which come when a page needs one. The
    // page has just fetched them: these are answered by the browser's cache.
    const list = await (await cache.match('gillwick-files.json')).json();
    const wanted = Object.entries(list.files).filter(([name]) => !name.startsWith('gillwick-font-'));
    await cache.addAll(wanted.map(([name, { hash }]) => `${name}?v=${hash}`));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('gillwick-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (url.searchParams.has('v')) {
    event.respondWith((async () => {
      const cache = await caches.open(CACHE);
      const kept = await cache.match(request);
      if (kept) return kept;
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    })());
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request.mode === 'navigate' ? './' : request, response.clone());
      return response;
    } catch (e) {
      const kept = await cache.match(request.mode === 'navigate' ? './' : request, { ignoreSearch: true });
      if (kept) return kept;
      throw e;
    }
  })());
});
