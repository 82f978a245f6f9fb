// The progress record in IndexedDB. The core (frontends/web/browser_store.cpp) hands over
// the whole record as a self-checking text at every change; each save is one transaction of
// strict durability that moves the record it replaces to "previous" and writes the new one
// under "progress", so that what was saved is on disk once the transaction completes, even
// if the browser is killed a moment later. localStorage, where earlier builds kept the
// record, is only read: when IndexedDB holds no record yet, and then the record moves over.
// A save that fails is kept and tried again; the trouble is told to the player by the core.

const DB_NAME = 'cosy-cat-cabin';
const RECORDS = 'records';
const LEGACY_KEY = 'cosy-cat-cabin.progress';
const RETRY_MS = 1000;

// The troubles by the numbers the core reads (browser_store.cpp, kTroubles).
export const TROUBLE = {none: 0, full: 1, refused: 2, error: 3};

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

function openDatabase() {
  if (!('indexedDB' in window)) return Promise.reject(new Error('no IndexedDB'));
  const open = indexedDB.open(DB_NAME, 1);
  open.onupgradeneeded = () => open.result.createObjectStore(RECORDS);
  return request(open);
}

function readLegacy() {
  try {
    return window.localStorage.getItem(LEGACY_KEY);
  } catch {
    return null;  // storage switched off
  }
}

function troubleOf(error) {
  if (error && error.name === 'QuotaExceededError') return TROUBLE.full;
  return TROUBLE.error;
}

export class RecordStore {
  // Opens the database and reads what the core asks for at its start.
  static async open() {
    const store = new RecordStore();
    try {
      store.db = await openDatabase();
      const tx = store.db.transaction(RECORDS, 'readonly');
      const records = tx.objectStore(RECORDS);
      const [progress, previous] =
          await Promise.all([request(records.get('progress')), request(records.get('previous'))]);
      store.texts = {progress: progress ?? null, previous: previous ?? null};
    } catch (e) {
      console.warn(`The browser keeps no saved game for this page: ${e}`);
      store.db = null;
      store.setTrouble(TROUBLE.refused);
    }
    store.texts.legacy = store.texts.progress === null ? readLegacy() : null;
    return store;
  }

  constructor() {
    this.db = null;
    this.texts = {progress: null, previous: null, legacy: null};
    this.trouble = TROUBLE.none;
    this.troubleSerial = 0;
    this.latest = null;   // the newest record handed over
    this.writing = null;  // the record of the transaction under way
    this.retry = null;
    this.commits = 0;     // transactions completed: what the page has made durable
    this.savedText = null;
    this.persistAsked = false;
  }

  setTrouble(trouble) {
    if (trouble === this.trouble) return;
    this.trouble = trouble;
    this.troubleSerial++;
    if (trouble !== TROUBLE.none) console.warn('The progress could not be saved; trying again.');
  }

  read(key) {
    return this.texts[key] ?? null;
  }

  // The core hands over the whole record; 1 when the page will make it durable.
  save(text) {
    if (!this.db) return 0;
    this.latest = text;
    if (!this.writing && !this.retry) this.write();
    return 1;
  }

  write() {
    const text = this.latest;
    this.writing = text;
    let tx;
    try {
      tx = this.db.transaction(RECORDS, 'readwrite', {durability: 'strict'});
    } catch (e) {
      this.failed(e);
      return;
    }
    const records = tx.objectStore(RECORDS);
    const current = records.get('progress');
    current.onsuccess = () => {
      // The record being replaced becomes the previous generation, in the same transaction.
      if (current.result !== undefined && current.result !== text)
        records.put(current.result, 'previous');
      records.put(text, 'progress');
    };
    tx.oncomplete = () => {
      this.writing = null;
      this.commits++;
      this.savedText = text;
      this.setTrouble(TROUBLE.none);
      this.afterFirstSave();
      if (this.latest !== text) this.write();
    };
    tx.onabort = () => this.failed(tx.error);
  }

  failed(error) {
    this.writing = null;
    this.setTrouble(troubleOf(error));
    this.retry = setTimeout(() => {
      this.retry = null;
      this.write();
    }, RETRY_MS);
  }

  // Once the game has progress in IndexedDB: the earlier build's copy goes, and the browser
  // is asked to keep the page's storage when it runs short of room.
  afterFirstSave() {
    if (this.texts.legacy !== null) {
      try {
        window.localStorage.removeItem(LEGACY_KEY);
      } catch {
        // storage switched off: nothing to remove
      }
      this.texts.legacy = null;
    }
    if (!this.persistAsked && navigator.storage && navigator.storage.persist) {
      this.persistAsked = true;
      navigator.storage.persist().then(
          (kept) => { this.persisted = kept; }, () => { this.persisted = false; });
    }
  }

  // A record that failed its check is kept under a name of its own, never over another.
  setAside(text) {
    if (!this.db) return;
    const key = `unreadable-${new Date().toISOString()}-${Math.random().toString(36).slice(2, 8)}`;
    try {
      this.db.transaction(RECORDS, 'readwrite', {durability: 'strict'})
          .objectStore(RECORDS)
          .put(text, key);
    } catch (e) {
      console.warn(`The damaged record could not be kept aside: ${e}`);
    }
  }

  // What the browser test and a developer can read.
  state() {
    return {
      commits: this.commits,
      pending: this.writing !== null || this.retry !== null ||
          (this.latest !== null && this.latest !== this.savedText),
      trouble: this.trouble,
      persisted: this.persisted ?? null,
    };
  }

  // Every record the database holds, by key (tests).
  async all() {
    const tx = this.db.transaction(RECORDS, 'readonly');
    const records = tx.objectStore(RECORDS);
    const [keys, values] =
        await Promise.all([request(records.getAllKeys()), request(records.getAll())]);
    return Object.fromEntries(keys.map((k, i) => [k, values[i]]));
  }
}
