// The web build in Debian's Chromium on a phone-sized touch screen: the title is drawn, New
// game reaches the room, taps move between views, and after a reload Continue brings back
// what was done; then the same site plays with the network off. A screenshot of every step
// goes to build-web/artifacts/, with the measured figures in web-figures.json. The site is
// served from a sub-path, as a host with several games would, and must find all its files
// there.

import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {promises as fs} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

import {serve} from './static_server.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const SITE = path.resolve(here, '../../../build-web/site');
const BASE = '/games/cabin/';
// Another build of the site beside it on the same host (a test copy of a newer version).
const NEXT_BASE = '/games/cabin-next/';
const NEXT_SITE = path.resolve(here, '../../../build-web/site-next');
const ARTIFACTS = path.resolve(here, '../../../build-web/artifacts');
const PHONE = {
  viewport: {width: 390, height: 844},
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  userAgent:
      'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36',
};

let server, browser;
const figures = {};

before(async () => {
  await fs.mkdir(ARTIFACTS, {recursive: true});
  // The other build: the same files under a service worker of another version.
  await fs.rm(NEXT_SITE, {recursive: true, force: true});
  await fs.cp(SITE, NEXT_SITE, {recursive: true});
  const worker = await fs.readFile(path.join(SITE, 'sw.js'), 'utf8');
  const next = worker.replace(/^const VERSION = '([^']*)';$/m, 'const VERSION = \'$1-next\';');
  assert.notEqual(next, worker, 'sw.js names its version');
  await fs.writeFile(path.join(NEXT_SITE, 'sw.js'), next);
  server = await serve({[BASE]: SITE, [NEXT_BASE]: NEXT_SITE});
  browser = await chromium.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium'});
});

after(async () => {
  await browser?.close();
  await server?.close();
  await fs.rm(NEXT_SITE, {recursive: true, force: true});
  const size = JSON.parse(
      await fs.readFile(path.join(ARTIFACTS, 'site-size.json'), 'utf8').catch(() => '{}'));
  figures.siteBytes = size.bytes;
  figures.siteCompressedBytes = size.compressedBytes;
  figures.siteCompressedBytesOnePlayer = size.compressedBytesOnePlayer;
  await fs.writeFile(
      path.join(ARTIFACTS, 'web-figures.json'), JSON.stringify(figures, null, 1) + '\n');
  const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
  console.log(
      `web figures: first frame ${figures.firstFrameMs} ms after opening (nothing cached), ` +
      `${figures.firstFrameWarmMs} ms (reload), ${figures.firstFrameOfflineMs} ms (offline); ` +
      `site ${mb(figures.siteCompressedBytes)} compressed (${
          mb(figures.siteCompressedBytesOnePlayer)} for one player), ${
          mb(figures.siteBytes)} plain`);
});

// Opens the game and waits until its first complete frame; collects what the page reports.
async function open(page, url = server.url) {
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => m.type() === 'error' && problems.push(`console: ${m.text()}`));
  await page.goto(url);
  await page.waitForFunction(
      () => window.cabin && window.cabin.state.firstFrameMs !== null, null, {timeout: 15000});
  return problems;
}

async function shot(page, name) {
  await page.screenshot({path: path.join(ARTIFACTS, `${name}.png`)});
}

// The centre of the button that runs `handler` ("OBJECT.HANDLER"), in page pixels.
async function buttonRunning(page, handler) {
  const buttons = await page.evaluate(() => window.cabin.buttons());
  const b = buttons.find((button) => button.handlers.includes(handler));
  assert.ok(
      b,
      `no button on screen runs ${handler}; on screen: ${buttons.map((x) => x.object).join(', ')}`);
  const [x, y, w, h] = b.rect;
  return page.evaluate(([cx, cy]) => window.cabin.toPage(cx, cy), [x + w / 2, y + h / 2]);
}

async function tapButton(page, handler) {
  await until(page, (h) => window.cabin.buttons().some((b) => b.handlers.includes(h)), handler)
      .catch(() => {});
  const p = await buttonRunning(page, handler);
  await page.touchscreen.tap(p.x, p.y);
}

// The title's start buttons show the sample interstitial just before the room: it covers
// the room, takes every tap, and closes with its cross.
async function closeInterstitial(page, screenshot) {
  const showing = () =>
      page.evaluate(() => window.cabin.adverts().AdMobinterstitial?.state === 'showing');
  await until(
      page,
      () => window.cabin.adverts().AdMobinterstitial?.state === 'showing' &&
          window.cabin.state.complete);
  if (screenshot) await shot(page, screenshot);
  const cross = await page.evaluate(() => window.cabin.toPage(655, 71));
  await page.touchscreen.tap(cross.x, cross.y);
  assert.equal(await showing(), false, 'the cross closes the interstitial');
}

const until = (page, fn, arg, timeout = 5000) =>
    page.waitForFunction(fn, arg, {timeout, polling: 50});

// The texts IndexedDB holds, by key ("progress", "previous", "unreadable-…").
const recordTexts = (page) => page.evaluate(() => window.cabin.recordTexts());
const storeStatus = async (page) =>
    JSON.parse(await page.evaluate(() => window.cabin.console('store-status')));

// Distinct colours in a coarse grid over the canvas: a drawn title has many, a blank or
// single-colour screen a handful.
const colours = (page) => page.evaluate(() => {
  const c = document.getElementById('screen');
  const probe = document.createElement('canvas');
  probe.width = 36;
  probe.height = 64;
  const ctx = probe.getContext('2d');
  ctx.drawImage(c, 0, 0, probe.width, probe.height);
  const data = ctx.getImageData(0, 0, probe.width, probe.height).data;
  const seen = new Set();
  for (let i = 0; i < data.length; i += 4)
    seen.add((data[i] >> 3) * 1024 + (data[i + 1] >> 3) * 32 + (data[i + 2] >> 3));
  return seen.size;
});

test('a phone plays the game, reloads it and continues', async (t) => {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  let problems;

  await t.test('the title is drawn', async () => {
    problems = await open(page);
    figures.firstFrameMs = Math.round(await page.evaluate(() => window.cabin.state.firstFrameMs));
    assert.equal(await page.evaluate(() => window.cabin.scene()), 'TitleScene');
    // The black cover fades out over the first seconds; then the title's buttons take taps.
    await until(
        page, () => window.cabin.buttons().some((b) => b.object === 'NewGameButton'), null, 8000);
    await until(
        page, () => !window.cabin.shown('Fadeinwall') && window.cabin.state.complete, null, 8000);
    assert.ok((await colours(page)) > 40, 'the title screen shows its picture');
    // One canvas pixel per device pixel; the portrait screen fills the phone's width, with
    // bars above and below on this taller screen.
    const fit = await page.evaluate(
        () => ({
          canvas:
              [document.getElementById('screen').width, document.getElementById('screen').height],
          topLeft: window.cabin.toPage(0, 0),
          bottomRight: window.cabin.toPage(720, 1280),
        }));
    assert.deepEqual(fit.canvas, [390 * 3, 844 * 3]);
    assert.equal(fit.topLeft.x, 0);
    assert.equal(fit.bottomRight.x, 390);
    assert.ok(Math.abs(fit.topLeft.y - (844 - fit.bottomRight.y)) < 1, 'the screen is centred');
    await shot(page, '1-title');
  });

  await t.test('a tap on New game reaches the room within 6 s', async () => {
    await tapButton(page, 'TitleManager.PushNewGame');
    const tapped = Date.now();
    await until(page, () => window.cabin.scene() === 'GameScene', null, 6000);
    figures.newGameToRoomMs = Date.now() - tapped;
    await until(page, () => window.cabin.wallNo() === 'USIRO');
    await closeInterstitial(page, '2-interstitial');
    await until(page, () => window.cabin.state.complete);
    await shot(page, '2-room');
    assert.equal(await page.evaluate(() => window.cabin.store('KEY_DATE2')), '1');
    // The tap unlocked WebAudio: the title's clip played and the room's music loops.
    assert.ok(await page.evaluate(
        () => window.cabin.sound.unlocked && window.cabin.sound.clipsStarted > 0));
    await until(page, () => window.cabin.sound.music !== null);
    // The view to the right is decoded before the player turns there.
    await until(page, () => window.cabin.decoded('views/MIGI'));
    // The page gives the core the room's goals: the console's hint knows the first tap.
    const hint = await page.evaluate(() => JSON.parse(window.cabin.console('hint')));
    assert.equal(hint.goal, 'brass-key');
    assert.equal(hint.next, 'USIRO_BrassKey');
  });

  await t.test('taps move between views and back', async () => {
    const steps = [
      ['MoveManager.AAMigi', 'MIGI'],
      ['MoveManager.PushButtonBack', 'MAE'],
      ['MoveManager.AAAOtana', 'OTANA'],
      ['MoveManager.PushButtonBack', 'MAE'],
      ['MoveManager.AAMigi', 'MIGI'],
      ['MoveManager.PushButtonBack', 'MAE'],
      ['MoveManager.AAHidari', 'HIDARI'],
    ];
    for (const [handler, view] of steps) {
      await tapButton(page, handler);
      await until(page, (v) => window.cabin.wallNo() === v && window.cabin.state.complete, view);
      // The view changes behind the transition fade: wait until the screen takes taps again.
      await until(page, () => window.cabin.field('MoveManager', 'NoBack2_In') === 0);
      await shot(page, `3-${view}`);
    }
  });

  await t.test('after a reload, Continue restores what was done', async () => {
    // Something that the record keeps: the brass key on the back wall's counter. The side
    // walls lead back to the front wall, the front wall to the back wall.
    for (const view of ['MAE', 'USIRO']) {
      await tapButton(page, 'MoveManager.PushButtonBack');
      await until(
          page,
          (v) =>
              window.cabin.wallNo() === v && window.cabin.field('MoveManager', 'NoBack2_In') === 0,
          view);
    }
    await tapButton(page, 'ItemManager.APush_Item1Get');
    // The next frame writes the key into the record and hands the record to IndexedDB at
    // once; the page says when the transaction is done.
    await until(
        page, () => window.cabin.store('KEY_HAVEITEM1') === '1' && !window.cabin.records().pending);
    assert.match((await recordTexts(page)).progress, /^KEY_HAVEITEM1 1$/m);
    await shot(page, '4-key-taken');

    await page.reload();
    await until(page, () => window.cabin && window.cabin.state.firstFrameMs !== null, null, 15000);
    figures.firstFrameWarmMs =
        Math.round(await page.evaluate(() => window.cabin.state.firstFrameMs));
    await until(
        page, () => window.cabin.buttons().some((b) => b.object === 'ContinueButton'), null, 8000);
    await shot(page, '5-title-after-reload');
    await tapButton(page, 'TitleManager.PushLoadGame');
    await until(page, () => window.cabin.scene() === 'GameScene', null, 6000);
    await closeInterstitial(page);
    await until(page, () => window.cabin.wallNo() === 'USIRO' && window.cabin.state.complete);
    assert.equal(await page.evaluate(() => window.cabin.field('ItemManager', 'haveItem1')), 1);
    assert.equal(await page.evaluate(() => window.cabin.store('KEY_HAVEITEM1')), '1');
    await shot(page, '6-continued');
  });

  await t.test(
      'the menu switches the music; the walkthrough opens after a rewarded advert', async () => {
        await tapButton(page, 'MoveManager.AAAAMenu_open');
        await until(page, () => window.cabin.shown('Menu_Go') && window.cabin.state.complete);
        await shot(page, '7-menu');
        await tapButton(page, 'MoveManager.AAAABGM_ONOFF');
        await until(page, () => window.cabin.sound.music === null);
        await tapButton(page, 'MoveManager.AAAABGM_ONOFF');
        await until(page, () => window.cabin.sound.music !== null);

        await page.evaluate(() => window.cabin.console('log'));  // only what follows counts
        await tapButton(page, 'MoveManager.Kouryaku_Check');
        await tapButton(page, 'AdmobReward.UserChoseToWatchAd');
        await until(
            page,
            () => window.cabin.adverts().AdmobReward.state === 'showing' &&
                window.cabin.state.complete);
        await shot(page, '8-rewarded-countdown');
        const box = await page.evaluate(() => window.cabin.toPage(618, 74));
        await page.touchscreen.tap(box.x, box.y);  // too early: the countdown runs on
        assert.equal(
            await page.evaluate(() => window.cabin.adverts().AdmobReward.state), 'showing');
        // After five seconds of game time the countdown gives way to the close mark.
        await until(
            page, () => window.cabin.decoded(':advert_close') && window.cabin.state.complete, null,
            15000);
        await shot(page, '9-rewarded-watched');
        await page.touchscreen.tap(box.x, box.y);
        await until(page, () => window.cabin.shown('Kouryaku_Go') && window.cabin.state.complete);
        await shot(page, '10-walkthrough');
        const log = await page.evaluate(() => JSON.parse(window.cabin.console('log')));
        assert.ok(
            log.includes('HandleRewardedAdRewarded event received for 10 coins'),
            JSON.stringify(log));
      });

  assert.deepEqual(problems, [], 'no errors in the page');
  await context.close();
});

test('once opened, the game installs and plays offline', async () => {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const problems = await open(page);

  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const m = await (await fetch(link.href)).json();
    const icons =
        await Promise.all(m.icons.map(async (i) => (await fetch(new URL(i.src, link.href))).ok));
    return {
      display: m.display,
      start: m.start_url,
      icons: m.icons.length,
      iconsOk: icons.every(Boolean)
    };
  });
  assert.deepEqual(manifest, {display: 'fullscreen', start: './', icons: 5, iconsOk: true});

  // The worker caches the whole site when it installs (it is active only once it has);
  // from then on it serves the page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await context.newCDPSession(page);
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  // A test browser's profile is private, which alone keeps Chromium from offering it.
  assert.deepEqual(
      installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), [],
      'Chromium would offer to install the game');
  const cached = await page.evaluate(async () => {
    const keys = await caches.keys();
    const cache = await caches.open(keys.find((k) => k.startsWith('cosy-cat-cabin ')));
    return (await cache.keys()).length;
  });
  // Chromium plays the Ogg clips, so the MP3 copies stay on the server.
  const files = (await fs.readdir(SITE, {recursive: true, withFileTypes: true}))
                    .filter((e) => e.isFile() && !e.name.endsWith('.mp3'))
                    .length;
  assert.equal(
      cached, files,
      'every file of the site is in the cache (the page as ./ and sw.js\'s own list)');

  await context.setOffline(true);
  await page.reload();
  await until(page, () => window.cabin && window.cabin.state.firstFrameMs !== null, null, 15000);
  figures.firstFrameOfflineMs =
      Math.round(await page.evaluate(() => window.cabin.state.firstFrameMs));
  await until(
      page, () => window.cabin.buttons().some((b) => b.object === 'NewGameButton'), null, 8000);
  await until(
      page, () => !window.cabin.shown('Fadeinwall') && window.cabin.state.complete, null, 8000);
  assert.ok((await colours(page)) > 40, 'the title is drawn offline');
  await shot(page, '11-offline-title');
  assert.deepEqual(problems, []);
  await context.close();
});

test('two builds of the site on one host keep their own offline caches', async () => {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const problems = [];
  for (const base of [BASE, NEXT_BASE]) {
    problems.push(...await open(page, server.origin + base));
    // The worker has cleared the caches it owns once it controls the page.
    await until(page, () => navigator.serviceWorker.controller !== null, null, 15000);
  }
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    const files = async (name) => (await (await caches.open(name)).keys()).length;
    return Promise.all(names.map(async (name) => [name, await files(name)]));
  });
  assert.equal(kept.length, 2, JSON.stringify(kept));
  for (const [name, files] of kept) assert.ok(files > 100, `${name} holds ${files} files`);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a wide window letterboxes the screen; a click opens only the privacy page', async () => {
  const context = await browser.newContext({viewport: {width: 1280, height: 720}});
  // The privacy page is answered here: the test never leaves this machine.
  await context.route(
      'https://example.com/**',
      (route) => route.fulfill({body: 'privacy', contentType: 'text/plain'}));
  const page = await context.newPage();
  const problems = await open(page);
  await until(
      page, () => !window.cabin.shown('Fadeinwall') && window.cabin.state.complete, null, 8000);
  const box = await page.evaluate(
      () => ({left: window.cabin.toPage(0, 0), right: window.cabin.toPage(720, 1280)}));
  assert.deepEqual([box.left.y, box.right.y], [0, 720], 'the screen fills the window\'s height');
  assert.ok(
      Math.abs(box.left.x - (1280 - box.right.x)) <= 1 && box.left.x > 400,
      `bars at both sides: ${JSON.stringify(box)}`);
  await shot(page, '12-wide-window');

  const p = await buttonRunning(page, 'TitleManager.AAPush_Puraibasi');
  const [popup] = await Promise.all([page.waitForEvent('popup'), page.mouse.click(p.x, p.y)]);
  await popup.waitForLoadState();  // the new tab has its address once it has loaded
  assert.equal(popup.url(), 'https://example.com/cat-cabin/privacy');
  assert.deepEqual(problems, []);
  await context.close();
});

test('a damaged record is set aside and the game goes back to the one before it', async () => {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await open(page);
  const run = (line) => page.evaluate((l) => window.cabin.console(l), line);
  const saved = () => until(page, () => !window.cabin.records().pending);
  await run('store-set KEY_DATE2 1');
  await run('store-set KEY_T1OPEN 1');
  await saved();
  await run('store-set KEY_CAT1 1');
  await saved();
  // One byte of the stored record changes on the device; its checksum no longer matches.
  const damaged = await page.evaluate(async () => {
    const texts = await window.cabin.recordTexts();
    const text = texts.progress.replace('KEY_CAT1 1', 'KUY_CAT1 1');
    const open = indexedDB.open('cosy-cat-cabin');
    await new Promise((resolve) => { open.onsuccess = resolve; });
    const tx = open.result.transaction('records', 'readwrite');
    tx.objectStore('records').put(text, 'progress');
    await new Promise((resolve) => { tx.oncomplete = resolve; });
    open.result.close();
    return text;
  });
  const problems = await open(page);  // the page again, as at the next visit
  await until(page, () => window.cabin.buttons().some((b) => b.object === 'ContinueButton'));
  assert.deepEqual(
      await page.evaluate(() => ['KEY_T1OPEN', 'KEY_CAT1'].map((k) => window.cabin.store(k))),
      ['1', 'absent']);
  const status = await storeStatus(page);
  assert.equal(status.notice, 'went-back');
  assert.ok(await page.evaluate(() => window.cabin.drawn().includes(':save_notice/none/went-back')));
  await shot(page, '13-went-back');
  const texts = await recordTexts(page);
  const aside = Object.keys(texts).filter((k) => k.startsWith('unreadable-'));
  assert.deepEqual(aside.map((k) => texts[k]), [damaged], 'the damaged record is kept as it was');
  assert.deepEqual(problems, []);
  await context.close();
});

test('a record of an earlier build in localStorage moves into IndexedDB', async (t) => {
  const cases = [
    {name: 'a readable record', text: '{"KEY_DATE2": 1, "KEY_HAVEITEM5": 1}', continues: true},
    {name: 'an unreadable one', text: '{"KEY_DATE2": 1, "KEY_T1OPEN": "open"', continues: false},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const context = await browser.newContext(PHONE);
      await context.addInitScript((text) => {
        if (!sessionStorage.getItem('seeded')) {
          sessionStorage.setItem('seeded', '1');
          localStorage.setItem('cosy-cat-cabin.progress', text);
        }
      }, c.text);
      const page = await context.newPage();
      const problems = await open(page);
      await until(page, () => window.cabin.buttons().some((b) => b.object === 'NewGameButton'));
      await until(page, () => !window.cabin.records().pending);
      const after = await page.evaluate(
          () => ({
            item: window.cabin.store('KEY_HAVEITEM5'),
            continueTakesTaps: window.cabin.buttons().some((b) => b.object === 'ContinueButton'),
          }));
      const texts = await recordTexts(page);
      if (c.continues) {
        assert.deepEqual(after, {item: '1', continueTakesTaps: true});
        assert.match(texts.progress, /^KEY_HAVEITEM5 1$/m);
        assert.equal(
            await page.evaluate(() => localStorage.getItem('cosy-cat-cabin.progress')), null,
            'the earlier copy goes once IndexedDB holds the record');
      } else {
        assert.deepEqual(after, {item: 'absent', continueTakesTaps: false});
        const aside = Object.keys(texts).filter((k) => k.startsWith('unreadable-'));
        assert.deepEqual(aside.map((k) => texts[k]), [c.text]);
        assert.equal((await storeStatus(page)).notice, 'not-a-save');
      }
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});

test('a full quota tells the player, and the record is saved once there is room', async () => {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const problems = await open(page);
  await until(page, () => window.cabin.state.complete);
  const cdp = await context.newCDPSession(page);
  const origin = new URL(server.url).origin;
  await cdp.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 1});
  await page.evaluate(() => window.cabin.console('store-set KEY_HAVEITEM9 1'));
  await until(page, () => window.cabin.records().trouble !== 0);
  const status = await storeStatus(page);
  assert.equal(status.trouble, 'disk-full');
  await until(page, () => window.cabin.drawn().includes(':save_notice/disk-full/none'));
  await until(page, () => window.cabin.state.complete);
  await shot(page, '14-quota-full');
  await cdp.send('Storage.overrideQuotaForOrigin', {origin});
  await until(page, () => window.cabin.records().trouble === 0 && !window.cabin.records().pending);
  assert.match((await recordTexts(page)).progress, /^KEY_HAVEITEM9 1$/m);
  assert.equal((await storeStatus(page)).saving, true);
  // The quota's errors are the page's own warnings, not failures of the page.
  assert.deepEqual(problems.filter((p) => !p.includes('QuotaExceeded')), []);
  await context.close();
});

test('a browser that cannot play Ogg gets the MP3 copies', async () => {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(() => {
    const canPlayType = HTMLMediaElement.prototype.canPlayType;
    HTMLMediaElement.prototype.canPlayType = function(
        type) { return type.includes('ogg') ? '' : canPlayType.call(this, type); };
  });
  const page = await context.newPage();
  const problems = await open(page);
  await tapButton(page, 'TitleManager.PushNewGame');
  await until(page, () => window.cabin.scene() === 'GameScene', null, 6000);
  await until(page, () => window.cabin.sound.music !== null);
  const fetched = await page.evaluate(
      () => performance.getEntriesByType('resource')
                .map((e) => new URL(e.name).pathname)
                .filter((p) => p.includes('/sounds/')));
  assert.ok(fetched.includes(`${BASE}sounds/BGM.mp3`), JSON.stringify(fetched));
  assert.deepEqual(fetched.filter((p) => p.endsWith('.ogg')), []);
  assert.deepEqual(problems, []);
  await context.close();
});

// The frontends' table of input cases (tests/support/input_cases.json), played on the phone
// with real touches and keys: the page must see what the console and the desktop see.
test('taps, the back control and keys do what they do on every frontend', async (t) => {
  const table = JSON.parse(
      await fs.readFile(path.resolve(here, '../../support/input_cases.json'), 'utf8'));
  const keys = {Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown',
                Space: ' '};
  for (const c of table.cases) {
    await t.test(c.name, async () => {
      const context = await browser.newContext(PHONE);
      const page = await context.newPage();
      const problems = await open(page);
      // Game time moves only with the table's own commands, as on the other frontends.
      await page.evaluate(() => window.cabin.hold(true));
      const run = (line) => page.evaluate((l) => window.cabin.console(l), line);
      const tapAt = async (x, y) => {
        const p = await page.evaluate(([cx, cy]) => window.cabin.toPage(cx, cy), [x, y]);
        await page.touchscreen.tap(p.x, p.y);
      };
      for (const line of table.rooms[c.start]) await run(line);
      for (const step of c.steps) {
        for (const line of step.setup ?? []) await run(line);
        const [verb, arg, y] = step.input.split(' ');
        if (verb === 'tap') {
          await tapAt(Number(arg), Number(y));
        } else if (verb === 'tap-button') {
          const b = JSON.parse(await run('buttons')).find((x) => x.handlers.includes(arg));
          assert.ok(b, `${step.input}: no reachable button runs ${arg}`);
          await tapAt(b.rect[0] + b.rect[2] / 2, b.rect[1] + b.rect[3] / 2);
        } else {
          await page.keyboard.press(keys[arg] ?? arg);
        }
        await run('frames 1');
        for (const e of step.expect) {
          let got = await run(e.command);
          if (e.path) {
            got = e.path.split('.').reduce((o, k) => o?.[k], JSON.parse(got));
            got = typeof got === 'string' ? got : JSON.stringify(got);
          }
          assert.equal(got, e.answer, `after ${step.input}: ${e.command} ${e.path ?? ''}`);
        }
      }
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});

// The whole browser killed, as a phone kills it to reclaim memory, at a random moment within
// a second of a change: after every restart the change is there. Each round starts Chromium
// on the same profile, checks every change of the rounds before, makes its own change
// (a flag of the record, through the console) and kills the browser's whole process group.
// A kill that would come before the page has said the save is done waits for it: a record
// can only be kept once it has reached the disk, and the figure of how long that took is
// reported with the kills.
test('the browser killed within a second of a change keeps the change, 20 times', async () => {
  const KILLS = Number(process.env.WEB_KILLS || 20);
  const profile = await fs.mkdtemp(path.join(os.tmpdir(), 'cabin-kill-'));
  const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-sync',
                 '--disable-background-networking', '--disable-component-update',
                 '--remote-debugging-port=0', `--user-data-dir=${profile}`, 'about:blank'];
  if (process.getuid?.() === 0) flags.unshift('--no-sandbox');
  // Chromium in a process group of its own, and the address of its debugging endpoint.
  const start = () => new Promise((resolve, reject) => {
    const child = spawn(process.env.CHROMIUM || '/usr/bin/chromium', flags,
                        {detached: true, stdio: ['ignore', 'ignore', 'pipe']});
    let said = '';
    child.stderr.on('data', (d) => {
      said += d;
      const m = said.match(/DevTools listening on (ws:\/\/\S+)/);
      if (m) resolve({child, endpoint: m[1]});
    });
    child.on('exit', () => reject(new Error(`chromium ended before it listened:\n${said}`)));
  });
  const kill = (child) => new Promise((resolve) => {
    child.on('exit', resolve);
    process.kill(-child.pid, 'SIGKILL');
  });
  const commitMs = [];
  let waitedForCommit = 0;
  try {
    for (let round = 1; round <= KILLS + 1; round++) {
      const {child, endpoint} = await start();
      const cdp = await chromium.connectOverCDP(endpoint);
      const page = await cdp.contexts()[0].newPage();
      await open(page);
      const kept = await page.evaluate(
          (n) => Array.from({length: n}, (_, i) => window.cabin.store(`KEY_TAMA${i + 1}`)),
          round - 1);
      assert.deepEqual(kept, Array(round - 1).fill('1'), `after kill ${round - 1}`);
      if (round > KILLS) {
        await cdp.close();
        await kill(child);
        break;
      }
      const delay = Math.random() * 1000;
      const result = await page.evaluate(([n, delayMs]) => new Promise((resolve) => {
        const before = window.cabin.records().commits;
        const changed = performance.now();
        window.cabin.console(`store-set KEY_TAMA${n} 1`);
        let committed = null;
        const poll = () => {
          const now = performance.now();
          if (committed === null && window.cabin.records().commits > before &&
              !window.cabin.records().pending)
            committed = now - changed;
          if (committed !== null && now - changed >= delayMs)
            return resolve({committed, waited: committed > delayMs});
          setTimeout(poll, 2);
        };
        poll();
      }), [round, delay]);
      commitMs.push(result.committed);
      waitedForCommit += result.waited;
      await kill(child);  // not a word to the page: the whole browser is gone at once
    }
  } finally {
    await fs.rm(profile, {recursive: true, force: true});
  }
  figures.browserKills = KILLS;
  figures.browserKillWorstCommitMs = Math.round(Math.max(...commitMs));
  figures.browserKillsThatWaitedForTheCommit = waitedForCommit;
  console.log(`browser kills: ${KILLS} within a second of a change, none lost; the save was on ` +
              `disk ${Math.round(Math.min(...commitMs))}-${figures.browserKillWorstCommitMs} ms ` +
              `after the change (${waitedForCommit} kills waited for it)`);
});

// Last, once every page above has loaded, played, installed its worker and gone offline.
test('the site asks for nothing outside the sub-path it is served from', () => {
  assert.deepEqual(server.strays, []);
});
