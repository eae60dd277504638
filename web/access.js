'use strict';
// The page for keyboard and screen-reader users: German names for the key bar's buttons whose labels are
// symbols, the key bar as one stop of the tab order, the skip link to the picture, and beside the canvas a live region with the texts the picture shows (the program hands them over
// through Module.volt.read, see src/hosts/common/shown_texts.h), one element a line, the title a heading. An
// element stays as long as its line does, so after a key a screen reader announces what changed and not the page.
(() => {
  const spoken = {
    'n:Up': 'Pfeil nach oben', 'n:Down': 'Pfeil nach unten', 'n:Left': 'Pfeil nach links',
    'n:Right': 'Pfeil nach rechts', 'n:Enter': 'Eingabetaste', 'n:Backspace': 'Rücktaste', 'n:Esc': 'Escape-Taste',
    't:.': 'Punkt', 't:-': 'Minus',
  };
  for (const button of document.querySelectorAll('#keybar button[data-key]')) {
    const name = spoken[button.dataset.key];
    if (name) button.setAttribute('aria-label', name);
  }

  // The key bar is one stop of the tab order (a toolbar): Tab reaches the button last used there, the arrows, Home
  // and End move between its buttons (Up and Down to the row above and below), and the program does not see them.
  const keybar = document.getElementById('keybar');
  const rows = [...keybar.querySelectorAll('.row')].map((row) => [...row.querySelectorAll('button')]);
  const keyButtons = rows.flat();
  function rove(to) {
    for (const button of keyButtons) button.tabIndex = button === to ? 0 : -1;
  }
  rove(keyButtons[0]);
  keybar.addEventListener('focusin', (e) => {
    if (keyButtons.includes(e.target)) rove(e.target);
  });
  keybar.addEventListener('keydown', (e) => {
    const at = keyButtons.indexOf(e.target);
    if (at < 0 || e.altKey || e.ctrlKey || e.metaKey) return;
    const row = rows.findIndex((r) => r.includes(e.target));
    const column = rows[row].indexOf(e.target);
    const inRow = (r) => rows[r][Math.min(column, rows[r].length - 1)];
    const count = keyButtons.length;
    const to = {
      ArrowRight: keyButtons[(at + 1) % count],
      ArrowLeft: keyButtons[(at + count - 1) % count],
      ArrowDown: inRow((row + 1) % rows.length),
      ArrowUp: inRow((row + rows.length - 1) % rows.length),
      Home: keyButtons[0],
      End: keyButtons[count - 1],
    }[e.key];
    if (!to) return;
    e.preventDefault();
    rove(to);
    to.focus();
  });

  // The skip link takes the focus to the picture, where the keys go to the program (the address stays as it is:
  // a new # would start the program anew).
  document.getElementById('skip').addEventListener('click', (e) => {
    e.preventDefault();
    document.getElementById('picture').focus();
  });

  const region = document.getElementById('reading');
  const tagOf = { h: 'H1', p: 'P' };

  // `text` holds one line a line: "h" and the title, or "p" and another line, in reading order.
  Module.volt.read = (text) => {
    const lines = text.split('\n').filter((line) => line.length > 1 && tagOf[line[0]]);
    let next = region.firstElementChild;
    for (const line of lines) {
      const tag = tagOf[line[0]];
      const words = line.slice(1);
      let same = next;
      while (same && !(same.tagName === tag && same.textContent === words)) same = same.nextElementSibling;
      if (same) {
        // The lines before it are gone.
        while (next !== same) {
          const gone = next;
          next = next.nextElementSibling;
          gone.remove();
        }
        next = same.nextElementSibling;
      } else {
        const element = document.createElement(tag);
        element.textContent = words;
        region.insertBefore(element, next);
      }
    }
    while (next) {
      const gone = next;
      next = next.nextElementSibling;
      gone.remove();
    }
  };
})();
