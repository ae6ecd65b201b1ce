// The screen in headless Chromium against a real zta-web, zta-server and database: a person signs
// in, mends one letter of a text box and saves; the database keeps what the box shows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { startDemo } from './processes.js';
import { programs, sharedBrowser, skip } from './suite.js';

let demo;
let browser;

sharedBrowser((running) => ({ demo, browser } = running), {});

const stored = (field, branch) =>
  execFileSync('sqlite3', [demo.database, `SELECT ${field} FROM CONTROLECQ WHERE CDFILIAL = '${branch}'`],
    { encoding: 'utf8' }).trim();

async function signIn(page, token, name = demo.user) {
  await page.goto(demo.url);
  await page.fill('input[name=name]', name);
  await page.fill('input[name=token]', token);
  await page.click('button[type=submit]');
}

// The box's character position under the pointer is the browser's to find: the click lands on it.
async function clickBefore(box, chars) {
  const point = await box.evaluate((node, at) => {
    const probe = document.createElement('span');
    probe.style.font = getComputedStyle(node).font;
    probe.style.position = 'absolute';
    probe.style.whiteSpace = 'pre';
    probe.textContent = [...node.value].slice(0, at).join('');
    document.body.append(probe);
    const width = probe.getBoundingClientRect().width;
    probe.remove();
    const style = getComputedStyle(node);
    return { x: width + parseFloat(style.paddingLeft) + parseFloat(style.borderLeftWidth), y: node.clientHeight / 2 };
  }, chars);
  await box.click({ position: point });
}

test('a letter mended in the e-mail box on the reanalysis page is saved as shown', { skip }, async () => {
  const page = await browser.newPage({ viewport: { width: 1100, height: 760 } });
  await signIn(page, demo.token);
  const branch = page.locator('[data-name=medFilial]');
  await branch.waitFor();
  await branch.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('2');
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => !['', 'Matriz - São Paulo'].includes(document.getElementById('edtFilial').value));
  await page.locator('.pages .tabs span', { hasText: 'Reanálise' }).click();

  const emails = page.locator('[data-name=dbeEmails]');
  await assert.doesNotReject(() => emails.waitFor({ state: 'visible' }));
  await page.waitForFunction(() => document.getElementById('dbeEmails').value !== '');
  assert.equal(await emails.inputValue(), 'laboratorio.campinas@exemplo.com.br');
  await clickBefore(emails, 12);  // before "campinas"
  await page.keyboard.press('Shift+ArrowRight');
  await page.keyboard.type('C');
  await page.keyboard.press('End');
  await page.keyboard.press('Control+ArrowLeft');  // before "br"
  await page.keyboard.press('Backspace');
  await page.keyboard.type('-');
  await page.waitForFunction(() => document.getElementById('dbeEmails').value === 'laboratorio.Campinas@exemplo.com-br');
  if (process.env.ZTA_SCREENSHOT_DIR) await page.screenshot({ path: `${process.env.ZTA_SCREENSHOT_DIR}/mended.png` });

  await page.locator('[data-name=sbtConfirmar]').click();
  await assert.doesNotReject(async () => {
    for (let tries = 0; tries < 50 && stored('DSEMAILAVISO', '0002') !== 'laboratorio.Campinas@exemplo.com-br'; ++tries)
      await page.waitForTimeout(100);
  });
  assert.equal(stored('DSEMAILAVISO', '0002'), 'laboratorio.Campinas@exemplo.com-br');
  assert.equal(await emails.inputValue(), 'laboratorio.Campinas@exemplo.com-br');
  await page.close();
});

test('the page draws font weights, the active tab and the toolbar pictures as the model has them', { skip }, async () => {
  const page = await browser.newPage({ viewport: { width: 1100, height: 760 } });
  await signIn(page, demo.token);
  await page.locator('[data-name=medFilial]').waitFor();
  const weight = (name) => page.locator(`[data-name=${name}]`).evaluate((node) => getComputedStyle(node).fontWeight);
  // The form's font is bold; a box with a regular font of its own must not take the form's weight.
  assert.equal(await weight('medFilial'), '400');
  assert.equal(await weight('lblFilial'), '700');
  // The branch box has the info background the model gives it, as in the Qt window.
  const background = (name) => page.locator(`[data-name=${name}]`).evaluate((node) => getComputedStyle(node).backgroundColor);
  assert.equal(await background('medFilial'), 'rgb(255, 255, 225)');

  await page.locator('.pages .tabs span', { hasText: 'Reanálise' }).click();
  await page.locator('[data-name=dbeEmails]').waitFor({ state: 'visible' });
  const active = page.locator('.pages .tabs span.active');
  assert.deepEqual(await active.allTextContents(), ['Reanálise']);
  // Marked by more than a shade of its ground: its top edge stands out from the other tabs'.
  const edge = (tab) => tab.evaluate((node) => getComputedStyle(node).borderTopColor);
  assert.notEqual(await edge(active), await edge(page.locator('.pages .tabs span', { hasText: 'Análise' }).first()));

  for (const name of ['sbtConfirmar', 'sbtImprimir', 'btnEnviaEmail']) {
    const picture = page.locator(`[data-name=${name}] > img`);
    await picture.waitFor();
    assert.ok(await picture.evaluate((img) => img.decode().then(() => img.naturalWidth > 0, () => false)), `${name} shows its picture`);
  }
  // Nothing is being edited: Confirmar is disabled and its picture greyed; Fechar is not.
  const greyed = (name) => page.locator(`[data-name=${name}] > img`).evaluate((img) => getComputedStyle(img).filter.includes('grayscale'));
  assert.deepEqual([await greyed('sbtConfirmar'), await greyed('sbtFechar')], [true, false]);
  await page.close();
});

// Another user's name with the right token, and a token one character off (never the right one
// by chance, whatever its last character is).
const refusals = [
  ['a token one character off', () => [demo.user, `${demo.token.slice(0, -1)}${demo.token.endsWith('0') ? '1' : '0'}`]],
  ["the token under another user's name", () => ['bruno', demo.token]],
];
for (const [what, credentials] of refusals) {
  test(`a sign-in with ${what} is refused and opens no screen`, { skip }, async (t) => {
    const page = await browser.newPage();
    t.after(() => page.close());
    const [name, token] = credentials();
    await signIn(page, token, name);
    await page.waitForURL(/login\.html\?refused=1/);
    await assert.doesNotReject(() => page.locator('#refused').waitFor({ state: 'visible', timeout: 5000 }));
    const socket = await page.evaluate(() => new Promise((resolve) => {
      const ws = new WebSocket(`ws://${location.host}/ws`);
      ws.onopen = () => resolve('open');
      ws.onerror = () => resolve('refused');
    }));
    assert.equal(socket, 'refused');
    await page.goto(demo.url);
    assert.match(page.url(), /login\.html/);
  });
}

test('an authorisation typed into the grid with the keyboard is saved', { skip }, async () => {
  const page = await browser.newPage({ viewport: { width: 1100, height: 760 } });
  await signIn(page, demo.token);
  await page.locator('[data-name=medFilial]').waitFor();
  await page.locator('.pages .tabs span', { hasText: 'Permissão por Grupo de Operadores' }).click();
  await page.locator('[data-name=sbtIncluir]').click();
  // Codes typed into the cells are checked as each cell is left; "c" is the letter of the type
  // "Conclusão de Análise".
  await page.keyboard.type('05');
  await page.keyboard.press('Tab');
  await page.keyboard.type('0003');
  await page.keyboard.press('Tab');
  await page.keyboard.type('c');
  if (process.env.ZTA_SCREENSHOT_DIR) await page.screenshot({ path: `${process.env.ZTA_SCREENSHOT_DIR}/grid.png` });
  await page.locator('[data-name=sbtConfirmar]').click();
  const count = () => stored("COUNT(*) FROM AUTGRUPOP WHERE CDGRUPOPER = '05' AND CDSETOR = '0003' AND IDAUTGRUPOP = 'CANA' --", '');
  for (let tries = 0; tries < 50 && count() !== '1'; ++tries) await page.waitForTimeout(100);
  if (process.env.ZTA_SCREENSHOT_DIR) await page.screenshot({ path: `${process.env.ZTA_SCREENSHOT_DIR}/grid-saved.png` });
  assert.equal(await page.locator('.message').count(), 0, await page.locator('.message').allTextContents());
  assert.equal(count(), '1');
  await page.close();
});

test("a user's screens are capped, and the one over the cap is told why", { skip }, async (t) => {
  const context = await browser.newContext();
  t.after(() => context.close());
  const pages = [];
  for (let i = 0; i <= demo.maxWorkersPerUser; ++i) {
    const page = await context.newPage();
    if (i === 0) await signIn(page, demo.token);
    else await page.goto(demo.url);
    pages.push(page);
  }
  for (const page of pages.slice(0, -1)) await page.locator('[data-name=medFilial]').waitFor();
  const over = pages.at(-1);
  await over.locator('#status', { hasText: 'máximo de telas abertas' }).waitFor();
  assert.equal(await over.locator('[data-name]').count(), 0);
  // A screen closed makes room for another, once zta-web has seen its socket close (the page's
  // close does not wait for that).
  await pages[0].close();
  const opened = async () => {
    for (let tries = 0; tries < 20; ++tries) {
      await over.reload();
      const shown = await Promise.race([
        over.locator('[data-name=medFilial]').waitFor({ timeout: 10000 }).then(() => true, () => false),
        over.locator('#status', { hasText: 'máximo de telas abertas' }).waitFor({ timeout: 10000 }).then(() => false, () => false),
      ]);
      if (shown) return;
    }
    throw new Error('no room after a screen was closed');
  };
  await assert.doesNotReject(opened);
});

// The e-mail box of the reanalysis page, with the caret at its end, and the text it holds.
async function emailBoxAtEnd(page) {
  await page.locator('[data-name=medFilial]').waitFor();
  await page.locator('.pages .tabs span', { hasText: 'Reanálise' }).click();
  const emails = page.locator('[data-name=dbeEmails]');
  await emails.waitFor({ state: 'visible' });
  await page.waitForFunction(() => document.getElementById('dbeEmails').value !== '');
  await emails.click();
  await page.keyboard.press('End');
  return { emails, before: await emails.inputValue() };
}

async function saveAndReadBack(page, branch, expected) {
  await page.locator('[data-name=sbtConfirmar]').click();
  for (let tries = 0; tries < 50 && stored('DSEMAILAVISO', branch) !== expected; ++tries) await page.waitForTimeout(100);
  return stored('DSEMAILAVISO', branch);
}

test('what is typed while the connection is down is applied once, in order, and saved', { skip }, async (t) => {
  const context = await browser.newContext({ viewport: { width: 1100, height: 760 } });
  t.after(() => context.close());
  const page = await context.newPage();
  await signIn(page, demo.token);
  const { emails, before } = await emailBoxAtEnd(page);
  // Letters the worker applies while their acknowledgement is lost with the socket: the page
  // sends them again once it is back, and the worker must not apply them twice.
  await page.evaluate(() => {
    const box = document.getElementById('dbeEmails');
    for (const data of ['.', 'a', 'b'])
      box.dispatchEvent(new InputEvent('beforeinput', { inputType: 'insertText', data, bubbles: true, cancelable: true }));
    dispatchEvent(new Event('offline'));
  });
  await context.setOffline(true);
  await page.locator('#status', { hasText: 'Sem conexão' }).waitFor();
  await page.keyboard.type('cd');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('ef');
  if (process.env.ZTA_SCREENSHOT_DIR) await page.screenshot({ path: `${process.env.ZTA_SCREENSHOT_DIR}/offline.png` });
  await context.setOffline(false);
  const expected = `${before}.abcef`;
  await assert.doesNotReject(() => page.waitForFunction((text) => document.getElementById('dbeEmails').value === text,
    expected, { timeout: 10000 }));
  if (process.env.ZTA_SCREENSHOT_DIR) await page.screenshot({ path: `${process.env.ZTA_SCREENSHOT_DIR}/reconnected.png` });
  assert.equal(await saveAndReadBack(page, '0001', expected), expected);
  assert.equal(await emails.inputValue(), expected);
});

test('a reload in the middle of an edit brings the page back with the edit', { skip }, async (t) => {
  const context = await browser.newContext({ viewport: { width: 1100, height: 760 } });
  t.after(() => context.close());
  const page = await context.newPage();
  await signIn(page, demo.token);
  const { before } = await emailBoxAtEnd(page);
  await page.keyboard.type('-xy');
  await page.keyboard.press('ArrowLeft');
  await page.waitForFunction((text) => document.getElementById('dbeEmails').value === text, `${before}-xy`);
  await page.reload();
  // The same page, the same text and caret: the next letter goes between the two.
  await page.locator('[data-name=dbeEmails]').waitFor({ state: 'visible' });
  await page.keyboard.type('z');
  const expected = `${before}-xzy`;
  await assert.doesNotReject(() => page.waitForFunction((text) => document.getElementById('dbeEmails').value === text,
    expected, { timeout: 10000 }));
  if (process.env.ZTA_SCREENSHOT_DIR) await page.screenshot({ path: `${process.env.ZTA_SCREENSHOT_DIR}/reloaded.png` });
  assert.equal(await saveAndReadBack(page, '0001', expected), expected);
  // Another tab is a screen of its own.
  const other = await context.newPage();
  await other.goto(demo.url);
  await other.locator('[data-name=medFilial]').waitFor();
  assert.notEqual(await other.locator('.pages .tabs span.active').textContent(), 'Reanálise');
});

test('a tab that comes back after the grace time is told the session ended, and can start anew', { skip }, async (t) => {
  const brief = await startDemo(programs, { reconnectGrace: 1 });
  const context = await browser.newContext({ viewport: { width: 1100, height: 760 } });
  t.after(async () => {
    await context.close();
    brief.stop();
  });
  const page = await context.newPage();
  await page.goto(brief.url);
  await page.fill('input[name=name]', brief.user);
  await page.fill('input[name=token]', brief.token);
  await page.click('button[type=submit]');
  await page.locator('[data-name=medFilial]').waitFor();
  const worker = brief.newestWorker();
  await context.setOffline(true);
  // Past the grace time of one second after zta-web saw the socket go: its worker has ended.
  const running = () => { try { process.kill(worker, 0); return true; } catch { return false; } };
  for (let waited = 0; running() && waited < 60000; waited += 100) await page.waitForTimeout(100);
  assert.equal(running(), false, 'the screen ended within a minute of the socket going');
  await context.setOffline(false);
  await assert.doesNotReject(() => page.locator('#status', { hasText: 'A sessão terminou' }).waitFor({ timeout: 10000 }));
  if (process.env.ZTA_SCREENSHOT_DIR) await page.screenshot({ path: `${process.env.ZTA_SCREENSHOT_DIR}/ended.png` });
  await page.locator('#status button', { hasText: 'Começar de novo' }).click();
  await assert.doesNotReject(() => page.locator('[data-name=medFilial]').waitFor({ timeout: 10000 }));
});

test('a question open at a reload is asked again, and its answer taken', { skip }, async (t) => {
  const context = await browser.newContext({ viewport: { width: 1100, height: 760 } });
  t.after(() => context.close());
  const page = await context.newPage();
  await signIn(page, demo.token);
  const { emails, before } = await emailBoxAtEnd(page);
  await page.keyboard.type('!');
  await page.waitForFunction((text) => document.getElementById('dbeEmails').value === text, `${before}!`);
  await page.locator('[data-name=sbtFechar]').click();
  await page.locator('.message', { hasText: 'Deseja fechar' }).waitFor();
  await page.reload();
  const question = page.locator('.message', { hasText: 'Deseja fechar' });
  await assert.doesNotReject(() => question.waitFor({ timeout: 10000 }));
  if (process.env.ZTA_SCREENSHOT_DIR) await page.screenshot({ path: `${process.env.ZTA_SCREENSHOT_DIR}/question-again.png` });
  await question.locator('button[data-button=no]').click();
  await emails.click();
  await page.keyboard.press('End');
  await page.keyboard.type('?');
  await assert.doesNotReject(() => page.waitForFunction((text) => document.getElementById('dbeEmails').value === text,
    `${before}!?`, { timeout: 10000 }));
  assert.equal(await page.locator('.message').count(), 0);
});

test('a worker that dies ends its own tab plainly and no other', { skip }, async (t) => {
  const context = await browser.newContext({ viewport: { width: 1100, height: 760 } });
  t.after(() => context.close());
  const first = await context.newPage();
  await signIn(first, demo.token);
  await first.locator('[data-name=medFilial]').waitFor();
  const second = await context.newPage();
  await second.goto(demo.url);
  await second.locator('[data-name=medFilial]').waitFor();
  process.kill(demo.newestWorker(), 'SIGKILL');
  await assert.doesNotReject(() => second.locator('#status', { hasText: 'A sessão terminou' }).waitFor({ timeout: 10000 }));
  const { before } = await emailBoxAtEnd(first);
  await first.keyboard.type('#');
  await assert.doesNotReject(() => first.waitForFunction((text) => document.getElementById('dbeEmails').value === text,
    `${before}#`, { timeout: 10000 }));
  await second.locator('#status button', { hasText: 'Começar de novo' }).click();
  await assert.doesNotReject(() => second.locator('[data-name=medFilial]').waitFor({ timeout: 10000 }));
});
