// The file dialog over the host's report directory: the folder's entries (folders first, then the
// files the chosen filter lets through), a name box and Open. Entering a folder, going up and
// opening a file are all answers with a name, which the worker resolves and may refuse, asking
// again with its note: the page names, the worker decides what a name reaches.
import { labelled, node, openFrame } from './frame.js';

// "*.qr2" as a test of a name, letter case ignored.
const globTest = (pattern) => new RegExp(`^${pattern.replace(/[.+^${}()|[\]\\]/g, '\\$&')
  .replace(/\*/g, '.*').replace(/\?/g, '.')}$`, 'i');

function typeOf(entry, types) {
  if (entry.folder) return types.folder;
  const dot = entry.name.lastIndexOf('.');
  return dot > 0 && dot < entry.name.length - 1 ? types.fileOf.replace('%s', entry.name.slice(dot + 1).toUpperCase()) : types.file;
}

export function showOpen(op, reply) {
  const cancel = () => { frame.close(); reply({ button: 'cancel' }); };
  const open = (name) => { frame.close(); reply({ button: 'open', name }); };
  const frame = openFrame({ title: op.title, kind: 'open', cancel });

  const folder = node('p', 'where', op.folder);
  const table = node('table', 'entries');
  const body = table.createTBody();
  const name = node('input', 'name');
  name.spellcheck = false;
  name.value = op.name;
  const filter = node('select', 'filter');
  op.filters.forEach((choice, index) => filter.append(Object.assign(node('option', '', choice.label), { value: index })));
  filter.hidden = op.filters.length === 0;

  function line(entry, shownName = entry.name) {
    const row = node('tr', entry.folder ? 'folder' : 'file');
    row.dataset.name = entry.name;
    row.append(node('td', '', shownName), node('td', '', typeOf(entry, op.types)));
    row.addEventListener('click', () => {
      body.querySelectorAll('tr.chosen').forEach((chosen) => chosen.classList.remove('chosen'));
      row.classList.add('chosen');
      if (!entry.folder) name.value = entry.name;
    });
    row.addEventListener('dblclick', () => open(entry.name));
    return row;
  }
  function list() {
    const tests = (op.filters[filter.value]?.patterns ?? ['*']).map(globTest);
    const rows = op.up ? [line({ name: '..', folder: true })] : [];
    for (const entry of op.entries) {
      if (entry.folder || tests.some((test) => test.test(entry.name))) rows.push(line(entry));
    }
    body.replaceChildren(...rows);
  }
  filter.addEventListener('change', list);
  name.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    open(name.value);
  });
  list();

  const entries = node('div', 'list');
  entries.append(table);
  const fields = node('div', 'fields');
  fields.append(labelled('Nome do arquivo:', name), name, labelled('Tipo:', filter), filter);
  const more = node('p', 'more', op.more);
  more.hidden = !op.more;
  frame.body.append(folder, entries, more, fields, node('p', 'note', op.note));
  frame.button(op.open, () => open(name.value), 'open');
  frame.button(op.cancel, cancel, 'cancel');
  name.focus();
}
