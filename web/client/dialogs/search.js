// The search window: the rows the worker sent, in columns titled by their fields' labels; the box
// above filters them as it is typed (a row stays when one of its cells holds the text, letter case
// ignored), Up and Down in it move the choice among the rows shown, Enter or a double click picks
// the chosen row and Escape cancels. The answer names the row (from 1) of the worker's dataset.
// The worker asks the same question again after a reload of the tab, so the typed text and the
// choice are kept in the tab's storage until the window is answered, and the window comes back
// as it was left.
import { labelled, node, openFrame } from './frame.js';

const folded = (text) => text.toLocaleLowerCase('pt-BR');
const key = 'zta.search';

export function showSearch(op, reply) {
  const question = JSON.stringify([op.title, op.row, op.rows.length, op.columns]);
  const kept = JSON.parse(sessionStorage.getItem(key) ?? 'null');
  const left = kept?.question === question ? kept : { filter: '', chosen: op.row };
  let chosen = left.chosen > 0 && left.chosen <= op.rows.length ? left.chosen : 0;
  const keep = () => sessionStorage.setItem(key, JSON.stringify({ question, filter: filter.value, chosen }));
  const answer = (message) => { sessionStorage.removeItem(key); frame.close(); reply(message); };
  const pick = () => { if (chosen) answer({ button: 'ok', row: chosen }); };
  const cancel = () => answer({ button: 'cancel' });
  const frame = openFrame({ title: op.title, kind: 'search', cancel });

  const filter = node('input', 'filter');
  filter.spellcheck = false;
  filter.value = left.filter;
  const table = node('table', 'rows');
  const head = node('tr');
  for (const column of op.columns) {
    const title = node('th', '', column.title);
    title.style.minWidth = `${Math.max(column.width, 4)}ch`;
    head.append(title);
  }
  table.createTHead().append(head);
  const body = table.createTBody();
  const lines = op.rows.map((cells, index) => {
    const line = node('tr');
    line.dataset.row = index + 1;
    for (const cell of cells) line.append(node('td', '', cell));
    line.addEventListener('click', () => choose(index + 1));
    line.addEventListener('dblclick', () => { choose(index + 1); pick(); });
    body.append(line);
    return { line, text: cells.map(folded) };
  });
  const list = node('div', 'list');
  list.append(table);
  frame.body.append(labelled(op.prompt, filter), filter, list);
  const ok = frame.button('OK', pick, 'ok');
  frame.button(op.cancel, cancel, 'cancel');

  const shown = (row) => row > 0 && !lines[row - 1].line.hidden;
  function choose(row) {
    chosen = row;
    lines.forEach(({ line }, index) => line.classList.toggle('chosen', index + 1 === row));
    ok.disabled = !chosen;
    if (chosen) lines[chosen - 1].line.scrollIntoView({ block: 'nearest' });
    keep();
  }
  function applyFilter() {
    const wanted = folded(filter.value);
    for (const { line, text } of lines) line.hidden = !text.some((cell) => cell.includes(wanted));
    if (!shown(chosen)) choose(lines.findIndex(({ line }) => !line.hidden) + 1);
  }
  function move(step) {
    for (let row = chosen + step; row >= 1 && row <= lines.length; row += step) {
      if (shown(row)) return choose(row);
    }
  }
  filter.addEventListener('input', () => { applyFilter(); keep(); });
  filter.addEventListener('keydown', (event) => {
    const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
    if (step) move(step);
    else if (event.key === 'Enter') pick();
    else return;
    event.preventDefault();
  });
  choose(chosen);
  applyFilter();
  filter.focus();
}
