// The browser game in Debian's Chromium (headless, WebGL 2 on SwiftShader), played as a phone
// would: taps and swipes on the canvas. The page's test hooks give the runner's dump, so the
// checks read the same fields as the headless runner's scripts.
//
//   node --test tests/web/browser.test.mjs      (LANERUSH_WEB_DIR: the built page, default build-web/web)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { colourSpread, decodePng } from './png.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const source = resolve(here, '../..');
const webDir = resolve(process.env.LANERUSH_WEB_DIR ?? join(source, 'build-web/web'));
const browserPath = process.env.LANERUSH_CHROMIUM ?? '/usr/bin/chromium';

function startServer() {
  return new Promise((ok, fail) => {
    const server = spawn(process.execPath, [join(source, 'app/web/serve.mjs'), webDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const m = /serving (http:\S+)/.exec(text);
      if (m) ok({ server, url: m[1] });
    });
    server.on('exit', (code) => fail(new Error(`the page server stopped (${code})`)));
  });
}

const dump = (page) => page.evaluate(() => Module.lanerushDump());

async function until(page, what, predicate, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await page.evaluate(() => (window.Module && Module.calledRun ? Module.lanerushDump() : null));
    if (last && predicate(last)) return last;
    await page.waitForTimeout(100);
  }
  assert.fail(`timed out waiting for ${what}; last screen ${last?.screen}, phase ${last?.phase}`);
}

const shownButton = (d, handler) => d.buttons.find((b) => b.handlers.includes(handler) && b.interactable);

// A finger on the canvas, as a phone gives it: down, a few moves, up.
async function finger(page, cdp, from, to, steps) {
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await page.waitForTimeout(16);
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: point({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }),
    });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function tapButton(page, cdp, handler) {
  // A full-screen ad takes every tap until it ends; the player waits it out.
  const d = await until(page, `a shown ${handler} button`, (x) => x.ads.overlay.kind === 'none' && shownButton(x, handler));
  const p = await page.evaluate((path) => Module.lanerushWidgetPoint(path), shownButton(d, handler).path);
  assert.ok(p, `${handler}: its button has a place on the page`);
  await finger(page, cdp, p, p, 1);
  await page.waitForTimeout(150);
}

test('the browser game: start-up drawn, consent, a run by taps and swipes, pause on hide, saves kept', async (t) => {
  const { server, url } = await startServer();
  const profile = mkdtempSync(join(tmpdir(), 'lanerush-browser-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: browserPath,
    headless: true,
    viewport: { width: 540, height: 960 },
    hasTouch: true,
    isMobile: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
  const page = context.pages()[0] ?? (await context.newPage());
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  const cdp = await context.newCDPSession(page);
  try {
    await t.test('the page starts and draws the start-up screen', async () => {
      const started = Date.now();
      await page.goto(url);
      await until(page, 'the first frame', (d) => d.frame > 0);
      console.log(`first frame after ${Date.now() - started} ms`);
      await until(page, 'the consent question', (d) => shownButton(d, 'OnOkButtonClicked'));
      await page.waitForTimeout(500);
      const spread = colourSpread(decodePng(await page.screenshot()));
      assert.ok(spread.buckets > 40, `a drawn picture has many colours, got ${spread.buckets}`);
      assert.ok(spread.topShare < 0.6, `no single colour covers the picture, got ${spread.topShare}`);
    });

    await t.test('consent is answered by a tap, and free coins are banked', async () => {
      await tapButton(page, cdp, 'OnOkButtonClicked');
      // The start-up screen fills its bar, then waits for a tap anywhere to go on.
      await tapButton(page, cdp, 'GotoNext');
      const d = await until(page, 'the main menu', (x) => x.screen === 'MainMenu' && shownButton(x, 'PlayButtonClicked'));
      const before = d.prefs.coins ?? 0;
      await tapButton(page, cdp, 'RewardedBtnClick');
      await until(page, 'the free coins', (x) => (x.prefs.coins ?? 0) > before, 10);
      // The rewarded video plays to its end, as a player watching it would let it.
      await until(page, 'the end of the video', (x) => x.ads.overlay.kind === 'none', 15);
    });

    await t.test('Play starts a run; swipes move the runner and the score rises', async () => {
      await tapButton(page, cdp, 'PlayButtonClicked');
      await tapButton(page, cdp, 'GotoGamePlay');
      let d = await until(page, 'the run', (x) => x.phase === 'Playing', 15);
      const centre = { x: 270, y: 480 };
      await finger(page, cdp, centre, { x: 120, y: 480 }, 6);
      d = await until(page, 'a lane change', (x) => x.runner.lane === 0 || x.phase !== 'Playing', 5);
      await finger(page, cdp, centre, { x: 270, y: 300 }, 6);
      const scoreThen = d.score;
      d = await until(page, 'the score to rise', (x) => x.score > scoreThen + 5 || x.phase === 'GameOver', 10);
      assert.ok(d.score > scoreThen, 'the score rose');
      assert.equal(d.phase, 'Playing');
    });

    await t.test('hiding the page pauses the run', async () => {
      assert.equal((await dump(page)).phase, 'Playing');
      // Headless Chromium keeps every page visible, so the page is told it is hidden, as a
      // phone's home button or another tab would.
      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      const paused = await dump(page);
      assert.equal(paused.time_scale, 0, 'the run pauses at once, before another frame');
      assert.ok(shownButton(paused, 'ResumeCallBack'), 'the pause panel offers to resume');
      await page.evaluate(() => {
        delete document.hidden;
        delete document.visibilityState;
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await page.waitForTimeout(300);
      const later = await dump(page);
      assert.equal(later.time_scale, 0, 'coming back leaves the run paused until the player resumes');
    });

    await t.test('a reload finds the coins kept', async () => {
      const coins = (await dump(page)).prefs.coins;
      assert.ok(coins > 0);
      // The page writes its saves out when hidden and about once a second after a commit.
      await page.waitForTimeout(1500);
      await page.reload();
      const d = await until(page, 'the game after the reload', (x) => x.frame > 0);
      assert.equal(d.prefs.coins, coins);
      assert.ok(!shownButton(d, 'OnOkButtonClicked'), 'consent, once given, is not asked again');
    });
    assert.deepEqual(problems, [], 'no script errors on the page');
  } finally {
    await context.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  }
});
