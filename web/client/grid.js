// Replays a grid's drawing on its canvas: the fills and texts the grid recorded, the title cells
// as raised buttons, the grid lines and the open cell editor with its caret and selection.
const systemColors = { 5: '#ffffff', 8: '#000000', 13: '#316ac5', 14: '#ffffff', 15: '#ece9d8', 24: '#ffffe1' };
export const colorOf = (css) => (css.startsWith('sys-') ? systemColors[css.slice(4)] || '#000000' : css);

function clipTo(context, [left, top, right, bottom]) {
  context.beginPath();
  context.rect(left, top, right - left, bottom - top);
  context.clip();
}

export function paintGrid(canvas, { ops, titles, cells, editor }, background) {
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
      continue;
    }
    context.save();
    clipTo(context, op[1]);
    context.fillStyle = colorOf(op[2]);
    context.fillText(op[5], op[3], op[4] + 1);
    context.restore();
  }
  context.strokeStyle = '#c0c0c0';
  for (const [left, top, right, bottom] of cells) context.strokeRect(left + 0.5, top + 0.5, right - left, bottom - top);
  for (const [left, top, right, bottom] of titles) {
    context.strokeStyle = '#ffffff';
    context.strokeRect(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
    context.strokeStyle = '#808080';
    context.beginPath();
    context.moveTo(right - 0.5, top);
    context.lineTo(right - 0.5, bottom - 0.5);
    context.lineTo(left, bottom - 0.5);
    context.stroke();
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
