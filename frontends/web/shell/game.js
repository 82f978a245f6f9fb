// The page around the game: loads the WebAssembly core and the scene files, runs one game
// frame per animation frame, paints the draw list, turns pointer and touch taps into taps
// on the game's screen, keeps the screen-reader layer in step, keeps the progress record in
// IndexedDB (store.js) and installs the service worker that makes the game playable offline.

import {ScreenReaderLayer} from './access.js';
import {Painter} from './painter.js';
import {Pictures} from './pictures.js';
import {Sound, soundFormats} from './sound.js';
import {RecordStore} from './store.js';

// Pictures of the first screens, fetched while the core loads: the title's come from the
// build (files.json), the sample adverts' are drawn by the core's advert overlay.
const ADVERT_PICTURES =
    ['ui/ad_banner_sample', 'ui/ad_interstitial_sample', 'ui/ad_rewarded_sample'];
const MAX_FRAME_MICROS = 100000;  // a long pause (a hidden tab) counts as one short frame
const NEARBY_EVERY_MS = 200;

const canvas = document.getElementById('screen');
const message = document.getElementById('message');

function show(text) {
  message.textContent = text;
  message.hidden = false;
}

let records = null;  // the progress record's store, open before the core starts

// Page functions that the core calls (frontends/web/page_hooks.cpp, browser_store.cpp).
const hooks = {
  playClip: (id) => sound && sound.playClip(id),
  setMusic: (id) => sound && sound.setMusic(id),
  openPage(url) {
    let address;
    try {
      address = new URL(url);
    } catch {
      return;
    }
    if (address.protocol === 'http:' || address.protocol === 'https:')
      window.open(address.href, '_blank', 'noopener,noreferrer');
  },
  storeRead: (key) => records.read(key),
  storeSave: (text) => records.save(text),
  storeSetAside: (text) => records.setAside(text),
  storeTrouble: () => records.trouble,
  storeTroubleSerial: () => records.troubleSerial,
};

let sound = null;
let stopped = false;  // the core aborted: no more frames

function loadCore() {
  return new Promise((resolve, reject) => {
    window.Module = {
      hooks,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onRuntimeInitialized: () => resolve(window.Module),
      onAbort: (what) => {
        stopped = true;
        reject(new Error(`the game stopped: ${what}`));  // while it starts
        show(`The game stopped (${what}). Reload the page to play on from the last save.`);
      },
    };
    const script = document.createElement('script');
    script.src = 'cabin.js';
    script.onerror = () => reject(new Error('cabin.js could not be loaded'));
    document.head.append(script);
  });
}

async function text(file) {
  const response = await fetch(file);
  if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
  return response.text();
}

// Passes a text to a core function through the core's heap.
function withText(m, value, use) {
  const size = m.lengthBytesUTF8(value) + 1;
  const at = m._malloc(size);
  m.stringToUTF8(value, at, size);
  try {
    return use(at);
  } finally {
    m._free(at);
  }
}

let core = null;
// Pictures with ids starting with ':' are made by the core (the advert countdown).
const pictures = new Pictures(
    'pictures',
    (id) => core && core.UTF8ToString(withText(core, id, (at) => core._erGeneratedPicture(at))));

async function boot() {
  const loading = loadCore();
  const opening = RecordStore.open();
  const site = await (await fetch('files.json')).json();
  for (const id of [...site.firstPictures, ...ADVERT_PICTURES])
    pictures.want(id);  // while the core loads
  const [m, store, ...texts] = await Promise.all([loading, opening, ...site.text.map(text)]);
  core = m;
  records = store;
  site.text.forEach((file, i) => {
    if (!withText(m, file, (path) => withText(m, texts[i], (body) => m._erAddFile(path, body))))
      throw new Error(`${file} could not be written for the game`);
  });
  sound = new Sound(site.sounds, soundFormats(site.soundFormats));
  if (!m._erStart()) throw new Error('the game could not start (the browser\'s console says why)');
  return {m, site};
}

function run({m}) {
  const painter = new Painter(canvas, pictures);
  const layer = new ScreenReaderLayer(
      {
        buttons: document.getElementById('buttons'),
        words: document.getElementById('words'),
        said: document.getElementById('said'),
      },
      {
        // A screen reader's activation (or a click on the button) is a tap where the
        // button can be reached.
        activate: (p) => {
          sound.unlock();
          state.taps++;
          m._erTap(p.x, p.y);
        },
        focused: (id) => withText(m, id, (at) => m._erFocus(at, 1)),
        toPage: (x, y) => painter.toPage(x, y),
      });
  const stride = m._erDrawStride();
  const pictureIds = [];
  const pictureId = (index) => (pictureIds[index] ??= m.UTF8ToString(m._erPictureId(index)));
  const started = performance.now();
  let lastFrame = null;
  let lastNearby = -Infinity;

  const state = {
    frames: 0,
    firstFrameMs: null,  // time from navigation start to the first complete frame
    complete: false,     // every picture of the last frame was drawn
    taps: 0,
    held: false,  // game time stands still: only the console's commands move it (tests)
  };

  function decodeAhead(now) {
    if (now - lastNearby < NEARBY_EVERY_MS) return;
    lastNearby = now;
    const count = m._erNearby();
    if (count < 0) return;  // the room has not moved
    const base = m._erNearbyData() >> 2;
    const ids = [];
    for (let i = 0; i < count; i++) ids.push(pictureId(m.HEAP32[base + i]));
    pictures.prefetch(ids);
  }

  // The draw list of the last frame painted in full: a screen that has not changed is not
  // painted again, which spares a phone's battery while the player thinks.
  let shown = new Float32Array(0);
  let drawn = [];

  function paint(resized) {
    const count = m._erDraw();
    const base = m._erDrawData() >> 2;
    const f = m.HEAPF32;
    const items = f.subarray(base, base + count * stride);
    if (!resized && sameItems(items, shown)) return true;
    painter.begin();
    drawn = [];
    for (let i = 0; i < count; i++) {
      const at = base + i * stride;
      const picture = f[at] < 0 ? null : pictureId(f[at]);
      if (picture) drawn.push(picture);
      const clip = f[at + 9] ? {x: f[at + 10], y: f[at + 11], w: f[at + 12], h: f[at + 13]} : null;
      painter.item(
          picture, f[at + 1], f[at + 2], f[at + 3], f[at + 4], f[at + 5], f[at + 6], f[at + 7],
          f[at + 8], clip);
    }
    const complete = painter.end();
    shown = complete ? items.slice() : new Float32Array(0);
    return complete;
  }

  function frame(now) {
    if (stopped) return;
    // The next frame is asked for first, so that one that throws does not end the loop.
    requestAnimationFrame(frame);
    const micros = lastFrame === null ?
        16667 :
        Math.min(Math.max((now - lastFrame) * 1000, 0), MAX_FRAME_MICROS);
    lastFrame = now;
    const resized = painter.layout();
    if (!state.held) m._erFrame(Math.round(micros));
    const complete = paint(resized);
    if (resized) layer.relayout();
    const screen = m.UTF8ToString(m._erAccess());
    layer.update(screen ? JSON.parse(screen) : null);
    const said = m.UTF8ToString(m._erAnnouncements());
    if (said !== '[]') layer.say(JSON.parse(said));
    state.frames++;
    state.complete = complete;
    if (complete && state.firstFrameMs === null) {
      state.firstFrameMs = performance.now();
      performance.mark('first-game-frame');
      console.info(
          `First frame drawn ${Math.round(state.firstFrameMs)} ms after the page was opened`);
      registerServiceWorker(sound.formats[0]);
    }
    decodeAhead(now);
  }

  // A tap is a press and release: the game hears it on release, which is also when a
  // browser lets a touch start sound or open a page.
  canvas.addEventListener('pointerdown', (e) => {
    sound.unlock();
    e.preventDefault();
  });
  canvas.addEventListener('pointerup', (e) => {
    sound.unlock();
    const p = painter.toReference(e.clientX, e.clientY);
    if (!p) return;
    state.taps++;
    m._erTap(p.x, p.y);
  });
  // Keys go to the game by the names the console uses; Escape and Backspace are the back
  // control, as on the desktop. The game moves its own focus (the page's follows it) and
  // Enter taps it, so the browser does neither.
  const keyNames = {Escape: 'Escape', Backspace: 'Backspace', Enter: 'Enter', ' ': 'Space',
                    ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down'};
  const keyName = (e) => e.key === 'Tab' ? (e.shiftKey ? 'Shift+Tab' : 'Tab')
                                         : keyNames[e.key] ?? (/^[0-9]$/.test(e.key) ? e.key : null);
  window.addEventListener('keydown', (e) => {
    sound.unlock();
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    const name = keyName(e);
    if (!name) return;
    e.preventDefault();
    // The page's focus is where the player last was (a screen reader may have moved it, or
    // a tap on its button): the game's focus starts from there.
    const id = document.activeElement?.dataset?.id;
    if (id) withText(m, id, (at) => m._erFocus(at, 0));
    withText(m, name, (at) => m._erKey(at));
  });
  window.addEventListener('keyup', (e) => {
    if (keyName(e) === 'Space') e.preventDefault();  // a focused button would click on it
  });
  canvas.addEventListener('touchend', () => sound.unlock(), {passive: true});
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // The record is handed to IndexedDB at every change (the store does that from the
  // frame), and again when the page is hidden or left.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      m._erBackground();
      sound.suspend();
    } else {
      sound.resume();
    }
  });
  window.addEventListener('pagehide', () => m._erBackground());
  window.addEventListener('freeze', () => m._erBackground());

  const console_ = (line) => withText(m, line, (at) => m.UTF8ToString(m._erConsole(at)));
  const json = (answer) => (answer.startsWith('error:') ? null : JSON.parse(answer));

  // What the browser test and a developer at the browser's console can ask: any command of
  // the automation console (docs/console.md), a few shorthands, and where reference points
  // are on the page.
  window.cabin = {
    state,
    startedMs: started,
    console: console_,
    scene: () => json(console_('scene')),
    wallNo: () => json(console_('get MoveManager wallNo')),
    field: (object, field) => json(console_(`get ${object} ${field}`)),
    store: (key) => console_(`store ${key}`),
    shown: (object) => console_(`shown ${object}`) === '1',
    buttons: () => json(console_('buttons')),
    toPage: (x, y) => painter.toPage(x, y),
    // Stops (true) or restarts the game's own clock, so that a script's commands alone move
    // game time; the page keeps drawing and taking input.
    hold: (on) => { state.held = on; },
    decoded: (pictureId) => pictures.decoded(pictureId),
    adverts: () => json(console_('ads')),
    // The record's store: saves made durable, whether one is under way, the trouble.
    records: () => records.state(),
    recordTexts: () => records.all(),
    // The picture ids of the last frame painted.
    drawn: () => drawn.slice(),
    sound: {
      get unlocked() { return sound.unlocked; },
      get music() { return sound.music; },
      get clipsStarted() { return sound.clipsStarted; },
    },
  };
  requestAnimationFrame(frame);
}

// The worker keeps the clips in the format this browser plays (`audio`), not both.
function sameItems(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++)
    if (a[i] !== b[i]) return false;
  return true;
}

function registerServiceWorker(audio) {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register(`sw.js?audio=${audio}`)
      .catch((e) => console.warn(`Offline play is not available: ${e}`));
}

boot().then(run, (e) => {
  console.error(e);
  show(`The game could not start: ${e.message}`);
});
