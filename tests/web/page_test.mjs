// The browser page in headless Chromium, played as a player would: through the canvas's
// mouse, the page's own storage and reloads. run.sh gives it the desktop program's result
// line for the same seeded run.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {after, before, test} from 'node:test';

import {Browser, serve} from './devtools.mjs';

const kFrame = {width: 640, height: 1136};
// Wider than the frame's shape, so the page must letterbox it.
const kWindow = {width: 800, height: 900};
const kRun = '?seed=1&stage=1&autoplay&invincible';

let server;
let browser;
let drawRate;

before(async () => {
  server = await serve(process.env.BREVLIN_WEB_SITE);
  browser = await Browser.launch(kWindow.width, kWindow.height);
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Opens the page with `query` and waits for the game to draw; the first tap the browser
// asks for before it plays sound is given on the page's own panel.
async function openGame(query) {
  await browser.navigate(server.url + 'index.html' + query);
  await browser.until('game drawing', 120, () => browser.evaluate(`(() => {
    const failed = document.getElementById('status').textContent.startsWith('Brevlin cannot');
    if (failed) throw new Error(document.getElementById('status').textContent);
    return Module.calledRun && Module._brevlin_page_draws() > 10;
  })()`));
  if (await browser.evaluate('!document.getElementById("tap").hidden')) {
    await browser.click(kWindow.width / 2, kWindow.height / 2);
    await browser.until('the tap panel to go', 10,
      () => browser.evaluate('document.getElementById("tap").hidden'));
  }
  return browser.evaluate(`(() => {
    const r = Module.canvas.getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height};
  })()`);
}

// A point of the frame, in frame pixels from the top left, as a page coordinate.
function onCanvas(rect, x, y) {
  return [rect.x + (x * rect.width) / kFrame.width, rect.y + (y * rect.height) / kFrame.height];
}

test('the title fills the window as a letterboxed portrait frame and draws its pictures',
  async () => {
    const rect = await openGame('');
    assert.ok(Math.abs(rect.height - kWindow.height) < 1, `canvas height ${rect.height}`);
    assert.ok(Math.abs(rect.width / rect.height - kFrame.width / kFrame.height) < 0.005,
      `canvas ${rect.width}x${rect.height}`);
    assert.ok(Math.abs(rect.x - (kWindow.width - rect.width) / 2) < 1, `canvas at x ${rect.x}`);
    await new Promise((resolve) => setTimeout(resolve, 1500));

    const {data} = await browser.page('Page.captureScreenshot', {format: 'png'});
    const reference = readFileSync(process.env.BREVLIN_TITLE_REFERENCE).toString('base64');
    // Both pictures shrunk to a 32 x 57 grid: the clouds and stars move, so a cell may
    // differ, but the sky, the logo, the girl and the buttons must be where they belong.
    const verdict = await browser.evaluate(`(async () => {
      const load = async (base64) => createImageBitmap(await (await fetch(
          'data:image/png;base64,' + base64)).blob());
      const grid = (bitmap, sx, sy, sw, sh) => {
        const canvas = new OffscreenCanvas(32, 57);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, sx, sy, sw, sh, 0, 0, 32, 57);
        return context.getImageData(0, 0, 32, 57).data;
      };
      const shot = await load(${JSON.stringify(data)});
      const ours = grid(shot, ${rect.x}, ${rect.y}, ${rect.width}, ${rect.height});
      const theirs = grid(await load(${JSON.stringify(reference)}), 0, 0, 640, 1136);
      let differing = 0;
      for (let i = 0; i < ours.length; i += 4) {
        const d = Math.abs(ours[i] - theirs[i]) + Math.abs(ours[i + 1] - theirs[i + 1]) +
                  Math.abs(ours[i + 2] - theirs[i + 2]);
        if (d > 96) ++differing;
      }
      const bars = new OffscreenCanvas(shot.width, shot.height).getContext('2d');
      bars.drawImage(shot, 0, 0);
      const left = bars.getImageData(0, 0, Math.floor(${rect.x}) - 1, shot.height).data;
      const barLit = left.some((value, i) => i % 4 !== 3 && value > 8);
      return {differing: differing / (32 * 57), barLit};
    })()`);
    assert.equal(verdict.barLit, false, 'the bar beside the frame is not black');
    assert.ok(verdict.differing < 0.15,
      `${(verdict.differing * 100).toFixed(1)} % of the title differs from docs/screens`);
  });

test('a seeded autopilot run of stage 1 ends with the desktop program\'s result line',
  {timeout: 20 * 60 * 1000}, async () => {
    await openGame(kRun);
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const count = () => browser.evaluate('[Module._brevlin_page_draws(), performance.now()]');
    const [draws0, time0] = await count();
    await new Promise((resolve) => setTimeout(resolve, 10000));
    const [draws1, time1] = await count();
    drawRate = ((draws1 - draws0) * 1000) / (time1 - time0);
    const line = await browser.until('result line', 15 * 60, async () =>
      browser.console.find((text) => text.startsWith('result: ')));
    assert.equal(line, process.env.BREVLIN_EXPECTED_RESULT);
  });

test('the best score of that run is still there after a reload', async () => {
  const score = /score=(\d+)/.exec(process.env.BREVLIN_EXPECTED_RESULT)[1];
  // The store's write is copied to the browser's storage after the frame that made it.
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const rect = await openGame('');
  await browser.click(...onCanvas(rect, 320, 160));  // RANKING
  const shown = await browser.until('ranking', 20, async () => browser.dialogs.at(-1));
  assert.match(shown, new RegExp(`Stage 1: ${score}%`));
});

test('the page draws 60 ± 1 frames a second', () => {
  assert.ok(drawRate !== undefined, 'the seeded run did not measure its frame rate');
  console.log(`# ${drawRate.toFixed(2)} draws a second over 10 s`);
  assert.ok(Math.abs(drawRate - 60) <= 1, `${drawRate.toFixed(2)} draws a second`);
});
