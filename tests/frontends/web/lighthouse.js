// Lighthouse's accessibility audit of the web build in Debian's Chromium, on a phone: the
// title as it loads, and the room after New game (entered by keyboard: Tab, Enter, Escape for
// the advert). Writes the scores and the failing audits to build-web/artifacts/lighthouse.json
// and exits 1 if either score is under 95.
//
//   node lighthouse.js    (with the site built in build-web/site; CHROMIUM overrides the browser)

import {promises as fs} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {startFlow} from 'lighthouse';
import puppeteer from 'puppeteer-core';

import {serve} from './static_server.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const SITE = path.resolve(here, '../../../build-web/site');
const ARTIFACTS = path.resolve(here, '../../../build-web/artifacts');
const LEAST = 95;
const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, mobile: true, disabled: false};

const server = await serve({'/games/cabin/': SITE});
// The same flags as the browser tests: no background traffic, a fresh profile; the sandbox
// only off where it cannot run (as root).
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
              '--disable-background-networking', '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args,
  defaultViewport: null,
});
let failed = false;
try {
  const page = await browser.newPage();
  const flow = await startFlow(page, {
    config: {
      extends: 'lighthouse:default',
      settings: {onlyCategories: ['accessibility'], formFactor: 'mobile', screenEmulation: PHONE},
    },
  });
  await flow.navigate(server.url, {name: 'title'});
  await page.waitForSelector('#buttons button', {timeout: 15000});
  await flow.snapshot({name: 'title, loaded'});
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  await page.waitForFunction(
      () => document.getElementById('words').textContent.startsWith('An advert'), {timeout: 10000});
  await page.keyboard.press('Escape');
  await page.waitForFunction(
      () => document.getElementById('words').textContent.startsWith('The back wall.'),
      {timeout: 10000});
  await flow.snapshot({name: 'room'});
  const result = await flow.createFlowResult();
  const figures = {};
  for (const step of result.steps) {
    const lhr = step.lhr;
    const score = Math.round(lhr.categories.accessibility.score * 100);
    const failing = Object.values(lhr.audits)
                        .filter((a) => a.score !== null && a.score < 1 &&
                                    a.scoreDisplayMode !== 'informative' &&
                                    a.scoreDisplayMode !== 'manual' &&
                                    a.scoreDisplayMode !== 'notApplicable')
                        .map((a) => a.id);
    figures[step.name] = {score, failing};
    console.log(`lighthouse accessibility, ${step.name}: ${score}` +
                (failing.length ? ` (failing: ${failing.join(', ')})` : ''));
    if (score < LEAST) failed = true;
  }
  await fs.mkdir(ARTIFACTS, {recursive: true});
  await fs.writeFile(path.join(ARTIFACTS, 'lighthouse.json'), JSON.stringify(figures, null, 1) + '\n');
} finally {
  await browser.close();
  await server.close();
}
if (failed) {
  console.error(`lighthouse: an accessibility score is under ${LEAST}`);
  process.exit(1);
}
