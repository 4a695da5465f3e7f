// The browser test: the web build served locally and played in headless
// Chromium as a person meets it. The page loads, a click starts the game,
// attract mode shows the same status line as the desktop build, the title
// menu, the help screen (left with a click), the level editor and a game
// start from the keyboard, held arrow keys move the digger, leaving the tab
// pauses the game, Alt+c offers a PNG, Alt+q leaves the game running, a
// changed player name is kept in the browser's storage across a reload, and
// neither Alt+Return nor the configuration's window scale and full-screen
// lines change the canvas the page scales. It reports the page's load and
// start-up times and the tab's processor use in attract mode.
//
//   node tests/web/browser_test.mjs --site DIR --modules DIR --desktop-shot PNG
//        --qxtool DESKTOP_QXTOOL --archive LEVELS --out DIR
//
// --modules is the folder npm installed tests/web/package.json into.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inspect, parseArgs } from 'node:util';

import { serveFolder } from '../../web/serve.mjs';
import { pngSize, readPng } from './png.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string' },
    modules: { type: 'string' },
    'desktop-shot': { type: 'string' },
    qxtool: { type: 'string' },
    archive: { type: 'string' },
    out: { type: 'string' },
  },
});
for (const name of ['site', 'modules', 'desktop-shot', 'qxtool', 'archive', 'out']) {
  if (!options[name]) throw new Error(`browser_test: --${name} is required`);
}
const { chromium } = createRequire(join(options.modules, 'package.json'))('playwright-core');

// Debian's Chromium, headless, with nothing that reaches beyond this machine.
// Playwright gives it a fresh --user-data-dir of its own and removes it after.
const CHROMIUM = '/usr/bin/chromium';
const CHROMIUM_FLAGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

const SCREEN = { width: 640, height: 480 };
// The status line's left part: "LEVEL nnnn       BEST nnnnn  " and an
// 18-character holder, 47 glyphs of 8 x 12 from (32, 24); the bonus follows.
const STATUS_LEFT = { x: 32, y: 24, width: 47 * 8, height: 12 };
const STATUS_BONUS = { x: 32 + 47 * 8, y: 24, width: 9 * 8, height: 12 };
const EDITOR_TOP_LINE = { x: 0, y: 0, width: SCREEN.width, height: 48 };
const HELP_TOP = { x: 100, y: 30, width: 440, height: 90 };  // the menu's title, the help's first lines, clear of the pointer
// Level cell (row, column) is drawn at (24 column + 32, 24 row + 60).
const CELL = 24;
const cellArea = (row, column) => ({ x: CELL * column + 32, y: CELL * row + 60, width: CELL, height: CELL });
const HERO_START = '9';

// The test waits on the game's own frames (50 to a second of its time),
// which run at the game's pace however busy the machine is, or on what the
// page shows. A wait that would never end fails after WAIT_LIMIT_MS.
const FRAMES_PER_SECOND = 50;
const ATTRACT_SETTLE_FRAMES = 1.5 * FRAMES_PER_SECOND;  // the first demonstration well under way
const KEY_FRAMES = 0.5 * FRAMES_PER_SECOND;             // a key taken and the screen it opens drawn
const SCREEN_FRAMES = 1 * FRAMES_PER_SECOND;            // a level started, a page of level pictures drawn
const STILL_FRAMES = 1 * FRAMES_PER_SECOND;             // a held game or a still screen stays unchanged for this
const HOLD_FRAMES = 1.5 * FRAMES_PER_SECOND;            // an arrow key or a touch button held
const KEY_GAP_FRAMES = 0.12 * FRAMES_PER_SECOND;        // between typed keys, as a person types
const CPU_FRAMES = 10 * FRAMES_PER_SECOND;              // of attract mode, for the tab's processor use
const NEXT_DEMO_START_FRAMES = 0.5 * FRAMES_PER_SECOND;  // the next run has been laid out by then
const NEXT_DEMO_LIMIT_FRAMES = 10 * FRAMES_PER_SECOND;  // the next run has begun moving by then
const WAIT_LIMIT_MS = 60000;
const POLL_MS = 50;  // how often the test looks again at a picture or a stored file it waits for

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// Looks at what `read` gives until `done` holds of it, and returns that; the
// test fails once WAIT_LIMIT_MS have gone by, naming what it waited for.
async function until(what, read, done) {
  const deadline = Date.now() + WAIT_LIMIT_MS;
  for (;;) {
    const value = await read();
    if (done(value)) return value;
    if (Date.now() >= deadline) {
      const seen = value && value.rgb ? 'another picture' : inspect(value, { depth: 2, maxStringLength: 300 });
      assert.fail(`waited ${WAIT_LIMIT_MS / 1000} s until ${what}; last seen: ${seen}`);
    }
    await pause(POLL_MS);
  }
}

// The frames the game has begun, as the page counts them.
const framesBegun = (page) => page.evaluate(() => window.quarrimoxPage.frames);

// Waits until `check`, run in the page (at each of its animation frames)
// with `arg`, holds; the test fails once WAIT_LIMIT_MS have gone by.
async function untilInPage(page, what, check, arg) {
  try {
    await page.waitForFunction(check, arg, { timeout: WAIT_LIMIT_MS });
  } catch (error) {
    if (error.name !== 'TimeoutError') throw error;
    assert.fail(`waited ${WAIT_LIMIT_MS / 1000} s until ${what}`);
  }
}

// Waits until `count` more frames of the game have run, or until it sleeps
// until input: a still screen, all of it shown, that no frame changes before
// the next key.
async function framesPass(page, count) {
  const frames = await framesBegun(page);
  await untilInPage(page, `${count} more frames of the game ran (from frame ${frames}) or it slept until input`,
                    (wanted) => window.quarrimoxPage.waitingForInput || window.quarrimoxPage.frames >= wanted,
                    frames + count);
}

// The canvas as RGB bytes, 3 per pixel, read from the page.
async function canvasPicture(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array((rgba.length / 4) * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) rgb.set(rgba.subarray(i, i + 3), j);
    let text = '';
    for (let i = 0; i < rgb.length; i += 0x8000) text += String.fromCharCode(...rgb.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return { width: SCREEN.width, height: SCREEN.height, rgb: Buffer.from(base64, 'base64') };
}

// The canvas once `done` holds of it.
const untilCanvas = (page, what, done) => until(what, () => canvasPicture(page), done);

function area(picture, { x, y, width, height }) {
  const rows = [];
  for (let row = y; row < y + height; ++row) {
    const start = 3 * (row * picture.width + x);
    rows.push(picture.rgb.subarray(start, start + 3 * width));
  }
  return Buffer.concat(rows);
}

function describeColours(picture) {
  const seen = new Set();
  let lit = 0;
  for (let i = 0; i < picture.rgb.length; i += 3) {
    const [r, g, b] = picture.rgb.subarray(i, i + 3);
    seen.add((r << 16) | (g << 8) | b);
    if (r + g + b > 0) lit += 1;
  }
  return { colours: seen.size, litShare: lit / (picture.rgb.length / 3) };
}

// The level F1 starts, as the game finds it: the first without a best run.
function firstUnsolvedLevel() {
  const listing = execFileSync(options.qxtool, ['list', '--archive', options.archive], { encoding: 'utf8' });
  const rows = listing.split('\n').map((line) => line.trim().split(/\s+/)).filter((f) => /^\d+$/.test(f[0]) && f.length >= 2);
  const unsolved = rows.find((f) => f[1] === '-');
  assert.ok(unsolved, 'the shipped archive has an unsolved level for F1 to start');
  return Number(unsolved[0]);
}

function heroStart(level) {
  const text = execFileSync(options.qxtool, ['export', String(level), '--archive', options.archive], { encoding: 'utf8' });
  const rows = text.split('\n').filter((line) => /^[0-9a-fA-F]{24}$/.test(line.trim()));
  for (let row = 0; row < rows.length; ++row) {
    const column = rows[row].indexOf(HERO_START);
    if (column >= 0) return { row, column };
  }
  throw new Error(`level ${level} has no digger`);
}

// What the browser's storage holds of a file of the user directory, as
// bytes (null when it holds no such file): the page keeps the folder in an
// IndexedDB database named after its mount point.
const STORAGE_FOLDER = '/storage';
async function storedBytes(page, name) {
  const base64 = await page.evaluate(({ folder, wanted }) => new Promise((done) => {
    const opening = indexedDB.open(folder);
    opening.onerror = () => done(null);
    opening.onsuccess = () => {
      const db = opening.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return done(null);
      const reading = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(wanted);
      reading.onerror = () => done(null);
      reading.onsuccess = () => {
        const entry = reading.result;
        done(entry && entry.contents ? btoa(String.fromCharCode(...entry.contents)) : null);
      };
    };
  }), { folder: STORAGE_FOLDER, wanted: `${STORAGE_FOLDER}/.quarrimox/${name}` });
  return base64 === null ? null : Buffer.from(base64, 'base64');
}

// The same as text, up to its first NUL.
async function storedFile(page, name) {
  const bytes = await storedBytes(page, name);
  return bytes === null ? null : bytes.toString('latin1').replace(/\0.*$/s, '');
}

// Replaces a file of the user directory in the browser's storage, as the
// page will find it at its next load.
async function replaceStoredFile(page, name, text) {
  return page.evaluate(({ folder, wanted, contents }) => new Promise((done) => {
    const opening = indexedDB.open(folder);
    opening.onerror = () => done(false);
    opening.onsuccess = () => {
      const store = opening.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const reading = store.get(wanted);
      reading.onerror = () => done(false);
      reading.onsuccess = () => {
        const entry = reading.result;
        if (!entry) return done(false);
        entry.contents = new TextEncoder().encode(contents);
        entry.timestamp = new Date();
        const writing = store.put(entry, wanted);
        writing.onerror = () => done(false);
        writing.onsuccess = () => done(true);
      };
    };
  }), { folder: STORAGE_FOLDER, wanted: `${STORAGE_FOLDER}/.quarrimox/${name}`, contents: text });
}

// The canvas's own size and the size the page shows it at.
const canvasSizes = (page) => page.evaluate(() => {
  const canvas = document.getElementById('screen');
  const box = canvas.getBoundingClientRect();
  return { width: canvas.width, height: canvas.height, shownWidth: box.width, shownHeight: box.height };
});

// What the game wrote to its standard error, which the page shows.
const gameMessages = (page) => page.evaluate(() => document.getElementById('messages').textContent);

async function startGame(page, url) {
  await page.goto(url);
  await page.waitForSelector('#start:not([disabled])', { timeout: 60000 });
  const readyMs = await page.evaluate(() => performance.now());
  await page.click('#start');
  await page.waitForFunction(() => window.quarrimoxPage.firstPictureMs !== null, null, { timeout: 60000 });
  const times = await page.evaluate(() => window.quarrimoxPage);
  return { readyMs, startedMs: times.startedMs, firstPictureMs: times.firstPictureMs };
}

// Each key, and a modifier before its key, frames apart.
async function typeSlowly(page, keys) {
  for (const key of keys) {
    const [modifier, name] = key.includes('+') ? key.split('+') : [null, key];
    if (modifier) {
      await page.keyboard.down(modifier);
      await framesPass(page, KEY_GAP_FRAMES);
    }
    await page.keyboard.press(name);
    await framesPass(page, KEY_GAP_FRAMES);
    if (modifier) await page.keyboard.up(modifier);
  }
}

// What a file of the user directory in the browser's storage holds, once
// `done` holds of it.
const storedFileOnce = (page, name, what, done) => until(what, () => storedFile(page, name), done);

// The site served on a free local port and a headless Chromium for one
// test; both go when the test ends, after `cleanUp`.
async function openSite(t, cleanUp = () => {}) {
  const server = await serveFolder(options.site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS });
  t.after(async () => {
    await browser.close();
    server.close();
    cleanUp();
  });
  return { url, browser };
}

test('the web build in headless Chromium', async (t) => {
  mkdirSync(options.out, { recursive: true });
  const downloads = mkdtempSync(join(tmpdir(), 'quarrimox-downloads-'));
  const { url, browser } = await openSite(t, () => rmSync(downloads, { recursive: true, force: true }));
  const context = await browser.newContext({ viewport: { width: 960, height: 720 }, acceptDownloads: true });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));

  let attract;

  await t.test('the page loads, and its click starts the game', async () => {
    const times = await startGame(page, url);
    t.diagnostic(`page ready (script, WebAssembly and data loaded) ${times.readyMs.toFixed(0)} ms after navigation`);
    t.diagnostic(`first picture ${(times.firstPictureMs - times.startedMs).toFixed(0)} ms after the click, ` +
                 `${times.firstPictureMs.toFixed(0)} ms after navigation`);
    assert.deepEqual(problems, []);
    assert.equal(await gameMessages(page), '', 'the game wrote no message (sound and storage came up)');
  });

  await t.test('attract mode shows the desktop build\'s status line', async () => {
    await framesPass(page, ATTRACT_SETTLE_FRAMES);
    attract = await canvasPicture(page);
    const { colours, litShare } = describeColours(attract);
    t.diagnostic(`attract mode: ${colours} colours, ${(100 * litShare).toFixed(0)}% of the pixels lit`);
    assert.ok(colours >= 8 && litShare >= 0.25, 'the canvas shows a level, not a blank screen');
    const desktop = readPng(readFileSync(options['desktop-shot']));
    assert.deepEqual([desktop.width, desktop.height], [SCREEN.width, SCREEN.height]);
    assert.ok(area(attract, STATUS_LEFT).equals(area(desktop, STATUS_LEFT)),
              'level, best score and holder match the desktop screenshot pixel for pixel');
    await page.screenshot({ path: join(options.out, 'page.png') });
  });

  await t.test('the canvas scales in whole steps with sharp pixels', async () => {
    const measure = () => page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const box = canvas.getBoundingClientRect();
      return { width: box.width, height: box.height, rendering: getComputedStyle(canvas).imageRendering };
    });
    assert.deepEqual(await measure(), { width: 640, height: 480, rendering: 'pixelated' });
    // A maximised window on a 1080p screen: the folded key legend leaves it 2x.
    await page.setViewportSize({ width: 1920, height: 969 });
    const twice = { width: 1280, height: 960, rendering: 'pixelated' };
    await until('the page has scaled the canvas to 1280 x 960, its pixels sharp', measure,
                (seen) => JSON.stringify(seen) === JSON.stringify(twice));
    await page.setViewportSize({ width: 960, height: 720 });
  });

  // Only the first request for a context sets its attributes: the game's
  // must be the one with desynchronized, or every paint costs a whole frame
  // of the page.
  await t.test('the canvas paints through a desynchronized context', async () => {
    const attributes = await page.evaluate(() => document.getElementById('screen').getContext('2d').getContextAttributes());
    assert.equal(attributes.desynchronized, true);
  });

  await t.test('the tab\'s processor use in attract mode', async () => {
    const cdp = await browser.newBrowserCDPSession();
    const sample = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo;
    const before = await sample();
    const startedMs = Date.now();
    await framesPass(page, CPU_FRAMES);
    const after = await sample();
    const seconds = (Date.now() - startedMs) / 1000;
    const used = after.map((p) => {
      const earlier = before.find((q) => q.id === p.id);
      return { type: p.type, share: (p.cpuTime - (earlier ? earlier.cpuTime : 0)) / seconds };
    });
    const tab = used.filter((p) => p.type === 'renderer').sort((a, b) => b.share - a.share)[0];
    const others = used.filter((p) => p !== tab && p.share >= 0.005)
      .map((p) => `${p.type} ${(100 * p.share).toFixed(1)}%`).join(', ');
    t.diagnostic(`attract mode for ${CPU_FRAMES} frames (${seconds.toFixed(1)} s): the tab's renderer process used ` +
                 `${(100 * tab.share).toFixed(1)}% of one core (also: ${others})`);
    assert.ok(tab.share > 0, 'the tab was measured');
  });

  await t.test('Alt+q leaves the game running and the page says why', async () => {
    const before = await canvasPicture(page);
    await page.keyboard.press('Alt+q');
    await untilInPage(page, 'the page shows its note on Alt+q', () => !document.getElementById('note').hidden);
    await framesPass(page, KEY_FRAMES);
    assert.ok(!(await canvasPicture(page)).rgb.equals(before.rgb), 'the frames go on');
  });

  // F8 skips the rest of the demonstration (and a pass's jingle, were one
  // playing): the next level's run must begin within a few seconds.
  await t.test('F8 goes on to the next demonstration', async () => {
    const pressed = await framesBegun(page);
    await page.keyboard.press('F8');
    await framesPass(page, NEXT_DEMO_START_FRAMES);
    const held = await canvasPicture(page);
    await untilCanvas(page, 'the next demonstration runs', (now) => !now.rgb.equals(held.rgb));
    const frames = await framesBegun(page);
    assert.ok(frames - pressed <= NEXT_DEMO_LIMIT_FRAMES, `the next demonstration took ${frames - pressed} frames to move`);
    t.diagnostic(`the next demonstration moved after ${frames - pressed} frames`);
  });

  // The level editor's search needs a thread, which the page does not give.
  await t.test('F3 opens the level editor, whose Alt+S says it cannot search here', async () => {
    await page.keyboard.press('F3');
    await framesPass(page, KEY_FRAMES);
    const editor = await canvasPicture(page);
    await page.keyboard.press('Alt+s');
    await untilCanvas(page, 'the top line answers Alt+S',
                      (answered) => !area(answered, EDITOR_TOP_LINE).equals(area(editor, EDITOR_TOP_LINE)));
    assert.deepEqual(problems, []);
    assert.equal(await gameMessages(page), '');
    await page.keyboard.press('Escape');
    await framesPass(page, KEY_FRAMES);
  });

  // The menu's H opens the keys; a click on the canvas (a tap on a phone)
  // goes back to the menu.
  await t.test('H in the menu shows the keys and a click on the canvas goes back', async () => {
    await page.keyboard.press('Space');
    await framesPass(page, KEY_FRAMES);
    const menu = await canvasPicture(page);
    await page.keyboard.press('h');
    await framesPass(page, KEY_FRAMES);
    const help = await canvasPicture(page);
    assert.ok(!area(help, HELP_TOP).equals(area(menu, HELP_TOP)), 'the help screen replaces the menu');
    await page.screenshot({ path: join(options.out, 'help.png') });
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await framesPass(page, KEY_FRAMES);
    assert.ok(area(await canvasPicture(page), HELP_TOP).equals(area(menu, HELP_TOP)), 'the menu is back');
    assert.deepEqual(problems, []);
    await page.keyboard.press('Escape');
    await framesPass(page, KEY_FRAMES);
  });

  await t.test('Space and F1 start a game, and held arrow keys move the digger', async () => {
    const level = firstUnsolvedLevel();
    const start = heroStart(level);
    await page.keyboard.press('Space');
    await framesPass(page, KEY_FRAMES);
    await page.keyboard.press('F1');
    await framesPass(page, SCREEN_FRAMES);
    const ready = await canvasPicture(page);
    let moved = null;
    for (const key of ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown']) {
      await page.keyboard.down(key);
      await framesPass(page, HOLD_FRAMES);
      await page.keyboard.up(key);
      const now = await canvasPicture(page);
      if (!area(now, cellArea(start.row, start.column)).equals(area(ready, cellArea(start.row, start.column)))) {
        moved = { key, now };
        break;
      }
    }
    assert.ok(moved, `the digger left his start on level ${level} (row ${start.row}, column ${start.column})`);
    t.diagnostic(`level ${level}: the digger left his start with ${moved.key} held`);
    assert.ok(!area(moved.now, STATUS_BONUS).equals(area(ready, STATUS_BONUS)), 'the bonus runs down once he moves');
  });

  await t.test('the tab losing the focus pauses the game', async () => {
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await framesPass(page, KEY_FRAMES);
    const paused = await canvasPicture(page);
    await framesPass(page, STILL_FRAMES);
    assert.ok((await canvasPicture(page)).rgb.equals(paused.rgb), 'nothing moves while the tab is away');
  });

  await t.test('Alt+c offers the screen as a PNG download', async () => {
    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Alt+c')]);
    assert.equal(download.suggestedFilename(), 'cap000.png');
    const saved = join(downloads, download.suggestedFilename());
    await download.saveAs(saved);
    assert.deepEqual(pngSize(readFileSync(saved)), SCREEN);
  });

  await t.test('a new player name is kept in the browser across a reload', async () => {
    await page.keyboard.press('Escape');  // the game back to attract mode
    await framesPass(page, KEY_FRAMES);
    await page.keyboard.press('Space');
    await framesPass(page, KEY_FRAMES);
    const menuBefore = await canvasPicture(page);
    await typeSlowly(page, ['F5', ...Array(20).fill('Backspace'), ...'WEBTEST'.split('').map((c) => `Shift+${c}`), 'Enter']);
    await storedFileOnce(page, 'player.nam', 'the name WEBTEST reached the browser\'s storage', (name) => name === 'WEBTEST');
    await startGame(page, url);
    await page.keyboard.press('Space');
    await framesPass(page, KEY_FRAMES);
    const menuAfter = await canvasPicture(page);
    assert.ok(!menuAfter.rgb.equals(menuBefore.rgb), 'the menu shows the kept name after the reload');
    assert.equal(await storedFile(page, 'player.nam'), 'WEBTEST');
    assert.deepEqual(problems, []);
    assert.equal(await gameMessages(page), '');
  });

  // The page scales the canvas and only the browser goes full screen: the
  // configuration's window lines change nothing here, and Alt+Return writes
  // none of them.
  await t.test('the window lines of the configuration and Alt+Return leave the canvas to the page', async () => {
    await startGame(page, url);  // attract mode, where every frame moves
    await framesPass(page, ATTRACT_SETTLE_FRAMES);
    const config = await storedFile(page, 'qrmxrc');
    assert.match(config ?? '', /^scale=0$/m, 'the first start wrote the configuration');
    const sizes = await canvasSizes(page);
    assert.deepEqual(sizes, { width: 640, height: 480, shownWidth: 640, shownHeight: 480 });

    const before = await canvasPicture(page);
    await page.keyboard.press('Alt+Enter');
    await framesPass(page, KEY_FRAMES);
    if (await page.evaluate(() => document.fullscreenElement !== null)) {
      await page.evaluate(() => document.exitFullscreen());
    }
    assert.ok(!(await canvasPicture(page)).rgb.equals(before.rgb), 'the frames go on');
    assert.equal(await storedFile(page, 'qrmxrc'), config, 'Alt+Return wrote nothing');

    const windowLines = config.replace(/^scale=.*$/m, 'scale=3').replace(/^fullscreen=.*$/m, 'fullscreen=1');
    assert.ok(await replaceStoredFile(page, 'qrmxrc', windowLines));
    await startGame(page, url);
    await framesPass(page, ATTRACT_SETTLE_FRAMES);
    assert.deepEqual(await canvasSizes(page), sizes);
    const { colours, litShare } = describeColours(await canvasPicture(page));
    assert.ok(colours >= 8 && litShare >= 0.25, 'attract mode runs');
    assert.equal(await storedFile(page, 'qrmxrc'), windowLines, 'the lines are kept as they were');
    assert.deepEqual(problems, []);
    assert.equal(await gameMessages(page), '');
  });
});

// --- The page on phones and tablets, offline, and when something is missing ---

const PHONE = { width: 390, height: 844 };
const TOUCH_LABELS = ['left', 'right', 'up', 'down', 'dig left', 'dig right', 'pause', 'start', 'back',
                      'levels', 'hint', 'rewind'];
// The page's own buttons, beside the touch controls.
const TOOL_LABELS = ['import a level or pack', 'keys and settings'];
const MIN_BUTTON_PX = 48;

async function touchContext(browser, viewport, deviceScaleFactor) {
  return browser.newContext({ viewport, deviceScaleFactor, hasTouch: true, isMobile: true });
}

// Where things are on the page, in CSS pixels.
const pageLayout = (page, labels) => page.evaluate((wanted) => {
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  };
  const buttons = {};
  for (const label of wanted) {
    const button = document.querySelector(`button[aria-label="${label}"]`);
    buttons[label] = button && button.offsetParent !== null
      ? { ...box(button), textFits: button.scrollWidth <= button.clientWidth } : null;
  }
  return {
    viewport: { width: window.innerWidth, height: window.innerHeight },
    scrollWidth: document.documentElement.scrollWidth,
    scrollHeight: document.documentElement.scrollHeight,
    canvas: box(document.getElementById('screen')),
    buttons,
  };
}, labels);

const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const inside = (a, view) => a.left >= 0 && a.top >= 0 && a.right <= view.width && a.bottom <= view.height;

// Fingers on the touch screen, through the browser's own touch input.
async function touchDown(cdp, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type: 'touchStart', touchPoints: points.map((p, id) => ({ x: p.x, y: p.y, id })),
  });
}
const touchUp = (cdp) => cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
const centre = (b) => ({ x: (b.left + b.right) / 2, y: (b.top + b.bottom) / 2 });

async function tapButton(page, cdp, layout, label) {
  await touchDown(cdp, [centre(layout.buttons[label])]);
  await framesPass(page, KEY_GAP_FRAMES);
  await touchUp(cdp);
  await framesPass(page, KEY_GAP_FRAMES);
}

// The labels of the touch buttons the page shows held.
const heldButtons = (page) => page.evaluate(() => [...document.querySelectorAll('.touch button.held')]
  .map((b) => b.getAttribute('aria-label')).sort());

test('the page on phones and tablets', async (t) => {
  const { url, browser } = await openSite(t);

  // The canvas takes at least this share of the narrower side it can have.
  const LAYOUTS = [
    { name: 'phone upright', viewport: PHONE, scale: 3, minCanvasWidth: 380, shot: 'phone_portrait.png' },
    { name: 'phone on its side', viewport: { width: PHONE.height, height: PHONE.width }, scale: 3,
      minCanvasWidth: 420, shot: 'phone_landscape.png' },
    { name: 'tablet on its side', viewport: { width: 1180, height: 820 }, scale: 2, minCanvasWidth: 640,
      shot: 'tablet_landscape.png' },
  ];
  for (const layout of LAYOUTS) {
    await t.test(`${layout.name}: the page fits, the canvas is large, the touch controls are at hand`, async () => {
      const context = await touchContext(browser, layout.viewport, layout.scale);
      const page = await context.newPage();
      await startGame(page, url);
      await framesPass(page, ATTRACT_SETTLE_FRAMES);
      await page.screenshot({ path: join(options.out, layout.shot) });
      const seen = await pageLayout(page, [...TOUCH_LABELS, ...TOOL_LABELS]);
      assert.ok(seen.scrollWidth <= seen.viewport.width, `no horizontal overflow (${seen.scrollWidth} px wide)`);
      assert.ok(seen.scrollHeight <= seen.viewport.height, `no vertical overflow (${seen.scrollHeight} px high)`);
      assert.ok(inside(seen.canvas, seen.viewport), 'the canvas is on the screen');
      assert.ok(seen.canvas.width >= layout.minCanvasWidth, `the canvas is ${seen.canvas.width} px wide`);
      assert.ok(Math.abs(seen.canvas.width / seen.canvas.height - 4 / 3) < 0.01, 'the canvas keeps its shape');
      for (const label of [...TOUCH_LABELS, ...TOOL_LABELS]) {
        const button = seen.buttons[label];
        assert.ok(button, `the ${label} button shows`);
        assert.ok(button.width >= MIN_BUTTON_PX && button.height >= MIN_BUTTON_PX, `the ${label} button is large enough`);
        assert.ok(button.textFits, `the ${label} button's text fits in it`);
        assert.ok(inside(button, seen.viewport), `the ${label} button is on the screen`);
        assert.ok(!overlaps(button, seen.canvas), `the ${label} button leaves the canvas free`);
        for (const other of [...TOUCH_LABELS, ...TOOL_LABELS].filter((o) => o !== label && seen.buttons[o])) {
          assert.ok(!overlaps(button, seen.buttons[other]), `the ${label} and ${other} buttons do not overlap`);
        }
      }
      await context.close();
    });
  }

  await t.test('a phone plays by touch alone: start, menu, a held direction moves the digger, pause', async () => {
    const context = await touchContext(browser, PHONE, 3);
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    const cdp = await context.newCDPSession(page);
    await page.goto(url);
    await page.waitForSelector('#start:not([disabled])', { timeout: 60000 });
    await page.tap('#start');
    await page.waitForFunction(() => window.quarrimoxPage.firstPictureMs !== null, null, { timeout: 60000 });
    const layout = await pageLayout(page, TOUCH_LABELS);

    // start: the title menu, then the first unsolved level.
    const level = firstUnsolvedLevel();
    const hero = heroStart(level);
    await tapButton(page, cdp, layout, 'start');
    await framesPass(page, KEY_FRAMES);
    await tapButton(page, cdp, layout, 'start');
    await framesPass(page, SCREEN_FRAMES);
    const ready = await canvasPicture(page);
    let moved = null;
    for (const label of ['left', 'right', 'up', 'down']) {
      await touchDown(cdp, [centre(layout.buttons[label])]);
      await framesPass(page, HOLD_FRAMES);
      await touchUp(cdp);
      const now = await canvasPicture(page);
      if (!area(now, cellArea(hero.row, hero.column)).equals(area(ready, cellArea(hero.row, hero.column)))) {
        moved = label;
        break;
      }
    }
    assert.ok(moved, `the digger left his start on level ${level} with a held touch button`);
    t.diagnostic(`level ${level}: the digger left his start with "${moved}" held`);

    // A direction and a dig held at once, each by its own finger.
    await touchDown(cdp, [centre(layout.buttons.left), centre(layout.buttons['dig right'])]);
    await until('the left and dig right buttons are held at once', () => heldButtons(page),
                (held) => held.join() === 'dig right,left');
    await touchUp(cdp);
    await until('no button is held once the fingers are up', () => heldButtons(page), (held) => held.length === 0);

    // pause holds the game (the bonus stops running down), pause again goes on.
    await tapButton(page, cdp, layout, 'pause');
    await framesPass(page, KEY_FRAMES);
    const paused = await canvasPicture(page);
    await framesPass(page, STILL_FRAMES);
    assert.ok(area(await canvasPicture(page), STATUS_BONUS).equals(area(paused, STATUS_BONUS)), 'paused');
    await tapButton(page, cdp, layout, 'pause');
    await framesPass(page, STILL_FRAMES);
    assert.ok(!area(await canvasPicture(page), STATUS_BONUS).equals(area(paused, STATUS_BONUS)), 'going on');

    const scrolled = await page.evaluate(() => [window.scrollX, window.scrollY]);
    assert.deepEqual(scrolled, [0, 0], 'the page never scrolled');
    assert.deepEqual(problems, []);
    assert.equal(await gameMessages(page), '');
    await context.close();
  });

  // Levels opens the level select (a still screen, where the demonstration
  // moves) and back leaves it; hint and rewind send h and Backspace, which
  // the name entry shows as a typed h and a letter taken back.
  await t.test('a phone\'s levels, hint and rewind buttons send L, H and Backspace', async () => {
    const context = await touchContext(browser, PHONE, 3);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await page.goto(url);
    await page.waitForSelector('#start:not([disabled])', { timeout: 60000 });
    await page.tap('#start');
    await page.waitForFunction(() => window.quarrimoxPage.firstPictureMs !== null, null, { timeout: 60000 });
    await framesPass(page, ATTRACT_SETTLE_FRAMES);
    const layout = await pageLayout(page, TOUCH_LABELS);

    // The level select stands still for a second of game time, or sleeps
    // until input, which is to stand still until the next touch.
    const demonstration = await canvasPicture(page);
    await tapButton(page, cdp, layout, 'levels');
    await framesPass(page, KEY_FRAMES);
    const select = await canvasPicture(page);
    await framesPass(page, STILL_FRAMES);
    assert.ok(!select.rgb.equals(demonstration.rgb), 'the level select shows');
    assert.ok((await canvasPicture(page)).rgb.equals(select.rgb), 'and stands still, unlike the demonstration');
    await tapButton(page, cdp, layout, 'back');
    await framesPass(page, KEY_FRAMES);
    assert.ok(!(await canvasPicture(page)).rgb.equals(select.rgb), 'back leaves it');

    await page.keyboard.press('Escape');
    await framesPass(page, KEY_FRAMES);
    await page.keyboard.press('Space');
    await framesPass(page, KEY_FRAMES);
    await typeSlowly(page, ['F5', ...Array(20).fill('Backspace'), 'Shift+A', 'Shift+B']);
    for (const label of ['hint', 'rewind', 'rewind', 'hint']) await tapButton(page, cdp, layout, label);
    await typeSlowly(page, ['Enter']);
    await storedFileOnce(page, 'player.nam', 'the name Ah (AB, h typed, two letters taken back, h typed) was stored',
                         (name) => name === 'Ah');
    await context.close();
  });
});

test('offline, and the browser\'s faults', async (t) => {
  const { url, browser } = await openSite(t);
  const newPage = async (context) => {
    const page = await context.newPage();
    page.problems = [];
    page.on('pageerror', (error) => page.problems.push(String(error)));
    return page;
  };

  await t.test('a second visit without the network starts and reaches the demonstration', async () => {
    const context = await browser.newContext({ viewport: { width: 960, height: 720 } });
    const page = await newPage(context);
    await startGame(page, url);
    // The worker has taken the page once it has cached every file.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
    await context.setOffline(true);
    await startGame(page, url);
    await framesPass(page, ATTRACT_SETTLE_FRAMES);
    const { colours, litShare } = describeColours(await canvasPicture(page));
    assert.ok(colours >= 8 && litShare >= 0.25, 'attract mode runs offline');
    assert.deepEqual(page.problems, []);
    assert.equal(await gameMessages(page), '');
    await context.close();
  });

  // Each case: how the page is opened, and what its message must say.
  const LOAD_FAILURES = [
    { name: 'the data file is missing', route: { path: '**/quarrimox.data', status: 404 }, said: /quarrimox\.data.*404/ },
    { name: 'the page is opened from a file', file: true, said: /serve this folder, for example with scripts\/web --serve/i },
    { name: 'the browser has no WebAssembly', init: () => { Object.defineProperty(window, 'WebAssembly', { value: undefined }); }, said: /WebAssembly/ },
  ];
  for (const failure of LOAD_FAILURES) {
    await t.test(`${failure.name}: the page says so`, async () => {
      const context = await browser.newContext({ serviceWorkers: 'block' });
      if (failure.route) {
        await context.route(failure.route.path, (route) => route.fulfill({ status: failure.route.status, body: 'not found' }));
      }
      if (failure.init) await context.addInitScript(failure.init);
      const page = await newPage(context);
      await page.goto(failure.file ? `file://${options.site}/index.html` : url);
      await page.waitForFunction(() => !document.getElementById('messages').hidden, null, { timeout: 30000 });
      assert.match(await gameMessages(page), failure.said);
      assert.equal(await page.evaluate(() => document.getElementById('start').disabled), true);
      await context.close();
    });
  }

  const NO_STORAGE = [
    { name: 'no IndexedDB', init: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); } },
    { name: 'IndexedDB refusing the page', init: () => {
      IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };
    } },
  ];
  for (const storage of NO_STORAGE) {
    await t.test(`${storage.name}: the game plays, with one note that nothing is saved`, async () => {
      const context = await browser.newContext({ serviceWorkers: 'block' });
      await context.addInitScript(storage.init);
      const page = await newPage(context);
      await startGame(page, url);
      await framesPass(page, ATTRACT_SETTLE_FRAMES);
      const { colours } = describeColours(await canvasPicture(page));
      assert.ok(colours >= 8, 'attract mode runs');
      // A save: the player's name, written twice.
      for (const name of ['AB', 'CD']) {
        await page.keyboard.press('Space');
        await framesPass(page, KEY_FRAMES);
        await typeSlowly(page, ['F5', ...Array(20).fill('Backspace'), ...name.split('').map((c) => `Shift+${c}`), 'Enter']);
        await page.keyboard.press('Escape');
        await framesPass(page, KEY_FRAMES);
      }
      const note = await page.evaluate(() => {
        const shown = document.getElementById('storage-note');
        return shown.hidden ? '' : shown.textContent;
      });
      assert.match(note, /nothing will be saved/);
      assert.equal(await gameMessages(page), '', 'no message, none per save');
      assert.deepEqual(page.problems, []);
      await context.close();
    });
  }

  await t.test('Enter on the focused start button starts; - and = change the volume in Chromium and Firefox', async () => {
    const context = await browser.newContext({ serviceWorkers: 'block' });
    const page = await newPage(context);
    await page.goto(url);
    await page.waitForSelector('#start:not([disabled])', { timeout: 60000 });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'start');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.quarrimoxPage.firstPictureMs !== null, null, { timeout: 60000 });
    await framesPass(page, ATTRACT_SETTLE_FRAMES);
    const volume = async () => Number((/^volume=(\d+)$/m.exec((await storedFile(page, 'qrmxrc')) ?? '') ?? [])[1]);
    const waitForVolume = (wanted, what) => until(`${what}: the stored volume is ${wanted}`, volume, (v) => v === wanted);
    const start = await volume();
    assert.ok(start > 20, `a volume to turn down from (${start})`);
    // Chromium's own keys (189, 187), then Firefox's codes (173, 61) as events.
    await page.keyboard.press('Minus');
    await waitForVolume(start - 10, '- (189) turns it down');
    await page.keyboard.press('Equal');
    await waitForVolume(start, '= (187) turns it up');
    const firefoxKey = (key, keyCode) => page.evaluate(({ key, keyCode }) => {
      for (const type of ['keydown', 'keyup']) {
        document.dispatchEvent(new KeyboardEvent(type, { key, keyCode, which: keyCode, bubbles: true, cancelable: true }));
      }
    }, { key, keyCode });
    await firefoxKey('-', 173);
    await waitForVolume(start - 10, '- (173) turns it down');
    await firefoxKey('=', 61);
    await waitForVolume(start, '= (61) turns it up');
    await context.close();
  });

  await t.test('the browser\'s own shortcuts go through, the game\'s keys do not', async () => {
    const context = await browser.newContext({ serviceWorkers: 'block' });
    const page = await newPage(context);
    await startGame(page, url);
    const KEYS = [
      { name: 'Ctrl+R', key: 'r', keyCode: 82, ctrlKey: true, browser: true },
      { name: 'Ctrl+L', key: 'l', keyCode: 76, ctrlKey: true, browser: true },
      { name: 'Ctrl+F', key: 'f', keyCode: 70, ctrlKey: true, browser: true },
      { name: 'Ctrl+=', key: '=', keyCode: 187, ctrlKey: true, browser: true },
      { name: 'Ctrl+-', key: '-', keyCode: 189, ctrlKey: true, browser: true },
      { name: 'Ctrl+0', key: '0', keyCode: 48, ctrlKey: true, browser: true },
      { name: 'Alt+Left', key: 'ArrowLeft', keyCode: 37, altKey: true, browser: true },
      { name: 'F11', key: 'F11', keyCode: 122, browser: true },
      { name: 'F12', key: 'F12', keyCode: 123, browser: true },
      { name: 'Down', key: 'ArrowDown', keyCode: 40, browser: false },
      { name: 'Home', key: 'Home', keyCode: 36, browser: false },
      { name: 'Tab', key: 'Tab', keyCode: 9, browser: false },
      { name: 'Ctrl+Down', key: 'ArrowDown', keyCode: 40, ctrlKey: true, browser: false },
      { name: 'l (the level select)', key: 'l', keyCode: 76, browser: false },
      { name: 'h (a hint)', key: 'h', keyCode: 72, browser: false },
      { name: 'Backspace (rewind)', key: 'Backspace', keyCode: 8, browser: false },
    ];
    const prevented = await page.evaluate((keys) => keys.map((k) => {
      const event = new KeyboardEvent('keydown', { ...k, which: k.keyCode, bubbles: true, cancelable: true });
      document.dispatchEvent(event);
      document.dispatchEvent(new KeyboardEvent('keyup', { ...k, which: k.keyCode, bubbles: true, cancelable: true }));
      return event.defaultPrevented;
    }), KEYS);
    KEYS.forEach((k, i) => assert.equal(prevented[i], !k.browser, `${k.name} ${k.browser ? 'goes to the browser' : 'stays with the game'}`));
    await context.close();
  });
});

// --- Levels brought in: the import button and a file dropped on the page ---

// A file dropped on the canvas, as the browser hands a dragged file to the page.
async function dropFile(page, name, bytes) {
  await page.evaluate(({ name, base64 }) => {
    const data = new DataTransfer();
    data.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
    const target = document.getElementById('screen');
    for (const type of ['dragenter', 'dragover', 'drop']) {
      target.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
    }
  }, { name, base64: bytes.toString('base64') });
}

// The file chosen in the dialog the import button opens.
async function pickFile(page, name, bytes) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#import-button')]);
  await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer: bytes });
}

// What the page says of the import, once it has said it.
async function importNote(page, said) {
  await page.waitForFunction((pattern) => new RegExp(pattern).test(document.getElementById('import-note').textContent),
                             said.source, { timeout: 30000 });
  return page.evaluate(() => document.getElementById('import-note').textContent);
}

const levelText = (archive, level) =>
  execFileSync(options.qxtool, ['export', String(level), '--archive', archive], { encoding: 'utf8' })
    .split('\n').filter((line) => !line.startsWith('#')).join('\n');

test('levels brought in by the import button or a dropped file', async (t) => {
  // A pack of three shipped levels (5, 6, 7) and one level on its own.
  const work = mkdtempSync(join(tmpdir(), 'quarrimox-import-'));
  const texts = join(work, 'texts');
  mkdirSync(texts);
  const PACK_LEVELS = [5, 6, 7];
  PACK_LEVELS.forEach((level, i) => {
    writeFileSync(join(texts, `0${i + 1}.txt`),
                  execFileSync(options.qxtool, ['export', String(level), '--archive', options.archive]));
  });
  const packFile = join(work, 'quarry.qxl');
  execFileSync(options.qxtool, ['pack', texts, '--title', 'Browser Quarry', '-o', packFile], { stdio: 'ignore' });
  const levelFile = join(work, 'one.qxl');
  execFileSync(options.qxtool, ['extract', '--level', '2', '--archive', options.archive, '-o', levelFile], { stdio: 'ignore' });
  // A level of nobody's: level 5 with a brick in its top left corner.
  const newTexts = join(work, 'new');
  mkdirSync(newTexts);
  const newLevel = levelText(options.archive, 5).replace(/^0/, '1');
  writeFileSync(join(newTexts, '01.txt'), newLevel);
  const newLevelFile = join(work, 'corner.qxl');
  execFileSync(options.qxtool, ['pack', newTexts, '-o', newLevelFile], { stdio: 'ignore' });
  const shippedLevels = Number(/(\d+) levels/.exec(execFileSync(options.qxtool, ['list', '--archive', options.archive],
                                                                { encoding: 'utf8' }))[1]);

  const { url, browser } = await openSite(t, () => rmSync(work, { recursive: true, force: true }));
  const context = await browser.newContext({ viewport: { width: 960, height: 720 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await startGame(page, url);
  await framesPass(page, ATTRACT_SETTLE_FRAMES);
  // The still title menu sleeps until input: an import must wake it to show its note.
  await page.keyboard.press('Space');
  await untilInPage(page, 'the title menu sleeps until input', () => window.quarrimoxPage.waitingForInput);
  const BOTTOM_ROW = { x: 0, y: 440, width: SCREEN.width, height: 40 };
  const restingRow = area(await canvasPicture(page), BOTTOM_ROW);
  const rowAtRest = () => untilCanvas(page, 'the last note has gone from the bottom row',
                                      (now) => area(now, BOTTOM_ROW).equals(restingRow));

  const TOO_LARGE_BYTES = 2 * 1024 * 1024;
  // Each case: how the file comes in, its name and bytes, what the page says,
  // and the pack file it leaves in the user directory's packs folder.
  const CASES = [
    { name: 'a dropped pack becomes a pack of its own', bring: dropFile, file: 'quarry.qxl', bytes: readFileSync(packFile),
      said: /added the pack "Browser Quarry": 3 levels, 0 proven runs/, pack: 'packs/quarry.qxl' },
    { name: 'the same pack again gets a new name, the first kept', bring: pickFile, file: 'quarry.qxl',
      bytes: readFileSync(packFile), said: /added the pack "Browser Quarry \(2\)": 3 levels/, pack: 'packs/quarry-2.qxl' },
    { name: 'a new level joins the player\'s levels', bring: dropFile, file: 'corner.qxl', bytes: readFileSync(newLevelFile),
      said: new RegExp(`^added as your level ${shippedLevels + 1}$`), level: { number: shippedLevels + 1, text: newLevel } },
    { name: 'one level already among the player\'s levels adds nothing', bring: pickFile, file: 'one.qxl',
      bytes: readFileSync(levelFile), said: /^the level is your level 2 already; nothing new$/ },
    { name: 'a file that is not a level archive is refused', bring: dropFile, file: 'notes.txt',
      bytes: Buffer.from('not a level archive\n'), said: /^notes\.txt is not a level archive; nothing imported$/ },
    { name: 'a file too large is refused unread', bring: dropFile, file: 'film.qxl', bytes: Buffer.alloc(TOO_LARGE_BYTES, 1),
      said: /^film\.qxl is too large to be a level archive; nothing imported$/ },
  ];
  for (const c of CASES) {
    await t.test(c.name, async () => {
      await rowAtRest();
      await c.bring(page, c.file, c.bytes);
      const note = await importNote(page, c.said);
      t.diagnostic(`the page says: ${note}`);
      await untilCanvas(page, 'the bottom row tells the outcome',
                        (now) => !area(now, BOTTOM_ROW).equals(restingRow));
      if (c.level) {
        const copy = join(work, 'stored_levels.qxl');
        const storedLevel = async () => {
          writeFileSync(copy, (await storedBytes(page, 'levels.qxl')) ?? Buffer.alloc(0));
          try {
            return levelText(copy, c.level.number);
          } catch {
            return null;
          }
        };
        await until(`the browser's storage holds it as level ${c.level.number}`, storedLevel,
                    (text) => text === c.level.text);
      }
      if (!c.pack) return;
      const stored = await until(`${c.pack} reached the browser's storage`, () => storedBytes(page, c.pack),
                                 (bytes) => bytes !== null);
      const copy = join(work, 'stored.qxl');
      writeFileSync(copy, stored);
      PACK_LEVELS.forEach((level, i) => {
        assert.equal(levelText(copy, i + 1), levelText(options.archive, level), `the pack's level ${i + 1} is level ${level}`);
      });
    });
  }

  await t.test('the level select shows the dropped pack, its first level first', async () => {
    // Thumbnails of the first card and of the fifth (the second row's first).
    const FIRST_THUMB = { x: 8, y: 28, width: 144, height: 90 };
    const FIFTH_THUMB = { x: 8, y: 152, width: 144, height: 90 };
    await page.keyboard.press('l');
    await framesPass(page, SCREEN_FRAMES);
    const yourFirst = area(await canvasPicture(page), FIRST_THUMB);
    await page.keyboard.press('Tab');  // from your levels to the first pack brought in
    await framesPass(page, SCREEN_FRAMES);
    const packFirst = area(await canvasPicture(page), FIRST_THUMB);
    await page.keyboard.press('[');
    await page.keyboard.press('[');  // back past your levels to the shipped pack
    await framesPass(page, SCREEN_FRAMES);
    const shippedFifth = area(await canvasPicture(page), FIFTH_THUMB);
    assert.ok(!packFirst.equals(yourFirst), 'Tab shows another pack');
    assert.ok(packFirst.equals(shippedFifth), 'the pack begins with shipped level 5');
    await page.keyboard.press('Escape');
    await framesPass(page, KEY_FRAMES);
  });

  await t.test('a file dropped before the game starts goes in once it runs', async () => {
    const fresh = await context.newPage();
    await fresh.goto(url);
    await fresh.waitForSelector('#start:not([disabled])', { timeout: 60000 });
    await dropFile(fresh, 'early.qxl', readFileSync(packFile));
    assert.match(await importNote(fresh, /once the game has started/), /once the game has started/);
    await fresh.click('#start');
    assert.match(await importNote(fresh, /added the pack/), /"Browser Quarry \(3\)"/);
    assert.ok(await storedBytes(fresh, 'packs/early.qxl'), 'kept in the browser\'s storage');
    await fresh.close();
  });

  assert.deepEqual(problems, []);
});
