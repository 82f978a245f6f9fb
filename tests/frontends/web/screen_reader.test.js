// The web build as a player meets it who cannot see the canvas or cannot tap: the page's
// language, title, heading and zoom; one real button per button of the game, named; and the
// whole game, New game to the end screen and back to the title, played by a script that
// finds controls only by their role and accessible name and activates them only by keyboard
// or by those buttons, reading only what the live region and the page's words say. The
// script is tests/room/playthrough-by-name.txt, which the keyboard playthrough writes.

import assert from 'node:assert/strict';
import {promises as fs} from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

import {serve} from './static_server.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const SITE = path.resolve(here, '../../../build-web/site');
const ARTIFACTS = path.resolve(here, '../../../build-web/artifacts');
const BY_NAME = path.resolve(here, '../../room/playthrough-by-name.txt');
const PHONE = {
  viewport: {width: 390, height: 844},
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};
// The same phone with the page zoomed to 200 %: half the CSS pixels, twice the density.
const ZOOMED = {...PHONE, viewport: {width: 195, height: 422}, deviceScaleFactor: 6};
const AFTER_PRESS_MS = 250;  // as the keyboard player waits between two presses, game time
const PATIENCE_MS = 6000;    // how long a control or a text may take to come

let server, browser;

before(async () => {
  await fs.mkdir(ARTIFACTS, {recursive: true});
  server = await serve({'/games/cabin/': SITE});
  browser = await chromium.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium'});
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// Opens the game; everything the live region says is kept in window.said for the script.
async function open(context) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => m.type() === 'error' && problems.push(`console: ${m.text()}`));
  await page.addInitScript(() => {
    window.said = [];
    new MutationObserver((changes) => {
      for (const c of changes)
        for (const n of c.addedNodes) if (n.nodeName === 'P') window.said.push(n.textContent);
    }).observe(document, {subtree: true, childList: true});
  });
  await page.goto(server.url);
  await page.getByRole('button', {name: 'New game', exact: true}).waitFor({timeout: 15000});
  return {page, problems};
}

const words = (page) => page.locator('#words').textContent();

// Lets `ms` of game time pass: the page counts a frame as its real length, but never more
// than 0.1 s (a slow frame moves the game less than the clock), so frames are counted here
// the same way.
const settle = (page, ms) => page.evaluate((wanted) => new Promise((done) => {
  let passed = 0, last = null;
  const frame = (t) => {
    if (last !== null) passed += Math.min(t - last, 100);
    last = t;
    if (passed >= wanted) requestAnimationFrame(() => done());
    else requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}), ms);

async function waitForText(page, test, what) {
  const deadline = Date.now() + PATIENCE_MS;
  for (;;) {
    const [shown, said] =
        await Promise.all([words(page), page.evaluate(() => window.said.join('\n'))]);
    if (test(shown, said)) return;
    assert.ok(Date.now() < deadline, `${what}; the page says: ${shown}`);
    await page.waitForTimeout(50);
  }
}

// Activates a button found by its name: by the keyboard on its button (the page's focus,
// then Enter), or by the button itself as a screen reader's double tap does (a click).
async function press(page, name, byKeyboard) {
  const button = page.getByRole('button', {name, exact: true});
  await button.waitFor({state: 'attached', timeout: PATIENCE_MS});
  if (byKeyboard) {
    await button.focus();
    await page.keyboard.press('Enter');
  } else {
    await button.dispatchEvent('click');
  }
  await settle(page, AFTER_PRESS_MS);
}

test('the page has a language, a title, a heading and lets the player zoom', async () => {
  const context = await browser.newContext(PHONE);
  const {page, problems} = await open(context);
  assert.equal(await page.locator('html').getAttribute('lang'), 'en');
  assert.equal(await page.title(), 'Cosy Cat Cabin');
  assert.equal(await page.getByRole('heading', {level: 1}).count(), 1);
  const viewport = await page.locator('meta[name=viewport]').getAttribute('content');
  assert.doesNotMatch(viewport, /user-scalable\s*=\s*no|maximum-scale/);
  // The title's buttons, as the accessibility tree has them (Continue only with a game to
  // continue), and its words.
  const tree = await page.locator('main').ariaSnapshot();
  for (const name of ['New game', 'Privacy policy']) assert.match(tree, new RegExp(`button "${name}"`));
  assert.doesNotMatch(tree, /Continue"/);
  assert.match(await words(page), /^Cosy Cat Cabin\./);
  // The buttons lie over what they stand for: New game's covers the drawn one.
  const box = await page.getByRole('button', {name: 'New game', exact: true}).boundingBox();
  assert.ok(box.width > 150 && box.height > 40, JSON.stringify(box));
  assert.deepEqual(problems, []);
  await context.close();

  // Zoomed to 200 % the game still fits and plays: the keyboard starts it.
  const zoomed = await browser.newContext(ZOOMED);
  const z = await open(zoomed);
  await press(z.page, 'New game', true);
  await press(z.page, 'close the advert', false);
  await waitForText(z.page, (shown) => shown.startsWith('The back wall.'), 'the room opens');
  await z.page.screenshot({path: path.join(ARTIFACTS, 'zoomed-room.png')});
  assert.deepEqual(z.problems, []);
  await zoomed.close();
});

test('the whole game by the buttons\' names, the keyboard and the live region', async () => {
  const script = (await fs.readFile(BY_NAME, 'utf8'))
                     .split('\n')
                     .filter((line) => line.trim() && !line.startsWith('#'));
  const context = await browser.newContext(PHONE);
  const {page, problems} = await open(context);
  let presses = 0;
  for (const [i, line] of script.entries()) {
    const space = line.indexOf(' ');
    const verb = space < 0 ? line : line.slice(0, space);
    const arg = space < 0 ? '' : line.slice(space + 1);
    const step = `line ${i + 1}: ${line}`;
    if (verb === 'press') {
      await press(page, JSON.parse(arg), presses++ % 2 === 0).catch((e) => {
        throw new Error(`${step}: ${e.message}`);
      });
    } else if (verb === 'back' || verb === 'slot') {
      const control = verb === 'back' ? page.getByRole('button', {name: /^back(: |$)/}) :
                                        page.getByRole('button', {name: new RegExp(`^item ${arg}:`)});
      await control.waitFor({state: 'attached', timeout: PATIENCE_MS});
      await page.keyboard.press(verb === 'back' ? 'Escape' : String(Number(arg) % 10));
      await settle(page, AFTER_PRESS_MS);
    } else if (verb === 'wait') {
      await settle(page, Number(arg) * 1000);
    } else if (verb === 'screen') {
      const text = JSON.parse(arg);
      await waitForText(page, (shown) => shown.startsWith(text), step);
    } else if (verb === 'sees') {
      const text = JSON.parse(arg);
      await waitForText(page, (shown, said) => shown.includes(text) || said.includes(text), step);
    } else if (verb === 'holds') {
      const text = `Picked up: ${JSON.parse(arg)}`;
      await waitForText(page, (_, said) => said.includes(text), step);
    } else {
      assert.fail(`${step}: unknown step`);
    }
  }
  // Besides the screens, the live region told every lock that opened and the captions.
  const said = await page.evaluate(() => window.said);
  assert.ok(said.filter((s) => s === 'Unlocked').length >= 19, 'every opened place is told');
  assert.ok(said.includes('[a latch clacks open]'), 'captions are told');
  await page.screenshot({path: path.join(ARTIFACTS, 'by-name-title.png')});
  assert.deepEqual(problems, []);
  await context.close();
});
