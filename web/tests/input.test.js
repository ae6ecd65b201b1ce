// The browser's editing aids on the screen, in headless Chromium against a real zta-web,
// zta-server and database: the clipboard between the screen and the system, an input method's
// composition, the grid's pick list and a column resized by its title's border, and the keys
// that change pages where the browser keeps Ctrl+Tab.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { sharedBrowser, skip } from './suite.js';

let demo;
let browser;

sharedBrowser((running) => ({ demo, browser } = running), {});

const sql = (query) => execFileSync('sqlite3', [demo.database, query], { encoding: 'utf8' }).trim();
async function until(what, read, expected) {
  for (let tries = 0; tries < 50 && read() !== expected; ++tries) await new Promise((done) => setTimeout(done, 100));
  assert.equal(read(), expected, what);
}

// A signed-in screen in a browser context of its own that may use the system clipboard.
async function openScreen(t) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 760 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: demo.url });
  t.after(() => context.close());
  const page = await context.newPage();
  await page.goto(demo.url);
  await page.fill('input[name=name]', demo.user);
  await page.fill('input[name=token]', demo.token);
  await page.click('button[type=submit]');
  await page.locator('[data-name=medFilial]').waitFor();
  const shot = (name) => process.env.ZTA_SCREENSHOT_DIR && page.screenshot({ path: `${process.env.ZTA_SCREENSHOT_DIR}/${name}.png` });
  return { page, shot };
}

const choosePage = (page, caption) => page.locator('.pages .tabs span', { hasText: caption }).click();
// What the system clipboard holds, once the page has written it.
const clipboardHolds = (page, text) => page.waitForFunction(async (expected) => await navigator.clipboard.readText() === expected, text);
// The e-mail box on "Reanálise", once it shows the stored address, and that address.
async function emailBox(page) {
  await choosePage(page, 'Reanálise');
  const emails = page.locator('[data-name=dbeEmails]');
  await emails.waitFor({ state: 'visible' });
  await page.waitForFunction(() => document.getElementById('dbeEmails').value !== '');
  return { emails, before: await emails.inputValue() };
}
const cellBox = (page) => page.locator('[data-name=dbgPermissao] .cellbox');

// A new authorisation row in the grid, with its group and sector typed, at its type's cell.
async function newAuthorisation(page) {
  await choosePage(page, 'Permissão por Grupo de Operadores');
  await page.locator('[data-name=sbtIncluir]').click();
  await page.keyboard.type('05');
  await page.keyboard.press('Tab');
  await page.keyboard.type('0003');
  await page.keyboard.press('Tab');
  await page.locator('[data-name=dbgPermissao] .cellbutton.pick').waitFor();
}

test('text pasted from another program into the e-mail box is saved; text copied or cut in the screen reaches the system', { skip }, async (t) => {
  const { page, shot } = await openScreen(t);
  const { emails, before } = await emailBox(page);

  // Copied in the screen: the model's selection is on the system clipboard.
  await emails.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Control+C');
  await clipboardHolds(page, before);
  // The model's own copy comes back a moment later: let it land before another program writes.
  await page.waitForFunction(() => JSON.parse(sessionStorage.getItem('zta.pending') ?? '[]').length === 0);

  // Pasted from elsewhere over a selection, once, with the box's caret after it.
  await page.evaluate(() => navigator.clipboard.writeText('analises@exemplo.com.br'));
  await page.keyboard.press('End');
  await page.keyboard.press('Shift+Home');
  await page.keyboard.press('Control+V');
  await page.waitForFunction(() => document.getElementById('dbeEmails').value === 'analises@exemplo.com.br');

  // Cut in the screen: the model deletes what the system clipboard got, and a paste brings it back
  // with the caret after it.
  for (let step = 0; step < 3; ++step) await page.keyboard.press('Shift+ArrowLeft');
  await page.keyboard.press('Control+X');
  await page.waitForFunction(() => document.getElementById('dbeEmails').value === 'analises@exemplo.com');
  await clipboardHolds(page, '.br');
  await page.keyboard.press('Shift+Insert');  // the other paste key, as in the Qt window
  await page.keyboard.type('!');
  await page.waitForFunction(() => document.getElementById('dbeEmails').value === 'analises@exemplo.com.br!');
  await page.keyboard.press('Backspace');
  await page.waitForFunction(() => document.getElementById('dbeEmails').value === 'analises@exemplo.com.br');
  await shot('pasted');

  await page.locator('[data-name=sbtConfirmar]').click();
  await until('the pasted e-mail is stored', () => sql("SELECT DSEMAILAVISO FROM CONTROLECQ WHERE CDFILIAL = '0001'"),
    'analises@exemplo.com.br');
});

test("an input method's composition is applied once, as committed, in a text box and in the grid's box, which cuts too", { skip }, async (t) => {
  const { page, shot } = await openScreen(t);
  const cdp = await page.context().newCDPSession(page);
  const compose = async (steps, committed) => {
    for (const text of steps) await cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
    await cdp.send('Input.insertText', { text: committed });
  };
  await choosePage(page, 'Permissão por Grupo de Operadores');
  await page.locator('[data-name=sbtIncluir]').click();
  // The input method composes where the browser's focus is: in the grid's box once the grid has the model's.
  await page.waitForFunction(() => document.activeElement?.matches('[data-name=dbgPermissao] .cellbox'));
  await compose(['0', '05'], '05');
  await page.waitForFunction(() => document.querySelector('[data-name=dbgPermissao] .cellbox.open')?.value === '05');
  await shot('composed');
  await page.waitForTimeout(300);
  assert.equal(await cellBox(page).inputValue(), '05');
  // The grid's box is a box for the clipboard too: Shift+Delete cuts, as in the Qt window.
  await page.keyboard.press('Shift+Home');
  await page.keyboard.press('Shift+Delete');
  await page.waitForFunction(() => document.querySelector('[data-name=dbgPermissao] .cellbox.open')?.value === '');
  await clipboardHolds(page, '05');
  await page.keyboard.press('Escape');  // the new row is given up: the page may change
  const { emails, before } = await emailBox(page);
  await emails.click();
  await page.keyboard.press('End');
  await compose(['s', 'sa', 'さ'], 'さ');
  await page.keyboard.type('1');
  await page.waitForFunction((text) => document.getElementById('dbeEmails').value === text, `${before}さ1`);
  await page.waitForTimeout(300);  // nothing else comes: no letter of the composition is applied later
  assert.equal(await emails.inputValue(), `${before}さ1`);
});

test('a pick list entry chosen in the grid with the mouse, then with the keys, is saved', { skip }, async (t) => {
  const { page, shot } = await openScreen(t);
  await newAuthorisation(page);
  await page.locator('[data-name=dbgPermissao] .cellbutton.pick').click();
  const list = page.locator('.picklist');
  await list.waitFor();
  const entries = await list.locator('[role=option]').allTextContents();
  assert.ok(entries.length >= 3, entries.join(' | '));
  await list.locator('[role=option]', { hasText: entries[2] }).click();
  await page.waitForFunction((text) => document.querySelector('[data-name=dbgPermissao] .cellbox.open')?.value === text, entries[2]);
  assert.equal(await list.count(), 0);

  await page.mouse.move(0, 0);  // an entry under the pointer would be marked
  await page.keyboard.press('Alt+ArrowDown');
  await list.waitFor();
  await shot('picklist');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await page.waitForFunction((text) => document.querySelector('[data-name=dbgPermissao] .cellbox.open')?.value === text, entries[1]);
  await page.locator('[data-name=sbtConfirmar]').click();
  await until('the chosen type is stored',
    () => sql("SELECT IDAUTGRUPOP FROM AUTGRUPOP WHERE CDGRUPOPER = '05' AND CDSETOR = '0003'"), 'ALTC');
});

test("a title's border dragged resizes its column as the grid says, the current cell with it", { skip }, async (t) => {
  const { page, shot } = await openScreen(t);
  await choosePage(page, 'Permissão por Grupo de Operadores');
  const grid = page.locator('[data-name=dbgPermissao]');
  await grid.waitFor({ state: 'visible' });
  const box = cellBox(page);
  const place = () => box.evaluate((node) => [parseInt(node.style.left, 10), parseInt(node.style.width, 10)]);
  await page.waitForFunction(() => parseInt(document.querySelector('[data-name=dbgPermissao] .cellbox').style.width, 10) > 0);
  // The current cell is the first row's first one: its right edge is the first title's border.
  const [left, width] = await place();
  const at = await grid.boundingBox();
  const border = { x: at.x + left + width, y: at.y + 8 };
  await page.mouse.move(border.x, border.y);
  assert.equal(await grid.locator('canvas').evaluate((node) => node.style.cursor), 'col-resize');
  await page.mouse.down();
  await page.mouse.move(border.x + 30, border.y, { steps: 3 });
  await page.mouse.move(border.x + 60, border.y + 40, { steps: 3 });
  await page.mouse.up();
  await page.waitForFunction((wider) => parseInt(document.querySelector('[data-name=dbgPermissao] .cellbox').style.width, 10) === wider,
    width + 60);
  assert.deepEqual(await place(), [left, width + 60]);
  await shot('resized');
});

test('Alt+PageDown and Alt+PageUp change pages, and the tabs lie in the rows the page control allows', { skip }, async (t) => {
  const { page } = await openScreen(t);
  const tabs = () => page.evaluate(() => [...document.querySelectorAll('.pages .tabs span')].map((tab) => ({
    text: tab.textContent, active: tab.classList.contains('active'), top: tab.offsetTop, right: tab.offsetLeft + tab.offsetWidth,
  })));
  const strip = await page.locator('.pages .tabs').evaluate((node) => ({ width: node.offsetWidth, height: node.offsetHeight }));
  const first = await tabs();
  assert.equal(strip.height, 40, 'the captions need two rows');
  for (const tab of first) assert.ok(tab.right <= strip.width, `${tab.text} lies inside the strip`);
  assert.equal(first.find((tab) => tab.active).top, 20, 'the active row lies next to the sheets');
  const sheetTop = await page.locator('.sheet:visible').evaluate((node) => node.offsetTop);
  assert.ok(sheetTop >= 40, `the sheet (at ${sheetTop}) lies below both rows`);

  await page.locator('[data-name=medFilial]').click();
  for (let step = 0; step < first.length - 1; ++step) await page.keyboard.press('Alt+PageDown');
  await page.waitForFunction((text) => document.querySelector('.pages .tabs span.active')?.textContent === text, first.at(-1).text);
  const last = (await tabs()).find((tab) => tab.active);
  assert.equal(last.top, 20, 'the active row moved next to the sheets');
  await page.keyboard.press('Alt+PageUp');
  await page.waitForFunction((text) => document.querySelector('.pages .tabs span.active')?.textContent === text, first.at(-2).text);
});

test('offline, what is typed waits at the foot of the page, not in the box, and is applied once when back', { skip }, async (t) => {
  const { page } = await openScreen(t);
  const { emails, before } = await emailBox(page);
  await emails.click();
  await page.keyboard.press('End');
  await page.context().setOffline(true);
  await page.locator('#status', { hasText: 'Sem conexão' }).waitFor();
  await page.keyboard.type('xy');
  await page.locator('#status', { hasText: '“xy”' }).waitFor();
  assert.equal(await emails.inputValue(), before);
  await page.context().setOffline(false);
  await page.waitForFunction((text) => document.getElementById('dbeEmails').value === text, `${before}xy`);
  await page.waitForFunction(() => document.getElementById('status').textContent === '');
  await page.waitForTimeout(300);
  assert.equal(await emails.inputValue(), `${before}xy`);
});
