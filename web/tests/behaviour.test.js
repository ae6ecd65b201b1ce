// What a person does on the screen in headless Chromium, against a real zta-web, zta-server and
// database: answering the delete and close questions, turning pages with the mouse and the keys,
// two users saving at once, and what assistive technology finds on each page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { sharedBrowser, skip } from './suite.js';

const viewport = { width: 1100, height: 760 };
let demo;
let browser;

sharedBrowser((running) => ({ demo, browser } = running), { names: ['ana', 'bruno'] });

// Rows of a query on the database, each a list of its columns.
const rows = (sql) => execFileSync('sqlite3', ['-separator', '|', demo.database, sql], { encoding: 'utf8' })
  .split('\n').filter(Boolean).map((line) => line.split('|'));

async function until(condition, what) {
  for (let tries = 0; tries < 50; ++tries) {
    if (condition()) return;
    await new Promise((resolve) => { setTimeout(resolve, 100); });
  }
  assert.fail(`never happened: ${what}`);
}

// A new browser (a context of its own) signed in as `name`, with the screen drawn.
async function signedIn(t, name = demo.user) {
  const context = await browser.newContext({ viewport });
  t.after(() => context.close());
  const page = await context.newPage();
  await page.goto(demo.url);
  await page.fill('input[name=name]', name);
  await page.fill('input[name=token]', demo.tokens[name]);
  await page.click('button[type=submit]');
  await page.locator('[data-name=medFilial]').waitFor();
  return page;
}

const tab = (page, caption) => page.locator('.pages .tabs span', { hasText: caption }).first();
// Waits until the page shows the tab of that caption as the active one.
const shown = (page, caption, step = caption) => assert.doesNotReject(() => page.waitForFunction((text) =>
  document.querySelector('.pages .tabs span.active')?.textContent === text, caption, { timeout: 5000 }), step);
const question = (page) => page.locator('.message');

async function answer(page, text, button) {
  const box = question(page);
  await box.waitFor();
  assert.equal(await box.locator('p').textContent(), text);
  await box.locator(`button[data-button=${button}]`).click();
  await box.waitFor({ state: 'detached' });
}

// The element the browser's keys go to, and the one the model says has the focus.
const focus = (page) => page.evaluate(() => ({
  browser: document.activeElement?.id,
  model: document.querySelector('.focus')?.id,
}));

async function expectFocus(page, name, step) {
  await assert.doesNotReject(() => page.waitForFunction((id) =>
    document.activeElement?.id === id && document.querySelector('.focus')?.id === id, name, { timeout: 5000 }),
  `${step}: the focus is in ${name}`);
  assert.deepEqual(await focus(page), { browser: name, model: name }, step);
}

const authorisations = () => rows('SELECT CDGRUPOPER, IDAUTGRUPOP, CDSETOR FROM AUTGRUPOP ORDER BY 1, 3, 2');

// The grid's own shortcut asks its own question with OK and Cancel; the toolbar's button asks the
// screen's, with Sim and Não.
const deletions = [
  { how: 'Ctrl+Delete on the row', text: 'Excluir registro?', no: 'cancel', yes: 'ok',
    remove: (page) => page.keyboard.press('Control+Delete') },
  { how: "the toolbar's Excluir", text: 'Confirma a exclusão do registro?', no: 'no', yes: 'yes',
    remove: (page) => page.locator('[data-name=sbtExcluir]').click() },
];
for (const way of deletions) {
  test(`deleting an authorisation with ${way.how} asks first, and only yes deletes it`, { skip }, async (t) => {
    const page = await signedIn(t);
    await tab(page, 'Permissão por Grupo de Operadores').click();
    const grid = page.locator('[data-name=dbgPermissao]');
    await grid.waitFor({ state: 'visible' });
    const stored = authorisations();
    await grid.click({ position: { x: 60, y: 45 } });  // the second row, under the titles and the first
    await way.remove(page);
    await answer(page, way.text, way.no);
    await way.remove(page);
    // The worker applies input in order: once it asks again, the first answer has done its all.
    await question(page).waitFor();
    assert.deepEqual(authorisations(), stored);
    await answer(page, way.text, way.yes);
    const kept = stored.filter((_, index) => index !== 1);
    await until(() => authorisations().length === kept.length, 'the row deleted');
    assert.deepEqual(authorisations(), kept);
    assert.equal(await question(page).count(), 0);
  });
}

test('the tabs and Ctrl+Tab turn the pages, and the focus lands where the Qt window puts it', { skip }, async (t) => {
  const page = await signedIn(t);
  await page.locator('[data-name=sbtAlterar]').click();
  await expectFocus(page, 'dbeNrDiaMinQua', 'Alterar');

  await tab(page, 'Reanálise').click();
  await shown(page, 'Reanálise');
  await page.locator('[data-name=dbeEmails]').waitFor({ state: 'visible' });
  assert.equal(await page.locator('[data-name=dbeNrDiaMinQua]').isVisible(), false);
  const { browser: clicked, model } = await focus(page);
  assert.equal(clicked, model, 'a tab clicked leaves the keys where the model has the focus');
  await tab(page, 'Controle de Qualidade').click();
  await shown(page, 'Controle de Qualidade');

  const keys = [
    ['Control+Tab', 'Análise', 'dbcIdUtilCtrlAnalUni'],
    ['Control+PageDown', 'Reanálise'],
    ['Control+PageUp', 'Análise'],
    ['Control+Shift+Tab', 'Controle de Qualidade', 'dbeNrDiaMinQua'],
  ];
  for (const [key, caption, box] of keys) {
    await page.keyboard.press(key);
    await shown(page, caption, key);
    if (box) await expectFocus(page, box, key);
  }
  await page.keyboard.press('Control+A');
  await page.keyboard.type('43');
  await page.locator('[data-name=sbtConfirmar]').click();
  await until(() => rows("SELECT NRDIAMINQUA FROM CONTROLECQ WHERE CDFILIAL = '0001'")[0][0] === '43', 'the days saved');
});

// Closing with a change not saved, by the toolbar's button and by the window's own: Não keeps
// the screen and the change, Sim closes it and saves nothing.
const closings = [
  { how: "the toolbar's Fechar", close: (page) => page.locator('[data-name=sbtFechar]').click() },
  { how: "the window's close button", close: (page) => page.locator('.form > .caption > button.close').click() },
];
for (const way of closings) {
  test(`closing with an unsaved tick through ${way.how} asks, and only Sim discards it`, { skip }, async (t) => {
    const costSharing = () => rows("SELECT IDRATEIACUSTO FROM CONTROLECQ WHERE CDFILIAL = '0001'")[0][0];
    const stored = costSharing();
    const page = await signedIn(t);
    const box = page.locator('[data-name=dbcRateiaCusto]');
    const before = await box.getAttribute('data-checked');
    await box.click();
    await page.waitForFunction((was) => document.getElementById('dbcRateiaCusto').dataset.checked !== was, before);
    const ticked = await box.getAttribute('data-checked');

    await way.close(page);
    await answer(page, 'Existem alterações não gravadas. Deseja fechar e descartá-las?', 'no');
    await way.close(page);
    // The worker applies input in order: once it asks again, the first answer has done its all.
    await question(page).waitFor();
    assert.equal(await box.getAttribute('data-checked'), ticked, 'Não keeps the tick');
    assert.equal(await page.locator('[data-name=sbtConfirmar]').evaluate((node) => node.classList.contains('disabled')), false,
      'Não keeps the change to be saved');
    assert.equal(costSharing(), stored, 'Não saved nothing');
    await answer(page, 'Existem alterações não gravadas. Deseja fechar e descartá-las?', 'yes');
    await assert.doesNotReject(() => page.locator('#status', { hasText: 'A tela foi fechada' }).waitFor({ timeout: 5000 }));
    assert.equal(costSharing(), stored);
  });
}

test("two users at once each save a change, the audit trail names each for their own, and a clash is refused", { skip }, async (t) => {
  const boxes = { ana: 'dbeEmails', bruno: 'dbeEmailCopia' };
  const pages = {};
  for (const name of Object.keys(boxes)) pages[name] = await signedIn(t, name);
  const typed = {};
  for (const [name, box] of Object.entries(boxes)) {
    const page = pages[name];
    await tab(page, 'Reanálise').click();
    const edit = page.locator(`[data-name=${box}]`);
    await edit.waitFor({ state: 'visible' });
    await page.waitForFunction((id) => document.getElementById(id).value !== '', box);
    await edit.click();
    await page.keyboard.press('End');
    await page.keyboard.type(`.${name}`);
    await page.waitForFunction(([id, end]) => document.getElementById(id).value.endsWith(end), [box, `.${name}`]);
    typed[name] = await edit.inputValue();
  }
  for (const name of Object.keys(boxes)) await pages[name].locator('[data-name=sbtConfirmar]').click();
  const audit = () => rows("SELECT NMCAMPO, DSVALORNOVO, NMUSUARIO FROM AUDITORIA WHERE NMTABELA = 'CONTROLECQ' "
    + "AND DSCHAVE LIKE '%0001%' AND NMCAMPO IN ('DSEMAILAVISO', 'DSCCEMAILAVISO') ORDER BY NRAUDITORIA");
  await until(() => audit().length === 2, 'both saves audited');
  assert.deepEqual(audit(), [['DSEMAILAVISO', typed.ana, 'ana'], ['DSCCEMAILAVISO', typed.bruno, 'bruno']]);
  for (const name of Object.keys(boxes)) assert.equal(await question(pages[name]).count(), 0, `${name} was told nothing`);

  // Both change the same field from what they loaded: the second save is refused in plain words,
  // and the first one's value stays.
  const days = () => rows("SELECT CAST(NRDIASAVISO AS INTEGER) FROM CONTROLECQ WHERE CDFILIAL = '0001'")[0][0];
  const loaded = days();
  for (const [name, digit] of [['ana', '1'], ['bruno', '2']]) {
    const page = pages[name];
    await tab(page, 'Reanálise').click();  // a save ends on the analysis page
    await page.locator('[data-name=dbeDiasAviso]').click();
    await page.keyboard.press('End');
    await page.keyboard.type(digit);
    await page.waitForFunction((text) => document.getElementById('dbeDiasAviso').value === text, `${loaded}${digit}`);
    await page.locator('[data-name=sbtConfirmar]').click();
    if (name === 'ana') await until(() => days() === `${loaded}1`, "ana's days saved");
  }
  await question(pages.bruno).waitFor();
  if (process.env.ZTA_SCREENSHOT_DIR) await pages.bruno.screenshot({ path: `${process.env.ZTA_SCREENSHOT_DIR}/clash.png` });
  assert.match(await question(pages.bruno).locator('p').textContent(), /^Outro usuário alterou .*CDFILIAL=0001/);
  assert.equal(days(), `${loaded}1`);
});

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// What axe-core finds of impact serious or critical on the page as it is now, one line each. The
// page's policy runs no script it did not serve, so the checker comes through the devtools protocol.
async function seriousFindings(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
  const { violations } = await page.evaluate(() => window.axe.run({ resultTypes: ['violations'] }));
  return violations.filter((found) => ['serious', 'critical'].includes(found.impact))
    .flatMap((found) => found.nodes.map((node) => `${found.id} (${found.impact}) at ${node.target.join(' ')}: ${found.help}`));
}

test('assistive technology finds nothing serious on the sign-in page, the five pages and a question', { skip }, async (t) => {
  const login = await browser.newPage();
  t.after(() => login.close());
  await login.goto(demo.url);
  await login.locator('input[name=name]').waitFor();
  assert.deepEqual(await seriousFindings(login), [], 'the sign-in page');

  const page = await signedIn(t);
  // Each control as assistive technology names it: a box by the label on its line, or by its
  // group's caption; a caption-less button without a hint like a box; a check box by its caption.
  const named = [
    ['textbox', 'Filial', 'medFilial'],
    ['textbox', 'Disponibilidade da cobaia após a utilização (dias)', 'dbeNrDiaMinQua'],
    ['button', 'Químico Responsável', 'btnQuimico'],
    ['checkbox', 'Rateia custo da Análise', 'dbcRateiaCusto'],
    ['tab', 'Controle de Qualidade', undefined],
    ['heading', 'Parâmetros do Controle de Qualidade', undefined],
  ];
  for (const [role, name, id] of named) {
    const found = page.getByRole(role, { name, exact: true }).first();
    assert.equal(await found.count(), 1, `${role} "${name}"`);
    if (id) assert.equal(await found.getAttribute('id'), id, `${role} "${name}"`);
  }
  assert.equal(await page.getByRole('tab', { selected: true }).textContent(), 'Controle de Qualidade');
  const captions = await page.locator('.pages .tabs span').allTextContents();
  assert.equal(captions.length, 5);
  for (const caption of captions) {
    await tab(page, caption).click();
    await shown(page, caption);
    if (process.env.ZTA_SCREENSHOT_DIR) await page.screenshot({ path: `${process.env.ZTA_SCREENSHOT_DIR}/page-${captions.indexOf(caption)}.png` });
    assert.deepEqual(await seriousFindings(page), [], caption);
  }
  await tab(page, 'Análise').click();
  await shown(page, 'Análise');
  assert.equal(await page.getByRole('textbox', { name: 'Filial de Controle', exact: true }).first().getAttribute('id'), 'dbeFiliCtrl');
  await tab(page, captions[0]).click();
  await shown(page, captions[0]);
  await page.locator('[data-name=sbtAlterar]').click();
  await page.locator('[data-name=dbeNrDiaMinQua]').click();
  await expectFocus(page, 'dbeNrDiaMinQua', 'a click in the box');
  await page.keyboard.type('7');
  assert.deepEqual(await seriousFindings(page), [], 'editing');
  await page.locator('[data-name=sbtFechar]').click();
  await question(page).waitFor();
  if (process.env.ZTA_SCREENSHOT_DIR) await page.screenshot({ path: `${process.env.ZTA_SCREENSHOT_DIR}/question.png` });
  assert.equal(await page.getByRole('alertdialog', { name: 'Confirmação' }).count(), 1);
  assert.deepEqual(await seriousFindings(page), [], 'the close question');
});

test('a question holds the keyboard until answered: Tab stays in it, Escape answers Não, Enter the first button', { skip }, async (t) => {
  const storedDays = () => rows("SELECT NRDIAMINQUA FROM CONTROLECQ WHERE CDFILIAL = '0001'")[0][0];
  const stored = storedDays();
  const page = await signedIn(t);
  await page.locator('[data-name=sbtAlterar]').click();
  const days = page.locator('[data-name=dbeNrDiaMinQua]');
  await days.click();
  await page.keyboard.type('9');
  await page.waitForFunction(() => document.getElementById('dbeNrDiaMinQua').value.includes('9'));
  const typed = await days.inputValue();
  await page.locator('[data-name=sbtFechar]').click();
  await question(page).waitFor();
  for (let i = 0; i < 4; ++i) await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => Boolean(document.activeElement?.closest('.message'))), true, 'Tab stays in the question');
  await page.keyboard.type('5');
  assert.equal(await days.inputValue(), typed, 'a letter typed over the question goes nowhere');
  await page.keyboard.press('Escape');
  await question(page).waitFor({ state: 'detached' });
  await expectFocus(page, 'dbeNrDiaMinQua', 'the question answered');
  // The edit goes on where it was: the Escape that answered is not the box's too.
  await page.keyboard.type('1');
  await assert.doesNotReject(() => page.waitForFunction((text) => document.getElementById('dbeNrDiaMinQua').value === text,
    `${typed}1`, { timeout: 5000 }));

  await page.locator('[data-name=sbtFechar]').click();
  await question(page).waitFor();
  await page.keyboard.press('Enter');
  await assert.doesNotReject(() => page.locator('#status', { hasText: 'A tela foi fechada' }).waitFor({ timeout: 5000 }));
  assert.equal(storedDays(), stored);
});
