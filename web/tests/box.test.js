// The page's text boxes and message box with long texts, in headless Chromium against a real
// zta-web, zta-server and database: a box keeps its caret in view as a desktop edit does, and a
// message box about a long address wraps it and stays on the page; the page asks for the rows of
// tabs it lays out once.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { sharedBrowser, skip } from './suite.js';

let demo;
let browser;

sharedBrowser((running) => ({ demo, browser } = running), {});

const storedAddresses = () => execFileSync('sqlite3', [demo.database, 'SELECT DSEMAILAVISO FROM CONTROLECQ ORDER BY CDFILIAL'],
  { encoding: 'utf8' });

async function openScreen(page) {
  await page.goto(demo.url);
  await page.fill('input[name=name]', demo.user);
  await page.fill('input[name=token]', demo.token);
  await page.click('button[type=submit]');
  await page.locator('[data-name=medFilial]').waitFor();
}

// The signed-in screen on its reanalysis page, with the e-mail box shown.
async function openEmailBox(t) {
  const page = await browser.newPage({ viewport: { width: 1100, height: 760 } });
  t.after(() => page.close());
  await openScreen(page);
  await page.locator('.pages .tabs span', { hasText: 'Reanálise' }).click();
  const box = page.locator('[data-name=dbeEmails]');
  await box.waitFor({ state: 'visible' });
  await page.waitForFunction(() => document.getElementById('dbeEmails').value !== '');
  const shot = (name) => process.env.ZTA_SCREENSHOT_DIR && page.screenshot({ path: `${process.env.ZTA_SCREENSHOT_DIR}/${name}.png` });
  return { page, box, shot };
}

// Once the worker has acknowledged every input the page kept, its answers are shown.
const settled = (page) => page.waitForFunction(() => JSON.parse(sessionStorage.getItem('zta.pending') ?? '[]').length === 0);
const shows = (page, text) => page.waitForFunction((expected) => document.getElementById('dbeEmails').value === expected, text);

// Where the box shows its caret, measured with a laid-out copy of the text before it: its x within
// the box's text area, the area's width, the box's scroll and how far it can scroll.
const caretView = (box) => box.evaluate((node) => {
  const style = getComputedStyle(node);
  const probe = document.createElement('span');
  Object.assign(probe.style, { font: style.font, position: 'absolute', whiteSpace: 'pre', visibility: 'hidden' });
  probe.textContent = node.value.slice(0, node.selectionEnd);
  document.body.append(probe);
  const before = probe.getBoundingClientRect().width;
  probe.remove();
  const area = node.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  return { x: before - node.scrollLeft, area, scroll: node.scrollLeft, most: node.scrollWidth - node.clientWidth };
});
const inView = (view) => view.x >= 0 && view.x <= view.area;

test('a box keeps its caret in view: typing past its width, Home, End and a click', { skip }, async (t) => {
  const { page, box, shot } = await openEmailBox(t);
  await box.click();
  await page.keyboard.press('End');
  const start = await box.inputValue();
  const typed = ';laboratorio.central.controle.qualidade@exemplo.com.br;supervisao.garantia.qualidade@exemplo.com.br';
  await page.keyboard.type(typed);
  await shows(page, start + typed);
  await shot('box-typed-past-width');
  let view = await caretView(box);
  assert.ok(view.most > 0, `the text is wider than the box: ${JSON.stringify(view)}`);
  assert.ok(view.scroll > 0 && inView(view), `the caret at the end is in view: ${JSON.stringify(view)}`);
  assert.ok(view.scroll >= view.most - 2, `the end of the text shows: ${JSON.stringify(view)}`);

  await page.keyboard.press('Home');
  await page.waitForFunction(() => document.getElementById('dbeEmails').selectionEnd === 0);
  view = await caretView(box);
  assert.equal(view.scroll, 0, 'Home brings the start back');

  // Moving right within the shown part scrolls nothing; past its right edge, just enough.
  await page.keyboard.press('ArrowRight');
  await page.waitForFunction(() => document.getElementById('dbeEmails').selectionEnd === 1);
  assert.equal((await caretView(box)).scroll, 0);
  await page.keyboard.press('End');
  await page.waitForFunction((length) => document.getElementById('dbeEmails').selectionEnd === length, start.length + typed.length);
  const atEnd = await caretView(box);
  assert.ok(atEnd.scroll > 0 && inView(atEnd), JSON.stringify(atEnd));

  // A click in the shown part puts the caret there and leaves the box where it was.
  const size = await box.boundingBox();
  await box.click({ position: { x: size.width / 2, y: size.height / 2 } });
  await settled(page);
  assert.ok(await box.evaluate((node) => node.selectionEnd) < start.length + typed.length, 'the caret moved to the click');
  view = await caretView(box);
  assert.ok(inView(view), JSON.stringify(view));
  assert.ok(Math.abs(view.scroll - atEnd.scroll) <= 1, `the click scrolled the box: ${atEnd.scroll} → ${view.scroll}`);
  await shot('box-clicked');
});

test('a refused long address is shown whole in a message box that wraps it within the page', { skip }, async (t) => {
  const { page, box, shot } = await openEmailBox(t);
  const saved = storedAddresses();
  const address = `${'laboratorio.controle.qualidade.'.repeat(8).slice(0, 242)}unidade@`;
  assert.equal(address.length, 250);
  await box.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(address);
  await shows(page, address);
  await page.locator('[data-name=sbtConfirmar]').click();
  const message = page.locator('.message', { hasText: 'E-mail inválido' });
  await message.waitFor();
  await shot('box-long-refusal');

  const measure = () => message.evaluate((overlay) => {
    const window = overlay.firstElementChild.getBoundingClientRect();
    const text = overlay.querySelector('p');
    const lineHeight = parseFloat(getComputedStyle(text).lineHeight) || 13;
    return { left: window.left, right: window.right, top: window.top, bottom: window.bottom,
      width: innerWidth, height: innerHeight, lines: text.getBoundingClientRect().height / lineHeight,
      overflows: text.scrollWidth > text.clientWidth, shown: text.textContent };
  });
  const ok = message.locator('button', { hasText: 'OK' });
  const withinPage = (layout) => layout.left >= 0 && layout.right <= layout.width && layout.top >= 0 && layout.bottom <= layout.height;
  const layout = await measure();
  assert.ok(withinPage(layout), `the message box is within the page: ${JSON.stringify(layout)}`);
  assert.ok(layout.right - layout.left <= 600, `at a message box's width: ${JSON.stringify(layout)}`);
  assert.ok(!layout.overflows && layout.lines >= 3, `the text wraps: ${JSON.stringify(layout)}`);
  assert.ok(layout.shown.includes(address), 'the whole address is in the message');
  assert.ok(await ok.isVisible(), 'its button is in view');

  // In a narrow window the box narrows with it, and scrolls its text when it is taller than the page.
  await page.setViewportSize({ width: 320, height: 200 });
  const narrow = await measure();
  assert.ok(withinPage(narrow) && !narrow.overflows, `within a narrow page: ${JSON.stringify(narrow)}`);
  await ok.scrollIntoViewIfNeeded();
  await shot('box-long-refusal-narrow');
  await page.setViewportSize({ width: 1100, height: 760 });

  await ok.click();
  await settled(page);
  assert.equal(await page.locator('.message').count(), 0);
  assert.equal(storedAddresses(), saved, 'nothing was saved');
});

test('the page tells the model the rows of tabs it needs once, also while it rebuilds from the whole state', { skip }, async (t) => {
  const page = await browser.newPage({ viewport: { width: 1100, height: 760 } });
  t.after(() => page.close());
  const told = [];
  page.on('websocket', (socket) => socket.on('framesent', ({ payload }) => {
    const message = JSON.parse(payload);
    if (message.t === 'tabRows') told.push(message.rows);
  }));
  await openScreen(page);
  await page.waitForFunction(() => document.querySelector('.pages .tabs').getBoundingClientRect().height === 40);
  await settled(page);  // the model's answer, and whatever the page would say again meanwhile
  assert.deepEqual(told, [2], 'two rows, asked once');

  await page.reload();
  await page.locator('[data-name=medFilial]').waitFor();
  await settled(page);
  assert.deepEqual(told, [2], 'the model has them already');
});
