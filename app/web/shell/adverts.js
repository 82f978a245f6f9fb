// The simulated advert network's sample adverts, drawn over the game: the banner in the
// strip at the top of the screen, the full-screen interstitial with its close cross, and
// the rewarded advert whose countdown must run out before closing it earns the reward.
// While a full-screen advert shows, every tap belongs to it.

const BANNER = 0, INTERSTITIAL = 1, REWARDED = 2;
// The sample pictures, fetched early so that an advert is drawn the frame it appears.
export const ADVERT_PICTURES = ["ui/ad_banner_sample", "ui/ad_interstitial_sample", "ui/ad_rewarded_sample"];
const REWARD_SECONDS = 5;

// Reference-pixel areas of the sample pictures (assets/pictures/README.md).
const BANNER_STRIP = { x: 0, y: 0, w: 720, h: 112 };
const INTERSTITIAL_CLOSE = { x: 600, y: 16, w: 110, h: 110 };
const REWARDED_BOX = { x: 540, y: 24, w: 156, h: 100 };
const INK = "#3b2a1e";

const inside = (p, r) => p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;

export class Adverts {
  constructor(game) {
    this.game = game; // the WebAssembly module's exports
    this.showing = []; // { kind, handle, shownMs }
  }

  // Reads what the network shows now.
  update() {
    const m = this.game;
    const count = m._erAdverts();
    const stride = m._erAdvertStride();
    const base = m._erAdvertData() >> 2;
    const data = m.HEAP32;
    this.showing = [];
    for (let i = 0; i < count; i++) {
      const at = base + i * stride;
      this.showing.push({ kind: data[at], handle: data[at + 1], shownMs: data[at + 2] });
    }
  }

  paint(painter) {
    for (const ad of this.showing) {
      if (ad.kind === BANNER) {
        const s = BANNER_STRIP;
        painter.item(ADVERT_PICTURES[BANNER], 1, 1, 1, 1, s.x, s.y, s.w, s.h, null);
      } else if (ad.kind === INTERSTITIAL) {
        painter.item(ADVERT_PICTURES[INTERSTITIAL], 1, 1, 1, 1, 0, 0, 720, 1280, null);
      } else if (ad.kind === REWARDED) {
        painter.item(ADVERT_PICTURES[REWARDED], 1, 1, 1, 1, 0, 0, 720, 1280, null);
        const box = REWARDED_BOX, cx = box.x + box.w / 2, cy = box.y + box.h / 2;
        const left = Math.ceil(REWARD_SECONDS - ad.shownMs / 1000);
        if (left > 0) painter.text(String(left), cx, cy, 56, INK);
        else painter.cross(cx, cy, 44, INK);
      }
    }
  }

  // A tap at a reference point: true if an advert took it.
  tap(p) {
    const m = this.game;
    const full = this.showing.find((ad) => ad.kind !== BANNER);
    if (full) {
      if (full.kind === INTERSTITIAL && inside(p, INTERSTITIAL_CLOSE)) m._erCloseAdvert(full.handle, 0);
      if (full.kind === REWARDED && inside(p, REWARDED_BOX)) {
        // Closing before the countdown ends skips the advert: no reward.
        const watched = full.shownMs >= REWARD_SECONDS * 1000;
        m._erCloseAdvert(full.handle, watched ? 1 : 0);
      }
      return true;
    }
    // A real banner would open its advertiser's page; the sample only keeps the tap.
    return this.showing.some((ad) => ad.kind === BANNER) && inside(p, BANNER_STRIP);
  }
}
