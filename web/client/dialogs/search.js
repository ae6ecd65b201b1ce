// The search window: the rows the worker sent, in columns titled by their fields' labels; the box
// above filters them as it is typed (a row stays when one of its cells holds the text, letter case
// ignored), Up and Down in it move the choice among the rows shown, Enter or a double click picks
// the chosen row and Escape cancels. The answer names the row (from 1) of the worker's dataset.
import { labelled, node, openFrame } from './frame.js';

const folded = (text) => text.toLocaleLowerCase('pt-BR');

export function showSearch(op, reply) {
  let chosen = op.row > 0 && op.row <= op.rows.length ? op.row : 0;
  const pick = () => { if (chosen) { frame.close(); reply({ button: 'ok', row: chosen }); } };
  const cancel = () => { frame.close(); reply({ button: 'cancel' }); };
  const frame = openFrame({ title: op.title, kind: 'search', cancel });

  const filter = node('input', 'filter');
  filter.spellcheck = false;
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
  filter.addEventListener('input', applyFilter);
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
