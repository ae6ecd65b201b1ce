// Many screens at once in one zta-web: each holds two open files there (its page's socket and its
// worker's), more than the soft limit many systems start a service with allows for a few hundred.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startDemo } from './processes.js';
import { findChromium, launch } from './browser.js';

const chromiumPath = findChromium();
const programs = { server: process.env.ZTA_SERVER_EXE, web: process.env.ZTA_WEB_EXE };
const skip = !chromiumPath ? 'chromium is not installed (scripts/install-deps.sh installs it)' : false;
const screens = 40;
let demo;
let browser;

before(async () => {
  if (skip) return;
  // A soft limit that 40 screens' sockets overrun; the hard limit stays the system's.
  demo = await startDemo(programs, { maxWorkersPerUser: screens, openFiles: 64 });
  browser = await launch(chromiumPath);
});
after(async () => {
  await browser?.close();
  demo?.stop();
});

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
