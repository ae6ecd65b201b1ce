// A grid's element: a <canvas> replaying the grid's drawing as the Qt window does, only what the
// grid recorded (its fills and texts, the current cell's highlight, the grid lines, the title
// cells as raised buttons, the scroll bars), with the open cell editor over it; a box over the
// current cell that holds the browser's focus while the grid has the model's, so that input
// methods compose and the clipboard works there; and the button of the current cell (a pick
// list's arrow or an ellipsis).
const systemColors = { 5: '#ffffff', 8: '#000000', 13: '#316ac5', 14: '#ffffff', 15: '#ece9d8', 24: '#ffffe1' };
export const colorOf = (css) => (css.startsWith('sys-') ? systemColors[css.slice(4)] || '#000000' : css);
const toUnits = (text, chars) => [...text].slice(0, chars).join('').length;

function clipTo(context, [left, top, right, bottom]) {
  context.beginPath();
  context.rect(left, top, right - left, bottom - top);
  context.clip();
}

export function makeGrid(item) {
  item.canvas = document.createElement('canvas');
  item.box = document.createElement('input');
  item.box.className = 'cellbox';
  item.box.spellcheck = false;
  item.box.setAttribute('aria-label', item.node.dataset.name);
  item.button = document.createElement('button');
  item.button.tabIndex = -1;
  item.button.className = 'cellbutton';
  item.node.append(item.canvas, item.box, item.button);
}

// Draws the grid and places its box and button as its last drawing says.
export function showGrid(item) {
  const { canvas, paint } = item;
  const [, , width, height] = item.bounds || [0, 0, 0, 0];
  if (canvas.width !== width || canvas.height !== height) Object.assign(canvas, { width, height });
  if (!paint) return;
  paintGrid(canvas, paint, item.background);
  placeBox(item);
}

const place = (node, [left, top, right, bottom]) => Object.assign(node.style,
  { left: `${left}px`, top: `${top}px`, width: `${Math.max(right - left, 0)}px`, height: `${Math.max(bottom - top, 0)}px` });

function placeBox(item) {
  const { box, button, paint } = item;
  const cell = paint.cell || [0, 0, 0, 0];
  const side = Math.min(cell[3] - cell[1], 17);
  button.hidden = !paint.button;
  button.className = `cellbutton ${paint.button}`;
  button.textContent = paint.button === 'ellipsis' ? '...' : '';
  button.setAttribute('aria-label', paint.button === 'pick' ? 'Lista' : 'Pesquisar');
  if (paint.button) place(button, [cell[2] - side, cell[1], cell[2], cell[3]]);
  place(box, [cell[0] + 1, cell[1] + 1, cell[2] - (paint.button ? side : 0), cell[3]]);
  box.classList.toggle('open', Boolean(paint.editor));
  if (box.classList.contains('composing')) return;  // the input method's text stays until committed
  box.value = paint.editor ? paint.editor.text : '';
  showBoxSelection(item);
}

export function showBoxSelection(item) {
  const editor = item.paint?.editor;
  if (!editor || document.activeElement !== item.box) return;
  const [anchor, caret] = editor.sel.map((chars) => toUnits(editor.text, chars));
  item.box.setSelectionRange(Math.min(anchor, caret), Math.max(anchor, caret), caret < anchor ? 'backward' : 'forward');
}

// Whether a press at the point grabs a title's border, as the grid's drawing says.
export function onTitleBorder(item, x, y) {
  const { titles, borders } = item.paint || { titles: [], borders: [] };
  return titles.some(([, top, , bottom]) => y >= top && y < bottom) && borders.some(([from, to]) => x >= from && x < to);
}

// A raised edge: light on the top and left, dark on the right and bottom.
function strokeRaised(context, [left, top, right, bottom]) {
  context.strokeStyle = '#ffffff';
  context.strokeRect(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
  context.strokeStyle = '#808080';
  context.beginPath();
  context.moveTo(right - 0.5, top);
  context.lineTo(right - 0.5, bottom - 0.5);
  context.lineTo(left, bottom - 0.5);
  context.stroke();
}

function paintArrow(context, [left, top, right, bottom], color, direction) {
  const half = Math.max(Math.floor(Math.min(right - left, bottom - top) / 4), 2);
  const [x, y] = [(left + right) / 2, (top + bottom) / 2];
  const points = {
    up: [[-half, half / 2], [half, half / 2], [0, -half / 2]],
    down: [[-half, -half / 2], [half, -half / 2], [0, half / 2]],
    left: [[half / 2, -half], [half / 2, half], [-half / 2, 0]],
    right: [[-half / 2, -half], [-half / 2, half], [half / 2, 0]],
  }[direction];
  context.fillStyle = colorOf(color);
  context.beginPath();
  points.forEach(([dx, dy], index) => (index ? context.lineTo(x + dx, y + dy) : context.moveTo(x + dx, y + dy)));
  context.fill();
}

export function paintGrid(canvas, { ops, editor }, background) {
  const context = canvas.getContext('2d');
  context.fillStyle = colorOf(background || 'sys-5');
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.font = getComputedStyle(canvas).font;
  context.textBaseline = 'top';
  for (const op of ops) {
    if (op[0] === 'f') {
      const [left, top, right, bottom] = op[1];
      context.fillStyle = colorOf(op[2]);
      context.fillRect(left, top, right - left, bottom - top);
    } else if (op[0] === 'r') strokeRaised(context, op[1]);
    else if (op[0] === 'a') paintArrow(context, op[1], op[2], op[3]);
    else {
      context.save();
      clipTo(context, op[1]);
      context.fillStyle = colorOf(op[2]);
      context.fillText(op[5], op[3], op[4] + 1);
      context.restore();
    }
  }
  if (editor) paintEditor(context, editor);
}

function paintEditor(context, { rect, text, sel }) {
  const [left, top, right, bottom] = rect;
  context.save();
  clipTo(context, rect);
  context.fillStyle = '#ffffff';
  context.fillRect(left + 1, top + 1, right - left - 1, bottom - top - 1);
  const chars = [...text];
  const x = (n) => left + 3 + context.measureText(chars.slice(0, n).join('')).width;
  const [from, to] = [Math.min(...sel), Math.max(...sel)];
  if (from !== to) {
    context.fillStyle = systemColors[13];
    context.fillRect(x(from), top + 2, x(to) - x(from), bottom - top - 4);
  }
  context.fillStyle = '#000000';
  context.fillText(text, left + 3, top + 3);
  context.fillRect(Math.round(x(sel[1])), top + 2, 1, bottom - top - 4);
  context.restore();
}
