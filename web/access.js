'use strict';
// The page for keyboard and screen-reader users: German names for the key bar's buttons whose labels are
// symbols, and beside the canvas a live region with the texts the picture shows (the program hands them over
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
