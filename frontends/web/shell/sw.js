// Keeps every file of the game in the browser's cache, so that it starts and plays without
// a network once it has been opened. The site's build fills in its version and file list;
// a new build is a new cache, and the old one is dropped when the new worker takes over.
// The clips come in two formats; the page names the one its browser plays (sw.js?audio=ogg)
// and only those are kept.

const VERSION = '__VERSION__';
const ALL_FILES = __FILES__;
// Caches belong to the whole host, which may keep more than one copy of the game (a test
// copy beside the real one): each copy's caches are named by its own folder, its scope.
const CACHES = `cosy-cat-cabin ${self.registration.scope} `;
const CACHE = CACHES + VERSION;
const AUDIO = new URL(self.location.href).searchParams.get('audio');
const OTHER_AUDIO = {
  ogg: '.mp3',
  mp3: '.ogg'
}[AUDIO];
const FILES = ALL_FILES.filter((file) => !OTHER_AUDIO || !file.endsWith(OTHER_AUDIO));

self.addEventListener('install', (event) => {
  event.waitUntil(
      caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
      caches.keys()
          .then(
              (keys) =>
                  Promise.all(keys.filter((k) => k.startsWith(CACHES) && k !== CACHE)
                                  .map((k) => caches.delete(k))))
          .then(() => self.clients.claim()),
  );
});

// Cache first: the files of one build never change. Anything else of the site (a file
// added by hand) is fetched and kept too.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
      caches.open(CACHE).then(async (cache) => {
        const kept = await cache.match(request, {ignoreSearch: true});
        if (kept) return kept;
        const response = await fetch(request);
        if (response.ok && response.type === 'basic') cache.put(request, response.clone());
        return response;
      }),
  );
});
