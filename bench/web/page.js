// A real page in headless Chromium (Debian's, driven by playwright-core), signed in and showing
// the e-mail box of branch 0002's reanalysis page, with a probe that times each echo in the DOM.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

export function launchBrowser() {
  const executablePath = process.env.ZTA_CHROMIUM ?? execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim();
  return chromium.launch({
    executablePath,
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// Letters and digits in a fixed order, so that a lost or swapped character shows.
export const typedText = (count) =>
  Array.from({ length: count }, (_, i) => 'abcdefghijklmnopqrstuvwxyz0123456789'[i % 36]).join('');

export const emailBox = '#dbeEmails';

// Signs in at `url` and opens the e-mail box; counts the bytes of the socket's messages each way,
// and keeps the size of each message to the page.
export async function openEmailPage(browser, url, { user, token }) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 760 } });
  const page = await context.newPage();
  const bytes = { in: 0, out: 0, received: [] };
  page.on('websocket', (socket) => {
    socket.on('framereceived', ({ payload }) => {
      bytes.in += Buffer.byteLength(payload);
      bytes.received.push(Buffer.byteLength(payload));
    });
    socket.on('framesent', ({ payload }) => { bytes.out += Buffer.byteLength(payload); });
  });
  await page.goto(url);
  await page.fill('input[name=name]', user);
  await page.fill('input[name=token]', token);
  await page.click('button[type=submit]');
  await page.locator('[data-name=medFilial]').click({ timeout: 30000 });
  await page.keyboard.press('Control+A');
  await page.keyboard.type('2');
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => !['', 'Matriz - São Paulo'].includes(document.getElementById('edtFilial').value));
  await page.locator('.pages .tabs span', { hasText: 'Reanálise' }).click();
  await page.waitForFunction((box) => document.querySelector(box)?.value !== '', emailBox);
  await page.locator(emailBox).click();
  await page.keyboard.press('End');
  await caretAt(page, (await page.locator(emailBox).inputValue()).length);
  return { page, context, bytes };
}

export const caretAt = (page, at) => page.waitForFunction(([box, chars]) => {
  const node = document.querySelector(box);
  return document.activeElement === node && node.selectionStart === chars && node.selectionEnd === chars;
}, [emailBox, at]);

// From now on the page records the time of each character key and, for each text the box is given,
// when it was given, the text and the caret once the page has handled the whole batch. Waits a
// moment after: the browser's own work for the tool's commands would otherwise delay the next key.
export async function installProbe(page) {
  await page.evaluate((box) => {
    const node = document.querySelector(box);
    const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
    const probe = { keys: [], echoes: [] };
    window.benchProbe = probe;
    addEventListener('keydown', (event) => { if ([...event.key].length === 1) probe.keys.push(event.timeStamp); }, true);
    Object.defineProperty(node, 'value', {
      configurable: true,
      get() { return value.get.call(this); },
      set(text) {
        value.set.call(this, text);
        const at = performance.now();
        queueMicrotask(() => probe.echoes.push({ at, text, caret: [node.selectionStart, node.selectionEnd] }));
      },
    });
  }, emailBox);
  await page.waitForTimeout(300);
}

export const readProbe = (page) => page.evaluate(() => window.benchProbe);

// Checks each echo of `typed`, inserted at `at` into `initial`: the k-th echo must show exactly the
// first k characters in place, with the caret after them. Returns the echo times and what was wrong.
export function checkEchoes({ keys, echoes }, initial, at, typed) {
  const latencies = [];
  const faults = [];
  let shown = 0;
  for (const echo of echoes) {
    const k = echo.text.length - initial.length;
    const expected = initial.slice(0, at) + typed.slice(0, k) + initial.slice(at);
    if (k < 0 || echo.text !== expected) faults.push(`echo ${shown + 1} shows ${JSON.stringify(echo.text)}`);
    else if (k !== shown + 1) faults.push(`echo after ${shown} characters shows ${k}`);
    if (echo.caret[0] !== at + k || echo.caret[1] !== at + k)
      faults.push(`caret at ${echo.caret} after ${k} characters, not ${at + k}`);
    if (k > 0 && k <= keys.length) latencies.push(echo.at - keys[k - 1]);
    shown = k;
  }
  if (shown !== typed.length) faults.push(`${shown} of ${typed.length} characters shown`);
  return { latencies, faults };
}
