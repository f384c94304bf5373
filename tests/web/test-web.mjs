// The web build in a real browser: Debian's Chromium, headless, at a phone's viewport
// (390 x 844 CSS pixels, device scale 3, touch, mobile), played with touch events only.
// It checks the home screen, a tap to start, a wrong answer and a revival, a won level,
// and that a reload keeps the progress; it saves screenshots of home, a question with its
// clip playing and the win screen in build-web/shots/, and fails on any error in the
// page's console. Then it runs the bot from the address (?autoplay=3&seed=1&accuracy=0.8)
// and compares its per-level lines with the desktop build's (given with --desktop-lines).
//
// node tests/web/test-web.mjs --www build-web/www --shots build-web/shots
//      [--chromium /usr/bin/chromium] [--desktop-lines FILE]
//
// The page publishes what it shows (window.qbHints, with ?hints): the open screens, the
// buttons that can be pressed and where the answer boards are. The test only reads it to
// know where to touch, as a player reads the screen.
import { createRequire } from 'node:module';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { startServer } from './serve.mjs';

const options = { www: 'build-web/www', shots: 'build-web/shots', chromium: '/usr/bin/chromium', modules: '' };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const require = createRequire(resolve(options.modules || join(options.www, '..', 'node')) + '/');
const puppeteer = require('puppeteer-core');

const checks = [];
let failed = 0;
function check(ok, what) {
  checks.push(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failed++;
  return ok;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const userAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36';

mkdirSync(options.shots, { recursive: true });
const profile = mkdtempSync(join(tmpdir(), 'quiz-bridge-web-'));
const server = await startServer(options.www);
const base = `http://127.0.0.1:${server.address().port}/`;
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // root has no user namespace sandbox
const browser = await puppeteer.launch({ executablePath: options.chromium, headless: 'new', userDataDir: profile, args });

const problems = [];
const lines = [];
async function openPage(address) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent });
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    if (m.type() === 'error' || /\[(error|critical)\]/i.test(text)) problems.push(`console ${m.type()}: ${text}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.stack || e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  const started = Date.now();
  await page.goto(base + address, { waitUntil: 'load' });
  return { page, started };
}

const hints = (page) => page.evaluate(() => window.qbHints || null);

async function waitFor(page, what, test, timeoutMs = 60000) {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    last = await hints(page);
    if (last && test(last)) return last;
    await sleep(100);
  }
  console.log(`timed out waiting for ${what}; last hints: ${JSON.stringify(last)}`);
  return null;
}

// Drawable pixels from the bottom-left (what the game publishes) to CSS pixels.
function toCss(h, x, y) {
  const [w, hgt] = h.screen;
  return { x: (x * phone.width) / w, y: ((hgt - y) * phone.height) / hgt };
}
async function touch(page, h, x, y) {
  const p = toCss(h, x, y);
  await page.touchscreen.tap(p.x, p.y);
}
const findButton = (h, pattern) =>
  h.buttons.find((b) => (pattern.test(b.name) || pattern.test(b.text)) && b.rect[2] > 0 && b.rect[3] > 0);
async function press(page, h, button) {
  const [x, y, w, hh] = button.rect;
  await touch(page, h, x + w / 2, y + hh / 2);
}
const open = (h, screen) => h.screens.includes(screen);

// Answers the consent pages with yes, closes adverts once they have run to their end, and
// puts the rating dialog off.
async function answerServices(page, h) {
  const yes = findButton(h, /^Btn_Yes$/);
  if (yes) {
    await press(page, h, yes);
    return true;
  }
  // A rewarded advert's close button reads "Skip" until it has run to its end.
  const close = h.buttons.find((b) => b.name === 'Btn_Close' && b.text === 'X' && b.rect[2] > 0);
  if (close) {
    await press(page, h, close);
    return true;
  }
  const later = findButton(h, /^Btn_Later$/);
  if (later) {
    await press(page, h, later);
    return true;
  }
  return false;
}

const times = {};
try {
  // ---- The game by touch, from a fresh profile.
  const { page, started } = await openPage('?hints');
  const first = await page.waitForFunction(() => window.qbTimes && window.qbTimes.firstFrame > 0, { timeout: 60000 })
    .then(() => page.evaluate(() => window.qbTimes.firstFrame)).catch(() => 0);
  check(first > 0, `first frame drawn (${Math.round(first)} ms after the page began)`);
  times.firstFrameMs = Math.round(first);

  // Home: the level's start screen, once the consent pages are answered.
  let home = null;
  const homeUntil = Date.now() + 60000;
  while (!home && Date.now() < homeUntil) {
    const h = await hints(page);
    if (h && !(await answerServices(page, h)) && h.status === 0 && !open(h, 'UILoading') && !open(h, 'UIChangeScene')
        && findButton(h, /^Btn_Gear$/)) {
      home = h;
      break;
    }
    await sleep(400);
  }
  times.homeMs = Date.now() - started;
  check(!!home, `home screen shown (${times.homeMs} ms after the page began, consent answered by touch)`);
  await sleep(500);
  await page.screenshot({ path: join(options.shots, 'home.png') });
  const levelAtStart = home ? home.level : 0;

  // A tap to start.
  if (home) await touch(page, home, home.screen[0] / 2, home.screen[1] / 2);
  const playing = await waitFor(page, 'the level to start', (h) => h.status === 1, 20000);
  check(!!playing, 'a tap on the home screen starts the level');

  // A wrong answer: the board that is not right, tapped while the question is up.
  const question = await waitFor(page, 'the first question', (h) => h.canTouch && h.wrong, 60000);
  if (question) {
    await sleep(700); // the clip has begun
    await page.screenshot({ path: join(options.shots, 'question.png') });
    const asked = await hints(page);
    if (asked.canTouch && asked.wrong) await touch(page, asked, asked.wrong[0], asked.wrong[1]);
  }
  check(!!question, 'a question with its answer boards');
  const fail = await waitFor(page, 'the fail screen', (h) => open(h, 'UIGameFail'), 30000);
  check(!!fail, 'a wrong board drops the player: the fail screen opens');
  if (fail) console.log(`fail screen buttons: ${fail.buttons.map((b) => `${b.name} "${b.text}"`).join(', ')}`);

  // A revival: the fail screen's revive button, then the advert watched and closed.
  let revived = false;
  if (fail) {
    const reviveUntil = Date.now() + 60000;
    let pressedRevive = false;
    let shown = '';
    while (Date.now() < reviveUntil) {
      const h = await hints(page);
      const state = `${h.screens.join('+')} status=${h.status} buttons=${h.buttons.map((b) => b.name).join(',')}`;
      if (state !== shown && process.env.QB_WEB_VERBOSE) console.log(`  revival: ${(shown = state)}`);
      if (!open(h, 'UIGameFail') && pressedRevive && !h.buttons.some((b) => b.name === 'Btn_Close')) {
        revived = true;
        break;
      }
      if (await answerServices(page, h)) {
        await sleep(400);
        continue;
      }
      const revive = open(h, 'UIGameFail') && findButton(h, /^Revive$/);
      if (revive && !pressedRevive) {
        await press(page, h, revive);
        pressedRevive = true;
      }
      await sleep(400);
    }
  }
  check(revived, 'the revive button and its advert bring the player back');

  // The rest of the level answered right, to the win screen.
  let win = null;
  const winUntil = Date.now() + 180000;
  while (Date.now() < winUntil) {
    const h = await hints(page);
    if (open(h, 'UIGameWin')) {
      win = h;
      break;
    }
    if (open(h, 'UIGameFail')) break;
    if (!(await answerServices(page, h)) && h.canTouch && h.right) await touch(page, h, h.right[0], h.right[1]);
    await sleep(300);
  }
  check(!!win, 'right answers after the revival win the level: the win screen opens');
  if (win) {
    // The reward and the next-level button fade in about three seconds after the card: the
    // picture is of the card as the player acts on it.
    await sleep(4000);
    await page.screenshot({ path: join(options.shots, 'win.png') });
    console.log(`win screen buttons: ${win.buttons.map((b) => `${b.name} "${b.text}"`).join(', ')}`);
  }
  // On to the next level, as a player would, so that the win is saved.
  // On to the next level by the win screen's own button, as a player would.
  let next = null;
  const nextUntil = Date.now() + 60000;
  while (Date.now() < nextUntil) {
    const h = await hints(page);
    if (h.level === levelAtStart + 1 && !open(h, 'UIGameWin') && h.status === 0) {
      next = h;
      break;
    }
    const go = open(h, 'UIGameWin') && findButton(h, /^Btn_Next$/);
    if (!(await answerServices(page, h)) && go) await press(page, h, go);
    await sleep(600);
  }
  check(!!next, `the next level comes up (level ${levelAtStart + 1})`);

  // Frame time of the level now in the browser, over two seconds.
  times.frameMs = await page.evaluate(() => new Promise((done) => {
    const stamps = [];
    const step = (t) => {
      stamps.push(t);
      if (stamps.length < 121) requestAnimationFrame(step);
      else {
        const gaps = stamps.slice(1).map((v, i) => v - stamps[i]).sort((a, b) => a - b);
        done({ median: gaps[Math.floor(gaps.length / 2)], p95: gaps[Math.floor(gaps.length * 0.95)] });
      }
    };
    requestAnimationFrame(step);
  }));
  times.memory = await page.evaluate(() => ({
    wasmHeapMb: Math.round((window.Module && Module.HEAP8 ? Module.HEAP8.length : 0) / 1048576),
    jsHeapMb: performance.memory ? Math.round(performance.memory.usedJSHeapSize / 1048576) : null,
  }));
  const metrics = await page.metrics();
  times.memory.jsHeapTotalMb = Math.round(metrics.JSHeapTotalSize / 1048576);

  // A reload keeps the progress (IndexedDB).
  await page.reload({ waitUntil: 'load' });
  const again = await waitFor(page, 'the game after the reload', (h) => !open(h, 'UILoading') && h.status === 0
    && findButton(h, /^Btn_Gear$/), 60000);
  check(!!again && again.level === levelAtStart + 1,
    `a reload keeps the progress (level ${again ? again.level : '?'}, was ${levelAtStart + 1})`);
  await page.screenshot({ path: join(options.shots, 'reload.png') });
  await page.close();

  // ---- A browser that keeps nothing (a private window, storage refused): the game plays
  // on, and the first save tells the player that progress cannot be saved.
  const privateContext = await browser.createBrowserContext();
  const denied = await privateContext.newPage();
  await denied.emulate({ viewport: phone, userAgent });
  await denied.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { get: () => undefined });
  });
  const deniedLines = [];
  denied.on('console', (m) => deniedLines.push(m.text()));
  denied.on('pageerror', (e) => problems.push(`no-storage page error: ${e.stack || e.message}`));
  await denied.goto(base + '?hints', { waitUntil: 'load' });
  let refused = false;
  const refusedUntil = Date.now() + 60000;
  while (!refused && Date.now() < refusedUntil) {
    const h = await hints(denied);
    if (h) await answerServices(denied, h);
    refused = deniedLines.some((l) => /\[error\]/i.test(l) && /keeps no saved data|refused to store/.test(l));
    await sleep(400);
  }
  check(refused, 'without storage a save fails and says why, and the game goes on');
  await sleep(800);
  await denied.screenshot({ path: join(options.shots, 'no-storage.png') });
  await privateContext.close();

  // ---- The bot from the address, in a fresh page of its own.
  const botLines = [];
  const bot = await browser.newPage();
  await bot.emulate({ viewport: phone, userAgent });
  bot.on('console', (m) => {
    const text = m.text();
    if (/^(level|summary|lottery|stall) /.test(text)) botLines.push(text);
    if (m.type() === 'error' || /\[(error|critical)\]/i.test(text)) problems.push(`bot console ${m.type()}: ${text}`);
  });
  bot.on('pageerror', (e) => problems.push(`bot page error: ${e.stack || e.message}`));
  await bot.goto(base + '?autoplay=3&seed=1&accuracy=0.8', { waitUntil: 'load' });
  const code = await bot.waitForFunction(() => window.qbExitCode !== undefined, { timeout: 600000, polling: 500 })
    .then(() => bot.evaluate(() => window.qbExitCode)).catch(() => null);
  check(code === 0, `the bot plays three levels in the page (exit status ${code})`);
  const strip = (l) => l.replace(/ wall_ms=.*$/, '').replace(/ ms_per_level=\S+/, '');
  writeFileSync(join(options.shots, 'bot-lines.txt'), botLines.join('\n') + '\n');
  if (options['desktop-lines']) {
    const desktop = readFileSync(options['desktop-lines'], 'utf8').split('\n').filter((l) => /^(level|lottery) /.test(l));
    const web = botLines.filter((l) => /^(level|lottery) /.test(l));
    const same = desktop.length > 0 && desktop.map(strip).join('\n') === web.map(strip).join('\n');
    check(same, 'the bot\'s per-level lines are the desktop build\'s (wall time aside)');
    if (!same) console.log(`desktop:\n${desktop.join('\n')}\nweb:\n${web.join('\n')}`);
  }
  await bot.close();
} catch (e) {
  check(false, `the run went through without an exception (${e.stack || e})`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

check(problems.length === 0, `no error in the page's console${problems.length ? ':\n  ' + problems.join('\n  ') : ''}`);
writeFileSync(join(options.shots, 'figures.json'), JSON.stringify(times, null, 2) + '\n');
console.log(`figures: ${JSON.stringify(times)}`);
const passed = checks.length - failed;
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
