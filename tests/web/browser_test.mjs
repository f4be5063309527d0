// The browser build in headless Chromium, as players use it: the page is served as a static host
// would, it loads and shows the board behind the start-up screens (the movie in a video
// element), the sound runs once the first touch is over, a finger drags the first die onto the
// centre tile, a reload resumes that board, a drop onto that die is refused with a vibration,
// the hammer removes the die, a hidden tab opens the pause window, and a reload keeps the coins
// the hammer cost. A second tab shows the notice that the game is open and touches nothing; a
// broken stored file is kept aside and the game starts afresh; with the sound stored off the
// movie plays muted. A desktop-sized window (wide enough for the wide layout) then drags a die
// with the mouse. A phone held sideways plays in the wide layout and keeps its board as it is
// turned upright and back, and refuses a drop without the vibration its browser does not offer;
// a phone with a notch and a home bar has its bars pressed inside them. A phone set to the dark
// look gets the game and the page dark, unless the address asks for the light look. The
// browser's Back (a phone's back gesture) closes the open popup and stays on the page; on the
// bare board it leaves the page, asking nothing. Screenshots go to the work folder.
//
//   node browser_test.mjs --page build/web --work DIR
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { check, chromiumFlags, chromiumPath, failures, folderArgument, serve } from './support.mjs';

const usage = 'browser_test.mjs --page DIR --work DIR';
const pageDir = folderArgument('--page', usage);
const work = folderArgument('--work', usage);
mkdirSync(work, { recursive: true });

const boardCell = [238, 227, 211];  // the board's empty cells
// The game's background from the top of the page to the bottom (the part of its gradient the
// game shows).
const backgroundTop = [248, 241, 230], backgroundBottom = [243, 232, 217];
// The same in the dark look.
const dark = { boardCell: [54, 48, 43], backgroundTop: [39, 33, 30], backgroundBottom: [33, 29, 25] };
// Where things are in the game's design rectangle (the largest of its shape that fits the stage's
// safe area, centred), as fractions of its width and height. A page less than 1.25 times as wide
// as tall shows the portrait design (9:16; the layout of a 540 x 960 window): the spawn spot of
// the waiting dice, the centre tile, the pause button (on the bar kept at the top of the safe
// area), the hammer button (on the bar kept at its bottom) and the pause window's resume button.
// A wider page shows the wide design (2180 x 1080 reference pixels): the board's centre 550 left
// of the middle, the waiting dice 610 right of it, the gear 90 right and 400 up. A lifted die is
// drawn a tenth of the stage's height above the finger: 'lifted' points are that much lower.
const layouts = {
  portrait: {
    aspect: 540 / 960,
    spawn: [0.5, 761 / 960],
    releaseOnCentre: [0.5, 415 / 960, 'lifted'],
    centreTile: [0.5, 415 / 960],
    pause: [485 / 540, 70 / 960, 'top'],
    hammer: [400 / 540, 890 / 960, 'bottom'],
    resume: [0.5, 478 / 960],
  },
  wide: {
    aspect: 2180 / 1080,
    spawn: [1700 / 2180, 0.5],
    releaseOnCentre: [540 / 2180, 0.5, 'lifted'],
    centreTile: [540 / 2180, 0.5],
    gear: [1180 / 2180, 140 / 1080],
  },
};
const wideAspect = 1.25;

// --- reading screenshots: the board's cells, as the window's end-to-end tests count them -------
// Decodes a PNG in a page of its own and returns the cells found: separate, filled, nearly square
// regions of the cell colour, a twelfth to a quarter of the picture's shorter side across, by row
// and column.
async function findCells(analysis, png, cellColour = boardCell) {
  return analysis.evaluate(async ({ data, cell }) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const { width, height } = bitmap;
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, width, height).data;
    const isCell = (i) => Math.abs(pixels[i * 4] - cell[0]) <= 4 && Math.abs(pixels[i * 4 + 1] - cell[1]) <= 4 &&
                          Math.abs(pixels[i * 4 + 2] - cell[2]) <= 4;
    const label = new Uint8Array(width * height);
    const found = [];
    const stack = [];
    for (let start = 0; start < width * height; ++start) {
      if (label[start] || !isCell(start)) continue;
      const region = { minX: width, minY: height, maxX: 0, maxY: 0, area: 0 };
      label[start] = 1;
      stack.push(start);
      while (stack.length) {
        const i = stack.pop();
        const x = i % width, y = (i - x) / width;
        region.minX = Math.min(region.minX, x); region.maxX = Math.max(region.maxX, x);
        region.minY = Math.min(region.minY, y); region.maxY = Math.max(region.maxY, y);
        region.area += 1;
        for (const [nx, ny] of [[x - 1, y], [x + 1, y], [x, y - 1], [x, y + 1]]) {
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const n = ny * width + nx;
          if (!label[n] && isCell(n)) {
            label[n] = 1;
            stack.push(n);
          }
        }
      }
      const w = region.maxX - region.minX + 1, h = region.maxY - region.minY + 1;
      const side = Math.min(width, height);
      const sized = w * 12 >= side && w * 4 <= side;
      const square = w * 5 >= h * 4 && h * 5 >= w * 4;
      if (sized && square && region.area * 10 >= w * h * 8) {
        found.push({ x: (region.minX + region.maxX) / 2 / width, y: (region.minY + region.maxY) / 2 / height });
      }
    }
    return found;
  }, { data: png.toString('base64'), cell: cellColour });
}

// The pixels of a screenshot, in the analysis page: [r, g, b] of each point asked for.
async function coloursAt(analysis, png, points) {
  return analysis.evaluate(async ({ data, points }) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    return points.map(([x, y]) => {
      const i = (Math.round(y) * bitmap.width + Math.round(x)) * 4;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    });
  }, { data: png.toString('base64'), points });
}
const colourDistance = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));

// The whole page's screenshot, and its colours, one sample per device pixel: down the page's
// left edge, and along three rows from that edge to a little way into the stage.
async function pageEdges(page, analysis, name) {
  const png = await page.screenshot();
  writeFileSync(path.join(work, `${name}.png`), png);
  const { height, ratio, stageLeft } = await page.evaluate(() => ({
    height: innerHeight, ratio: devicePixelRatio, stageLeft: document.getElementById('stage').getBoundingClientRect().left }));
  const down = [];
  for (let y = 0; y < height * ratio; ++y) down.push([1, y]);
  const across = [];
  for (const row of [0.01, 0.5, 0.99]) {
    const points = [];
    for (let x = 0; x < (stageLeft + 4) * ratio; ++x) points.push([x, row * (height * ratio - 1)]);
    across.push(await coloursAt(analysis, png, points));
  }
  return { down: await coloursAt(analysis, png, down), across };
}
// The largest step between neighbouring samples (a band's edge is a step).
const largestStep = (colours) => Math.max(0, ...colours.slice(1).map((c, i) => colourDistance(c, colours[i])));

// The page's layout and design rectangle, inside the safe-area insets the page's probe reports
// (in CSS pixels).
async function designBox(page) {
  const box = await page.evaluate(() => {
    const stage = document.getElementById('stage').getBoundingClientRect();
    const style = getComputedStyle(document.getElementById('safe-area'));
    const inset = (name) => parseFloat(style[name]) || 0;
    return { left: stage.left + inset('paddingLeft'), right: stage.right - inset('paddingRight'),
             top: stage.top + inset('paddingTop'), bottom: stage.bottom - inset('paddingBottom'),
             stageHeight: stage.height, wide: stage.width >= 1.25 * stage.height };
  });
  const layout = box.wide ? layouts.wide : layouts.portrait;
  const safeWidth = box.right - box.left, safeHeight = box.bottom - box.top;
  const width = Math.min(safeWidth, safeHeight * layout.aspect), height = width / layout.aspect;
  return { layout, x: box.left + (safeWidth - width) / 2, y: box.top + (safeHeight - height) / 2, width, height,
           top: box.top, bottom: box.bottom, stageHeight: box.stageHeight };
}

async function shoot(page, name) {
  const { x, y, width, height } = await designBox(page);
  const png = await page.screenshot({ clip: { x, y, width, height } });
  writeFileSync(path.join(work, `${name}.png`), png);
  return png;
}

// Whether the centre tile is among the cells found (it is not when a die covers it).
async function centreFree(page, cells) {
  const [x, y] = (await designBox(page)).layout.centreTile;
  return cells.some((c) => Math.abs(c.x - x) < 0.05 && Math.abs(c.y - y) < 0.03);
}

async function waitForBoard(page, analysis, name, free = 25, seconds = 30, cellColour = boardCell) {
  const until = Date.now() + seconds * 1000;
  let cells = [];
  while (Date.now() < until) {
    cells = await findCells(analysis, await shoot(page, name), cellColour);
    if (cells.length === free) return cells;
    await page.waitForTimeout(250);
  }
  return cells;
}

// A point of the page's layout by name, in CSS pixels: from the top or the bottom of the safe
// area for a point on a bar kept there.
async function pointOf(page, name) {
  const box = await designBox(page);
  const [fx, fy, edge] = box.layout[name];
  const x = box.x + fx * box.width;
  if (edge === 'bottom') return { x, y: box.bottom - (1 - fy) * box.width / box.layout.aspect };
  if (edge === 'top') return { x, y: box.top + fy * box.width / box.layout.aspect };
  return { x, y: box.y + fy * box.height + (edge === 'lifted' ? box.stageHeight / 10 : 0) };
}

// --- fingers and the mouse ----------------------------------------------------------------------
async function touch(session, type, point) {
  await session.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1 }],
  });
}

async function fingerDrag(page, session, from, to) {
  const start = await pointOf(page, from), end = await pointOf(page, to);
  await touch(session, 'touchStart', start);
  await page.waitForTimeout(150);
  for (let step = 1; step <= 8; ++step) {
    await touch(session, 'touchMove', { x: start.x + (end.x - start.x) * step / 8, y: start.y + (end.y - start.y) * step / 8 });
    await page.waitForTimeout(40);
  }
  await page.waitForTimeout(300);
  await touch(session, 'touchEnd', end);
}

async function fingerTap(page, session, where) {
  const point = await pointOf(page, where);
  await touch(session, 'touchStart', point);
  await page.waitForTimeout(80);
  await touch(session, 'touchEnd', point);
}

async function mouseDrag(page, from, to) {
  const start = await pointOf(page, from), end = await pointOf(page, to);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.waitForTimeout(150);  // the press in a frame of its own, where it began
  await page.mouse.move(end.x, end.y, { steps: 8 });
  await page.waitForTimeout(300);
  await page.mouse.up();
}

async function storedPreferences(page) {
  return page.evaluate(() => {
    try {
      return Module.FS.readFile('/data/prefs.json', { encoding: 'utf8' });
    } catch (error) {
      return `cannot read /data/prefs.json: ${error}`;
    }
  });
}

// --- the test ---------------------------------------------------------------------------------------
const { server, address } = await serve(pageDir);
const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumFlags });
try {
  const analysis = await (await browser.newContext()).newPage();

  // A phone: 390 x 844 CSS pixels at a device pixel ratio of 3, touch only.
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                           hasTouch: true, isMobile: true });
  // What the page does with sound: the audio contexts it makes and the movies it plays; and the
  // vibrations it asks for.
  await phone.addInitScript(() => {
    window.testVibrations = [];
    navigator.vibrate = (pattern) => window.testVibrations.push(pattern) > 0;
    const Made = window.AudioContext;
    window.testAudio = [];
    window.AudioContext = function (options) {
      const context = new Made(options);
      window.testAudio.push(context);
      return context;
    };
    window.AudioContext.prototype = Made.prototype;
    window.testMovies = [];
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function () {
      window.testMovies.push({ src: this.src, muted: this.muted });
      return play.call(this);
    };
  });
  const page = await phone.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  await page.goto(`${address}?seed=1`);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt, null, { timeout: 30000 });
  const timing = await page.evaluate(() => ({ firstFrame: Module.firstFrameAt,
                                              canvas: [Module.canvas.width, Module.canvas.height] }));
  console.log(`first frame drawn ${timing.firstFrame.toFixed(0)} ms after navigation; canvas ${timing.canvas.join(' x ')}`);
  check(timing.canvas[0] === 390 * 3, 'the canvas has a pixel for each device pixel');

  // The logo movie, held near its end (the logo at rest), on a page taller than the movie: the
  // game's background shows around it and meets the movie's own without a band, white or other.
  const movieHeld = await page.waitForFunction(() => {
    const video = document.querySelector('#stage video');
    if (!video || video.ended || video.currentTime < 1.6) return false;
    video.pause();
    return true;
  }, null, { timeout: 30000, polling: 'raf' }).then(() => true, () => false);
  check(movieHeld, 'the logo movie plays in the page');
  if (movieHeld) {
    const around = await pageEdges(page, analysis, 'phone-page-movie');
    const first = around.down[0], last = around.down[around.down.length - 1];
    check(largestStep(around.down) <= 3 && colourDistance(first, backgroundTop) <= 4 &&
          colourDistance(last, backgroundBottom) <= 4,
          `the movie shows on the game's background from top to bottom (top ${first}, bottom ${last}, largest step ${largestStep(around.down)})`);
    await page.evaluate(() => document.querySelector('#stage video').play());
  }

  let cells = await waitForBoard(page, analysis, 'phone-board');
  check(cells.length === 25, `the board appears behind the start-up screens (${cells.length} of 25 cells)`);
  // The game's background reaches every edge of the page: no band of another colour above,
  // below or beside the board.
  let edges = await pageEdges(page, analysis, 'phone-page-board');
  const top = edges.down[0], bottom = edges.down[edges.down.length - 1];
  check(largestStep(edges.down) <= 3 && colourDistance(top, backgroundTop) <= 4 &&
        colourDistance(bottom, backgroundBottom) <= 4,
        `the background fills the page from top to bottom (top ${top}, bottom ${bottom}, largest step ${largestStep(edges.down)})`);
  const movies = await page.evaluate(() => window.testMovies);
  check(movies.some((m) => m.src.endsWith('/assets/media/Logo.mp4')),
        `the logo movie played in a video element: ${JSON.stringify(movies)}`);
  // (Chromium driven this way counts the page as used from the start, so it may let sound
  // start early; the touch must start it in any case.)

  const session = await phone.newCDPSession(page);
  await fingerDrag(page, session, 'spawn', 'releaseOnCentre');
  await page.waitForTimeout(1500);
  cells = await findCells(analysis, await shoot(page, 'phone-dropped'));
  check(cells.length === 24 && !(await centreFree(page, cells)), `a finger drops the first die on the centre tile (${cells.length} cells free)`);

  const audioAfter = await page.evaluate(() => window.testAudio.map((c) => c.state));
  check(audioAfter[0] === 'running', `the first touch starts the sound (${audioAfter})`);

  // The game in progress survives a reload: the die is still on the centre tile.
  await page.reload();
  cells = await waitForBoard(page, analysis, 'phone-resumed-board', 24);
  check(cells.length === 24 && !(await centreFree(page, cells)), `a reload resumes the board (${cells.length} cells free)`);
  // The next dice dropped onto that die are refused: they fly back and the phone vibrates once,
  // for the refusal's 40 ms.
  await fingerDrag(page, session, 'spawn', 'releaseOnCentre');
  await page.waitForTimeout(1500);
  cells = await findCells(analysis, await shoot(page, 'phone-refused'));
  const vibrations = await page.evaluate(() => window.testVibrations);
  check(cells.length === 24 && JSON.stringify(vibrations) === '[40]',
        `a refused drop leaves the board and vibrates once (${cells.length} cells free, vibrations ${JSON.stringify(vibrations)})`);

  await fingerTap(page, session, 'hammer');
  await page.waitForTimeout(800);
  await fingerTap(page, session, 'centreTile');
  await page.waitForTimeout(1500);
  cells = await findCells(analysis, await shoot(page, 'phone-hammered'));
  check(cells.length === 25, `the hammer removes the die (${cells.length} cells free)`);

  // A hidden tab opens the pause window over the board; resuming closes it.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    Object.defineProperty(document, 'hidden', { value: false, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForTimeout(1200);
  cells = await findCells(analysis, await shoot(page, 'phone-paused'));
  check(cells.length < 25, `a hidden tab opens the pause window over the board (${cells.length} cells seen)`);
  edges = await pageEdges(page, analysis, 'phone-page-paused');
  const brightest = Math.max(...edges.down.map((c) => c[0]));
  check(brightest < 200 && largestStep(edges.down) <= 3,
        `the pause window's dimming covers the page from top to bottom (brightest red ${brightest}, largest step ${largestStep(edges.down)})`);
  await fingerTap(page, session, 'resume');
  await page.waitForTimeout(1500);
  cells = await findCells(analysis, await shoot(page, 'phone-resumed'));
  check(cells.length === 25, `the resume button closes the pause window (${cells.length} cells seen)`);

  const before = await storedPreferences(page);
  check(/"SPECIALPOINTS": *80\b/.test(before), `the hammer's 20 coins are spent and stored: ${before.trim()}`);
  await page.waitForTimeout(500);  // the browser's storage is written beside the game
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.firstFrameAt, null, { timeout: 30000 });
  cells = await waitForBoard(page, analysis, 'phone-reloaded');
  const after = await storedPreferences(page);
  check(/"SPECIALPOINTS": *80\b/.test(after), `a reload keeps the coins: ${after.trim()}`);

  // A second tab while the first is open: the notice, and nothing of the progress touched.
  const second = await phone.newPage();
  await second.goto(`${address}?seed=1`);
  await second.waitForFunction(() => window.Module && Module.firstFrameAt, null, { timeout: 30000 });
  await second.waitForTimeout(1000);
  cells = await findCells(analysis, await shoot(second, 'phone-second-tab'));
  const secondMounted = await second.evaluate(() => Module.FS.analyzePath('/data').exists);
  check(cells.length === 0 && !secondMounted, `a second tab shows the notice and keeps no progress (${cells.length} cells, /data ${secondMounted ? 'mounted' : 'absent'})`);
  const words = await second.evaluate(() => {
    const text = document.getElementById('screen-words');
    return { text: text.textContent, role: text.getAttribute('role') };
  });
  check(words.role === 'alert' && /another tab/.test(words.text) && /Already running/.test(words.text),
        `the notice is text a screen reader reads: ${JSON.stringify(words)}`);
  await second.close();
  check(/"SPECIALPOINTS": *80\b/.test(await storedPreferences(page)), 'the first tab\'s coins are untouched');

  // A stored file broken behind the game's back is kept aside and the game starts from defaults.
  await page.evaluate(() => new Promise((resolve) => {
    Module.FS.writeFile('/data/prefs.json', '{"SPECIALPOINTS": [');
    Module.FS.syncfs(false, resolve);
  }));
  await page.reload();
  cells = await waitForBoard(page, analysis, 'phone-broken-file');
  const kept = await page.evaluate(() => Module.FS.readdir('/data').filter((name) => name.startsWith('prefs.json.broken-')));
  check(cells.length === 25 && kept.length === 1, `a broken stored file is kept aside (${kept}) and the board appears`);

  // The master switch stored off silences the logo movie too, which the page plays itself. The
  // game in progress goes too: it carries the progress it was kept with, which a start would put
  // back in place of a store written behind the game's back.
  await page.evaluate(() => new Promise((resolve) => {
    Module.FS.writeFile('/data/prefs.json', '{"voiceState": "off"}');
    if (Module.FS.analyzePath('/data/game.json').exists) Module.FS.unlink('/data/game.json');
    Module.FS.syncfs(false, resolve);
  }));
  await page.reload();
  cells = await waitForBoard(page, analysis, 'phone-sound-off');
  const silent = await page.evaluate(() => window.testMovies);
  check(silent.length > 0 && silent.every((m) => m.muted),
        `with the sound switched off the logo movie plays muted: ${JSON.stringify(silent)}`);
  const problemsSeen = problems.filter((text) => !/prefs\.json/.test(text));
  check(problemsSeen.length === 0, `no errors on the page${problemsSeen.length ? ': ' + problemsSeen.join('; ') : ''}`);

  // A desktop window, played with the mouse.
  const desktop = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const desktopPage = await desktop.newPage();
  await desktopPage.goto(`${address}?seed=1&skip-intro`);
  cells = await waitForBoard(desktopPage, analysis, 'desktop-board');
  check(cells.length === 25, `the board appears in a desktop window (${cells.length} of 25 cells)`);
  await mouseDrag(desktopPage, 'spawn', 'releaseOnCentre');
  await desktopPage.waitForTimeout(1500);
  cells = await findCells(analysis, await shoot(desktopPage, 'desktop-dropped'));
  check(cells.length === 24 && !(await centreFree(desktopPage, cells)), `the mouse drops the first die on the centre tile (${cells.length} cells free)`);
  // A page wider than the portrait design: the stage is the whole page, and the game's
  // background reaches its edges.
  edges = await pageEdges(desktopPage, analysis, 'desktop-page');
  const across = Math.max(...edges.across.map(largestStep));
  check(largestStep(edges.down) <= 3 && across <= 3,
        `the wide page has the game's background at its edges (largest steps ${largestStep(edges.down)} down, ${across} across)`);
  await page.screenshot({ path: path.join(work, 'phone-page.png') });

  // A phone set to the dark look: the game draws its dark board and the page around it is dark
  // too, with no band of another colour, and the browser's bar takes the dark colour.
  const darkPhone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                               hasTouch: true, isMobile: true, colorScheme: 'dark' });
  const darkPage = await darkPhone.newPage();
  await darkPage.goto(`${address}?seed=1&skip-intro`);
  cells = await waitForBoard(darkPage, analysis, 'dark-board', 25, 30, dark.boardCell);
  check(cells.length === 25, `a dark colour scheme gives the dark board (${cells.length} of 25 cells)`);
  edges = await pageEdges(darkPage, analysis, 'dark-page');
  const darkTop = edges.down[0], darkBottom = edges.down[edges.down.length - 1];
  check(largestStep(edges.down) <= 3 && colourDistance(darkTop, dark.backgroundTop) <= 4 &&
        colourDistance(darkBottom, dark.backgroundBottom) <= 4,
        `the dark background fills the page from top to bottom (top ${darkTop}, bottom ${darkBottom}, largest step ${largestStep(edges.down)})`);
  const darkPageColours = await darkPage.evaluate(() => ({
    themeColour: document.querySelector('meta[name="theme-color"]').content,
    background: getComputedStyle(document.body).backgroundColor }));
  check(darkPageColours.themeColour === '#26211d' && darkPageColours.background === 'rgb(38, 33, 29)',
        `the page's own colours are dark: ${JSON.stringify(darkPageColours)}`);
  // Its start-up plays the dark logo movie, which starts and ends on the dark background (a
  // context of its own, so that this copy of the game is the only one on its storage).
  const darkIntro = await browser.newContext({ viewport: { width: 390, height: 844 }, colorScheme: 'dark' });
  const darkIntroPage = await darkIntro.newPage();
  await darkIntroPage.goto(`${address}?seed=1`);
  const darkMovie = await darkIntroPage.waitForFunction(() => {
    const video = document.querySelector('#stage video');
    return video && video.currentSrc;
  }, null, { timeout: 30000 }).then((found) => found.jsonValue(), () => '');
  check(darkMovie.endsWith('/assets/media/Logo-dark.mp4'), `the dark look plays the dark logo movie (${darkMovie})`);
  await darkIntro.close();
  // The address's choice wins over the browser's.
  await darkPage.goto(`${address}?seed=1&skip-intro&theme=light`);
  cells = await waitForBoard(darkPage, analysis, 'dark-scheme-light-asked');
  edges = await pageEdges(darkPage, analysis, 'dark-scheme-light-asked-page');
  check(cells.length === 25 && colourDistance(edges.down[0], backgroundTop) <= 4,
        `?theme=light gives the light look in a dark browser (${cells.length} of 25 cells, top ${edges.down[0]})`);
  // A wide page: dark to its edges too.
  const darkDesktop = await browser.newContext({ viewport: { width: 1280, height: 800 }, colorScheme: 'dark' });
  const darkDesktopPage = await darkDesktop.newPage();
  await darkDesktopPage.goto(`${address}?seed=1&skip-intro`);
  cells = await waitForBoard(darkDesktopPage, analysis, 'dark-desktop-board', 25, 30, dark.boardCell);
  edges = await pageEdges(darkDesktopPage, analysis, 'dark-desktop-page');
  const darkAcross = Math.max(...edges.across.map(largestStep));
  check(cells.length === 25 && largestStep(edges.down) <= 3 && darkAcross <= 3,
        `the wide dark page has the game's dark background (${cells.length} cells, largest steps ${largestStep(edges.down)} down, ${darkAcross} across)`);

  // A phone held sideways: the wide layout, its board whole and large, played with a finger; the
  // gear beside the board opens the settings; turning the phone upright and back keeps the board.
  // Its browser offers no vibration, as some do not: a refused drop goes on without one.
  const sideways = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3,
                                              hasTouch: true, isMobile: true });
  await sideways.addInitScript(() => { delete Navigator.prototype.vibrate; });
  const turned = await sideways.newPage();
  const turnedErrors = [];
  turned.on('pageerror', (error) => turnedErrors.push(error.message));
  await turned.goto(`${address}?seed=1&skip-intro`);
  cells = await waitForBoard(turned, analysis, 'sideways-board');
  check(cells.length === 25 && (await designBox(turned)).layout === layouts.wide,
        `a phone held sideways shows the whole board in the wide layout (${cells.length} of 25 cells)`);
  const turnedSession = await sideways.newCDPSession(turned);
  await fingerDrag(turned, turnedSession, 'spawn', 'releaseOnCentre');
  await turned.waitForTimeout(1500);
  cells = await findCells(analysis, await shoot(turned, 'sideways-dropped'));
  check(cells.length === 24 && !(await centreFree(turned, cells)),
        `a finger drops the first die on the centre tile beside the board (${cells.length} cells free)`);
  await fingerDrag(turned, turnedSession, 'spawn', 'releaseOnCentre');
  await turned.waitForTimeout(1500);
  cells = await findCells(analysis, await shoot(turned, 'sideways-refused'));
  check(cells.length === 24 && turnedErrors.length === 0,
        `without vibration a refused drop leaves the board and raises no error (${cells.length} cells free${turnedErrors.length ? ', ' + turnedErrors.join('; ') : ''})`);
  await turned.setViewportSize({ width: 390, height: 844 });
  cells = await waitForBoard(turned, analysis, 'sideways-turned-upright', 24);
  check(cells.length === 24 && !(await centreFree(turned, cells)),
        `turned upright, the board keeps its die in the portrait layout (${cells.length} cells free)`);
  await turned.setViewportSize({ width: 844, height: 390 });
  cells = await waitForBoard(turned, analysis, 'sideways-turned-back', 24);
  check(cells.length === 24, `turned back sideways, the wide layout shows the board again (${cells.length} cells free)`);
  await fingerTap(turned, turnedSession, 'gear');
  await turned.waitForTimeout(1200);
  cells = await findCells(analysis, await shoot(turned, 'sideways-settings'));
  check(cells.length < 24, `the gear beside the board opens the settings over it (${cells.length} cells seen)`);

  // A phone with a notch and a home bar (forced on the page's safe-area probe): the bars move in
  // from the edges, so the pause button and the hammer are pressed where they now are, and the
  // background still fills the page.
  const notched = await (await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                                    hasTouch: true, isMobile: true })).newPage();
  await notched.goto(`${address}?seed=1&skip-intro`);
  await notched.addStyleTag({ content: '#safe-area { padding: 47px 0 34px 0 !important; }' });
  cells = await waitForBoard(notched, analysis, 'notched-board');
  check(cells.length === 25, `the board appears on a phone with a notch (${cells.length} of 25 cells)`);
  edges = await pageEdges(notched, analysis, 'notched-page');
  check(largestStep(edges.down) <= 3 && colourDistance(edges.down[0], backgroundTop) <= 4,
        `the background fills the page under the notch and the home bar (largest step ${largestStep(edges.down)})`);
  const notchedSession = await notched.context().newCDPSession(notched);
  await fingerTap(notched, notchedSession, 'pause');
  await notched.waitForTimeout(1200);
  cells = await findCells(analysis, await shoot(notched, 'notched-paused'));
  check(cells.length < 25, `the pause button below the notch opens the pause window (${cells.length} cells seen)`);
  // The pause window's own key closes it; then a die is dropped for the hammer to remove.
  await notched.keyboard.press('Escape');
  await notched.waitForTimeout(1200);
  await fingerDrag(notched, notchedSession, 'spawn', 'releaseOnCentre');
  await notched.waitForTimeout(1500);
  cells = await findCells(analysis, await shoot(notched, 'notched-placed'));
  check(cells.length === 24, `a die dropped on the notched phone's centre tile (${cells.length} cells free)`);
  await fingerTap(notched, notchedSession, 'hammer');
  await notched.waitForTimeout(800);
  await fingerTap(notched, notchedSession, 'centreTile');
  await notched.waitForTimeout(1500);
  cells = await findCells(analysis, await shoot(notched, 'notched-hammered'));
  check(cells.length === 25, `the hammer above the home bar removes the die (${cells.length} cells free)`);

  // The browser's Back, on a page reached from another: with the pause window open it closes the
  // window and the page stays (the same document at the same address); a window closed by its
  // own button takes the page's history entry with it; on the bare board Back leaves the page,
  // with no dialog on the way.
  const backPage = await (await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                                     hasTouch: true, isMobile: true })).newPage();
  const backProblems = [];
  backPage.on('pageerror', (error) => backProblems.push(error.message));
  backPage.on('dialog', (dialog) => { backProblems.push(`a ${dialog.type()} dialog`); dialog.dismiss(); });
  const earlierPage = 'data:text/html,<title>before</title>';
  await backPage.goto(earlierPage);
  const gameAddress = `${address}?seed=1&skip-intro`;
  await backPage.goto(gameAddress);
  cells = await waitForBoard(backPage, analysis, 'back-board');
  await backPage.evaluate(() => { window.testSameDocument = true; });
  const backSession = await backPage.context().newCDPSession(backPage);
  const pageEntry = () => backPage.evaluate(() => !!(history.state && history.state.quonterraBack));
  await fingerTap(backPage, backSession, 'pause');
  await backPage.waitForTimeout(1200);
  cells = await findCells(analysis, await shoot(backPage, 'back-paused'));
  check(cells.length < 25 && await pageEntry(), `the open pause window keeps a history entry of the page's (${cells.length} cells seen)`);
  await backPage.goBack();
  await backPage.waitForTimeout(1200);
  cells = await findCells(analysis, await shoot(backPage, 'back-closed-the-pause-window'));
  const stayed = await backPage.evaluate(() => window.testSameDocument === true);
  check(cells.length === 25 && stayed && backPage.url() === gameAddress,
        `Back closes the pause window and the page stays (${cells.length} cells, same document ${stayed}, ${backPage.url()})`);
  await fingerTap(backPage, backSession, 'pause');
  await backPage.waitForTimeout(1200);
  await fingerTap(backPage, backSession, 'resume');
  await backPage.waitForTimeout(1500);
  cells = await findCells(analysis, await shoot(backPage, 'back-resumed'));
  check(cells.length === 25 && !(await pageEntry()), `the resume button takes the page's history entry away (${cells.length} cells)`);
  // A reload with the window open comes back on the bare board, off the page's entry.
  await fingerTap(backPage, backSession, 'pause');
  await backPage.waitForTimeout(1200);
  await backPage.reload();
  cells = await waitForBoard(backPage, analysis, 'back-reloaded');
  check(cells.length === 25 && !(await pageEntry()), `a reload with a popup open leaves the page's entry (${cells.length} cells)`);
  await backPage.goBack();
  check(backPage.url() === earlierPage, `on the bare board Back leaves the page (${backPage.url()})`);
  check(backProblems.length === 0, `no errors or dialogs on the way${backProblems.length ? ': ' + backProblems.join('; ') : ''}`);
} finally {
  await browser.close();
  server.kill();
}
if (failures() > 0) {
  console.error(`${failures()} check(s) failed; screenshots in ${work}`);
  process.exit(1);
}
console.log(`every check passed; screenshots in ${work}`);
