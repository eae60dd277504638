'use strict';
// Links to a picture. The address's #keys= holds a key script (the syntax of the command line's --keys,
// URL-encoded), played at the start as every key script plays; it becomes key presses and nothing else. "Link
// kopieren" puts on the clipboard a link to the picture shown: that script and the keys pressed since the start.
// &werte=verdeckt covers the computed values, in the link made from it too.
(() => {
  // A link stays short enough for a worksheet, a chat message and any browser.
  const maxLinkKeysCharacters = 4000;
  // The address's script goes to the program on its stack: far beyond any link made here.
  const maxAddressScriptCharacters = 100000;

  const { say } = window.voltarikum;

  const address = new URLSearchParams(location.hash.slice(1));
  const covered = address.get('werte') === 'verdeckt' ? 1 : 0;

  const start = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    const script = address.get('keys') ?? '';
    if (script.length > maxAddressScriptCharacters) {
      say('Die Tasten im Link sind zu lang; das Programm startet ohne sie.');
      Module.ccall('volt_web_set_keys', 'string', ['array', 'number', 'number'], [new Uint8Array(0), 0, covered]);
    } else {
      // As bytes with their length: a C string would end at a NUL (%00) and play the script cut there.
      const bytes = new TextEncoder().encode(script);
      say(Module.ccall('volt_web_set_keys', 'string', ['array', 'number', 'number'], [bytes, bytes.length, covered]));
    }
    start();
  };
  // A link pasted into the address of the open page changes only its #: start anew with its keys.
  window.addEventListener('hashchange', () => location.reload());

  // The link to the picture shown; null where its keys do not fit into a link. (The printed sheet shows it too.)
  function currentLink() {
    // Called directly: the program is asleep in a wait, and ccall would take the call for one that waits too.
    const keys = encodeURIComponent(Module.UTF8ToString(Module._volt_web_link_keys()));
    if (keys.length > maxLinkKeysCharacters) return null;
    const hash = [keys && `keys=${keys}`, covered && 'werte=verdeckt'].filter(Boolean).join('&');
    return `${location.href.split('#')[0]}${hash && `#${hash}`}`;
  }
  window.voltLinks = { currentLink };

  document.getElementById('copy-link').addEventListener('click', async () => {
    const link = currentLink();
    if (link === null) {
      say(`So viele Tasten passen nicht in einen Link (höchstens ${maxLinkKeysCharacters} Zeichen); kein Link kopiert.`);
      return;
    }
    try {
      await navigator.clipboard.writeText(link);
      say(`Link kopiert: ${link}`);
    } catch {
      say(`Der Link ließ sich nicht kopieren; hier ist er zum Abschreiben: ${link}`);
    }
  });
})();
