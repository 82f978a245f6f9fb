// The game's clips and music through WebAudio. Browsers let a page make sound only after
// the player has touched it, so nothing plays before the first tap; the music that the game
// asked for by then starts with that tap. Clips are fetched and decoded once, in the first
// of the site's formats that this browser decodes (Ogg Vorbis, else MP3).

const LATE = 0.35;  // seconds: a clip that could not start by then is dropped, not played late
const MUSIC_VOLUME = 0.55;

// The formats to try, best first: the one the browser says it plays leads.
export function soundFormats(available) {
  const probe = document.createElement('audio');
  const ogg = probe.canPlayType && probe.canPlayType('audio/ogg; codecs="vorbis"') !== '';
  return ogg ? available : [...available].reverse();
}

export class Sound {
  // `files`: clip id -> file of the site without its extension; `formats`: extensions to try.
  constructor(files, formats) {
    this.files = files;
    this.formats = formats;
    this.ctx = null;
    this.buffers = new Map();  // clip id -> Promise of an AudioBuffer
    this.wantedMusic = null;   // what the game asked for
    this.playingMusic = null;  // what was started
    this.musicSource = null;
    this.musicToken = 0;
    this.clipsStarted = 0;
  }

  get unlocked() { return !!this.ctx && this.ctx.state === 'running'; }
  get music() { return this.musicSource ? this.playingMusic : null; }

  // Called from every tap: makes the audio context on the first one and wakes it after
  // the page was hidden.
  unlock() {
    if (!this.ctx) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.ctx = new Context();
      this.effects = this.ctx.createGain();
      this.effects.connect(this.ctx.destination);
      this.musicGain = this.ctx.createGain();
      this.musicGain.gain.value = MUSIC_VOLUME;
      this.musicGain.connect(this.ctx.destination);
      this.ctx.onstatechange = () => this.startMusic();
      // Decode every clip now, music first, so that later clips start at once.
      if (this.wantedMusic) this.buffer(this.wantedMusic);
      for (const id of Object.keys(this.files)) this.buffer(id);
    }
    if (this.ctx.state === 'suspended' && !document.hidden) this.ctx.resume().catch(() => {});
    this.startMusic();
  }

  buffer(id) {
    let promise = this.buffers.get(id);
    if (promise) return promise;
    const file = this.files[id];
    if (!file) return Promise.reject(new Error(`no sound file for clip ${id}`));
    const decode = (format) =>
        fetch(`${file}.${format}`)
            .then((response) => {
              if (!response.ok) throw new Error(`${file}.${format}: HTTP ${response.status}`);
              return response.arrayBuffer();
            })
            .then((data) => new Promise((resolve, reject) => {
                    this.ctx.decodeAudioData(data, resolve, reject);
                  }));
    // A format the browser cannot decode falls through to the next one.
    promise = this.formats.slice(1).reduce(
        (tried, format) => tried.catch(() => decode(format)), decode(this.formats[0]));
    promise.catch(
        (e) => console.error(`The clip ${id} cannot be played: ${e && e.message ? e.message : e}`));
    this.buffers.set(id, promise);
    return promise;
  }

  playClip(id) {
    this.clipsStarted++;
    if (!this.ctx) return;
    const asked = this.ctx.currentTime;
    this.buffer(id).then(
        (buffer) => {
          if (this.ctx.currentTime - asked > LATE) return;
          const source = this.ctx.createBufferSource();
          source.buffer = buffer;
          source.connect(this.effects);
          source.start();
        },
        () => {},
    );
  }

  setMusic(id) {
    this.wantedMusic = id;
    this.startMusic();
  }

  startMusic() {
    if (!this.ctx || this.ctx.state !== 'running') return;
    if (this.playingMusic === this.wantedMusic) return;
    if (this.musicSource) {
      this.musicSource.stop();
      this.musicSource = null;
    }
    this.playingMusic = this.wantedMusic;
    const id = this.wantedMusic;
    const token = ++this.musicToken;
    if (!id) return;
    this.buffer(id).then(
        (buffer) => {
          if (token !== this.musicToken) return;  // the music changed while it loaded
          const source = this.ctx.createBufferSource();
          source.buffer = buffer;
          source.loop = true;
          source.connect(this.musicGain);
          source.start();
          this.musicSource = source;
        },
        () => {},
    );
  }

  // The page is hidden: silence until it comes back.
  suspend() {
    if (this.ctx && this.ctx.state === 'running') this.ctx.suspend().catch(() => {});
  }
  resume() {
    if (this.ctx && this.ctx.state === 'suspended') this.ctx.resume().catch(() => {});
  }
}
