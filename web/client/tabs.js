// The tabs of a page control, laid out as the desktop window lays them out: in one row, or,
// when the model allows several rows, wrapped into as many rows as the control's width needs,
// each row filling the width and the row of the active tab next to the sheets. Returns the rows.
export const tabRowHeight = 20;
const tabPadding = 18;  // the caption's padding and borders inside its tab

let measure;
function textWidth(text, font) {
  measure ??= document.createElement('canvas').getContext('2d');
  measure.font = font;
  return Math.ceil(measure.measureText(text).width);
}

export function layoutTabs(strip, tabs, active, multiLine, width) {
  const font = getComputedStyle(strip).font;
  const shown = tabs.map((tab, index) => ({ ...tab, index })).filter((tab) => tab.visible);
  let row = 0;
  let x = 0;
  for (const tab of shown) {
    tab.width = textWidth(tab.text, font) + tabPadding;
    if (multiLine && x > 0 && x + tab.width > width) {
      row += 1;
      x = 0;
    }
    tab.row = row;
    x += tab.width;
  }
  const rows = row + 1;
  if (rows > 1) {
    for (let r = 0; r < rows; r += 1) {
      const inRow = shown.filter((tab) => tab.row === r);
      let spare = Math.max(width - inRow.reduce((sum, tab) => sum + tab.width, 0), 0);
      inRow.forEach((tab, at) => {
        const share = Math.floor(spare / (inRow.length - at));
        tab.width += share;
        spare -= share;
      });
    }
  }
  const activeRow = shown.find((tab) => tab.index === active)?.row ?? rows - 1;
  const next = new Array(rows).fill(0);
  const spans = tabs.map((tab, index) => {
    const span = document.createElement('span');
    span.textContent = tab.text;
    span.dataset.index = index;
    span.className = index === active ? 'active' : '';
    span.setAttribute('role', 'tab');
    span.setAttribute('aria-selected', String(index === active));
    span.hidden = !tab.visible;
    return span;
  });
  for (const tab of shown) {
    const shownRow = (tab.row - activeRow - 1 + 2 * rows) % rows;
    Object.assign(spans[tab.index].style, { left: `${next[tab.row]}px`, top: `${shownRow * tabRowHeight}px`,
      width: `${tab.width}px` });
    next[tab.row] += tab.width;
  }
  strip.setAttribute('role', 'tablist');
  strip.replaceChildren(...spans);
  strip.style.height = `${rows * tabRowHeight}px`;
  return rows;
}
