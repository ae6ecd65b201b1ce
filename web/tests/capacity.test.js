// Many screens at once in one zta-web: each holds two open files there (its page's socket and its
// worker's), more than the soft limit many systems start a service with allows for a few hundred.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowser, skip } from './suite.js';

const screens = 40;
let demo;
let browser;

  // A soft limit that 40 screens' sockets overrun; the hard limit stays the system's.
sharedBrowser((running) => ({ demo, browser } = running), { maxWorkersPerUser: screens, openFiles: 64 });

test('zta-web opens more screens than its soft limit of open files would hold', { skip }, async () => {
  const page = await browser.newPage();
  await page.goto(demo.url);
  await page.fill('input[name=name]', demo.user);
  await page.fill('input[name=token]', demo.token);
  await page.click('button[type=submit]');
  await page.locator('[data-name=medFilial]').waitFor();
  // Each socket with a tab id of its own is a screen of its own; its first batch says what it got:
  // the screen's form, or why there is none.
  const answers = await page.evaluate((count) => Promise.all(Array.from({ length: count }, () => new Promise((resolve) => {
    const socket = new WebSocket(`ws://${location.host}/ws?tab=${crypto.randomUUID()}`);
    socket.onmessage = (event) => {
      const { ops } = JSON.parse(event.data);
      const refusal = ops.find((op) => op.op !== 'new' && op.op !== 'set' && op.op !== 'cursor');
      resolve(refusal ? JSON.stringify(refusal) : ops.some((op) => op.kind === 'form') ? 'screen' : 'no form');
    };
    socket.onclose = () => resolve('closed');
  }))), screens - 1);
  assert.deepEqual(answers.filter((answer) => answer !== 'screen'), []);
  await page.close();
});
