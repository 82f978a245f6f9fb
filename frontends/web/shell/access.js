// The page for those who play without seeing the canvas: one real button per button of the
// game that a tap could reach now, named as the game names it and laid over its rectangle,
// so that a screen reader finds, reads and activates it; the screen's words in a paragraph;
// and a polite live region that says what changes. The core gives the screen as it is; only
// what changed is touched, so nothing is rebuilt from one frame to the next.

const KEPT_MESSAGES = 6;  // the live region's last messages; older ones are dropped

export class ScreenReaderLayer {
  // `activate(point)` taps the game at a reference point; `focused(id)` tells the game which
  // button the page's focus is on; `toPage(x, y)` turns a reference point into page pixels.
  constructor({buttons, words, said}, {activate, focused, toPage}) {
    this.root = buttons;
    this.words = words;
    this.said = said;
    this.activate = activate;
    this.focused = focused;
    this.toPage = toPage;
    this.byId = new Map();  // id -> {element, entry}
    this.screen = null;
    this.keyboardFocus = null;  // the game's focus, while its ring shows
    // Focus that the game itself moved (keys) is not told back to it.
    this.moving = false;
    this.root.addEventListener('focusin', (e) => {
      const id = e.target?.dataset?.id;
      if (id && !this.moving) this.focused(id);
    });
    this.root.addEventListener('click', (e) => {
      const known = this.byId.get(e.target?.dataset?.id);
      if (!known) return;
      // The page's focus stays on the button the player activated, as the game's does.
      this.moving = true;
      known.element.focus({preventScroll: true});
      this.moving = false;
      this.activate({x: known.entry.point[0], y: known.entry.point[1]});
    });
  }

  // A new screen from the core (erAccess), or null when it has not changed.
  update(screen) {
    if (!screen) return;
    this.screen = screen;
    if (this.words.textContent !== screen.description) this.words.textContent = screen.description;
    const keep = new Set();
    let before = null;  // DOM order follows focus order, so that Tab and swipes agree
    for (const entry of screen.buttons) {
      keep.add(entry.id);
      let known = this.byId.get(entry.id);
      if (!known) {
        const element = document.createElement('button');
        element.type = 'button';
        element.dataset.id = entry.id;
        known = {element, entry: null};
        this.byId.set(entry.id, known);
      }
      const {element} = known;
      if (!known.entry || known.entry.name !== entry.name) element.setAttribute('aria-label', entry.name);
      if (!known.entry || String(known.entry.rect) !== String(entry.rect)) this.place(element, entry.rect);
      known.entry = entry;
      const next = before ? before.nextSibling : this.root.firstChild;
      if (next !== element) this.root.insertBefore(element, next);
      before = element;
    }
    for (const [id, known] of this.byId) {
      if (keep.has(id)) continue;
      known.element.remove();
      this.byId.delete(id);
    }
    this.keyboardFocus = screen.focus;
    this.followFocus();
  }

  // The page's focus goes where the game's keyboard focus is, while its ring shows.
  followFocus() {
    const id = this.keyboardFocus;
    const element = id && this.byId.get(id)?.element;
    if (!element || document.activeElement === element) return;
    this.moving = true;
    element.focus({preventScroll: true});
    this.moving = false;
  }

  place(element, [x, y, w, h]) {
    const a = this.toPage(x, y);
    const b = this.toPage(x + w, y + h);
    element.style.left = `${a.x}px`;
    element.style.top = `${a.y}px`;
    element.style.width = `${b.x - a.x}px`;
    element.style.height = `${b.y - a.y}px`;
  }

  // The window changed size: every button goes to its new place.
  relayout() {
    for (const {element, entry} of this.byId.values()) this.place(element, entry.rect);
  }

  say(texts) {
    for (const text of texts) {
      const p = document.createElement('p');
      p.textContent = text;
      this.said.append(p);
    }
    while (this.said.childElementCount > KEPT_MESSAGES) this.said.firstElementChild.remove();
  }
}
