// Measures the browser build in headless Chromium, one fresh browser per
// site, so that an older site and this one are measured in the same run:
// the bytes of the site's files, the time from the start click to the first
// picture, and the processor time the tab's renderer process takes in the
// demonstration, in the still title menu, and with the tab out of sight.
// Then the floor: a bare page that changes a 24 x 24 area of a 640 x 480
// canvas 50 times a second, as the demonstration changes its sprites, once
// with a plain context and once with a desynchronized one.
//   node scripts/measure/web_page.mjs --modules DIR --seconds S SITE_DIR...
import { readdirSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { parseArgs } from 'node:util';

import { serveFolder } from '../../web/serve.mjs';

const { values: options, positionals: sites } = parseArgs({
  options: { modules: { type: 'string' }, seconds: { type: 'string', default: '20' } },
  allowPositionals: true,
});
if (!options.modules || sites.length === 0) {
  console.error('usage: node scripts/measure/web_page.mjs --modules DIR [--seconds S] SITE_DIR...');
  process.exit(2);
}
const { chromium } = createRequire(join(resolve(options.modules), 'package.json'))('playwright-core');

const CHROMIUM = '/usr/bin/chromium';
const CHROMIUM_FLAGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
const WINDOW_MS = Number(options.seconds) * 1000;
const SETTLE_MS = 2000;
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// Every file of the site: what a first visit downloads.
function folderBytes(folder) {
  return readdirSync(folder, { recursive: true })
    .map((name) => statSync(join(folder, name)))
    .filter((entry) => entry.isFile())
    .reduce((total, entry) => total + entry.size, 0);
}

// The renderer processes' share of one core over `ms`, while `page` stays as it is.
async function rendererShare(cdp, ms) {
  const sample = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo;
  const before = await sample();
  await pause(ms);
  const after = await sample();
  let renderer = 0;
  for (const p of after) {
    if (p.type !== 'renderer') continue;
    const earlier = before.find((q) => q.id === p.id);
    renderer += p.cpuTime - (earlier ? earlier.cpuTime : 0);
  }
  return renderer / (ms / 1000);
}

// Hides the tab as a browser does for a tab in the background: the page's
// visibility state becomes hidden and its visibilitychange event fires.
async function hideTab(page) {
  const other = await page.context().newPage();
  await other.bringToFront();
  await pause(200);
  if (await page.evaluate(() => document.visibilityState) === 'hidden') return 'a tab in front of it';
  // Headless windows may show every tab: the page is told it is hidden.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  return 'visibilitychange with document.hidden set';
}

async function measure(site) {
  const server = await serveFolder(site, 0);
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS });
  try {
    // No service worker: every visit is a first one, its bytes all downloaded.
    const context = await browser.newContext({ viewport: { width: 960, height: 720 }, serviceWorkers: 'block' });
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector('#start:not([disabled])', { timeout: 60000 });
    await page.click('#start');
    await page.waitForFunction(() => window.quarrimoxPage.firstPictureMs !== null, null, { timeout: 60000 });
    const times = await page.evaluate(() => window.quarrimoxPage);
    const cdp = await browser.newBrowserCDPSession();
    await pause(SETTLE_MS);
    const demonstration = await rendererShare(cdp, WINDOW_MS);
    await page.keyboard.press('Space');
    await pause(SETTLE_MS);
    const menu = await rendererShare(cdp, WINDOW_MS);
    await page.keyboard.press('Escape');
    await pause(SETTLE_MS);
    const how = await hideTab(page);
    await pause(SETTLE_MS);
    const hidden = await rendererShare(cdp, WINDOW_MS);
    return { site, bytes: folderBytes(site), firstPicture: times.firstPictureMs - times.startedMs, demonstration, menu, hidden, how };
  } finally {
    await browser.close();
    server.close();
  }
}

// The bare page of the floor, its context made with `attributes`.
const barePage = (attributes) => `<!doctype html><body style="margin:0">
<canvas width="640" height="480"></canvas><script>
const context = document.querySelector('canvas').getContext('2d', ${JSON.stringify(attributes)});
const area = context.createImageData(24, 24);
let frame = 0;
(function paint() {
  area.data.fill(++frame & 255);
  context.putImageData(area, 24 * (frame % 20), 60);
  setTimeout(paint, 20);
})();
</script>`;

async function measureFloor(attributes) {
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS });
  try {
    const page = await (await browser.newContext({ viewport: { width: 960, height: 720 } })).newPage();
    await page.setContent(barePage(attributes));
    const cdp = await browser.newBrowserCDPSession();
    await pause(SETTLE_MS);
    return await rendererShare(cdp, WINDOW_MS);
  } finally {
    await browser.close();
  }
}

const percent = (share) => `${(100 * share).toFixed(2)}%`;
console.log(`renderer process, share of one core over ${WINDOW_MS / 1000} s per scene`);
console.log('site | page bytes | first picture after the click | demonstration | still menu | hidden tab');
for (const site of sites) {
  const m = await measure(site);
  console.log(`${m.site} | ${m.bytes} | ${m.firstPicture.toFixed(0)} ms | ${percent(m.demonstration)} | ` +
              `${percent(m.menu)} | ${percent(m.hidden)} (hidden by ${m.how})`);
}
for (const attributes of [{}, { desynchronized: true }]) {
  console.log(`floor: a bare page painting 24 x 24 pixels 50 times a second, context ${JSON.stringify(attributes)}: ` +
              `${percent(await measureFloor(attributes))}`);
}
