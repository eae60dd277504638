'use strict';
// The page without a server. Served, it registers its service worker (sw.js), so that it installs as an app and,
// once visited, loads offline. Opened from a file, browsers load none of its program files; it says what to do
// instead, unless it is the single file that holds them all (voltarikum.html).
(() => {
  if (location.protocol === 'file:') {
    if (document.documentElement.hasAttribute('data-single-file')) return;
    const notice = document.getElementById('notice');
    notice.textContent = 'Diese Seite braucht einen Webserver: aus einer Datei geöffnet, lädt der Browser das Programm '
      + 'nicht. Ohne Server: die Datei voltarikum.html öffnen, die alles in einer Datei enthält. Mit Server: '
      + 'scripts/serve-web.sh starten und die angezeigte Adresse öffnen.';
    notice.hidden = false;
    for (const id of ['screen', 'keybar', 'tools']) document.getElementById(id).hidden = true;
    return;
  }
  // Only once the program shows its picture: the worker fetches every file of the page to keep it, which on a slow
  // line must not hold back the first load.
  if ('serviceWorker' in navigator && !document.documentElement.hasAttribute('data-single-file')) {
    window.addEventListener('voltarikum-shown', () => {
      navigator.serviceWorker.register('sw.js').catch(() => { /* the page works without it, only not offline */ });
    }, { once: true });
  }
})();
