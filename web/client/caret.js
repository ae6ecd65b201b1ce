// Keeps a box's caret in view as a desktop edit does: the page sets a box's value and selection by
// script, and the browser does not scroll an <input> for that, so the box scrolls itself, just
// enough to show the caret (and back to the start once the caret is there).

let measuring;

// The width of `text` in the box's font, in CSS pixels.
function textWidth(node, text) {
  measuring ??= document.createElement('canvas').getContext('2d');
  const style = getComputedStyle(node);
  measuring.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  measuring.letterSpacing = style.letterSpacing === 'normal' ? '0px' : style.letterSpacing;
  return measuring.measureText(text).width;
}

// `caret` in UTF-16 units of the box's value.
export function keepCaretInView(node, caret) {
  const style = getComputedStyle(node);
  const inner = node.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  const at = textWidth(node, node.value.slice(0, caret));
  const caretWidth = 1;
  let left = node.scrollLeft;
  if (at < left) left = at;
  else if (at + caretWidth > left + inner) left = at + caretWidth - inner;
  node.scrollLeft = Math.max(0, Math.ceil(left));
}
