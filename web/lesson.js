'use strict';
// Lessons ("Stunden") on the page: a teacher walks to a picture and keeps it as a step ("Schritt merken"), orders
// the steps, saves the lesson as NAME.stunde or copies it as a #stunde= link; in class opens it (a file, a dropped
// file or the link) and steps with a presenter's Page Down, Page Up, Home and End; "." blanks the screen. The
// program reads every lesson (one reader for the window, the command line and the page); each step starts it
// afresh, without reloading the page, and its picture appears at once.
(() => {
  const maxCaptionLines = 3;
  const screen = document.getElementById('screen');

  const { say } = window.voltarikum;

  // --- the panel: the step on view, the buttons, the list of steps ---
  const panel = document.createElement('section');
  panel.id = 'lesson';
  panel.setAttribute('aria-label', 'Stunde');
  panel.hidden = true;
  panel.innerHTML = `
    <div id="lesson-caption" aria-live="polite" hidden>
      <p id="lesson-step-title"></p><div id="lesson-step-text"></div><p id="lesson-counter"></p>
    </div>
    <form id="lesson-form" hidden>
      <label>Titel <input id="lesson-form-title" maxlength="60" required></label>
      <label>Text <input class="lesson-form-text" maxlength="80"></label>
      <label>Text <input class="lesson-form-text" maxlength="80"></label>
      <label>Text <input class="lesson-form-text" maxlength="80"></label>
      <button type="submit">Merken</button> <button type="button" id="lesson-form-cancel">Abbrechen</button>
    </form>
    <ol id="lesson-steps"></ol>`;
  screen.after(panel);
  // One button joins the page's tools and opens the lesson's own; the panel takes room from the picture only while
  // it shows something.
  const toggle = Object.assign(document.createElement('button'), { type: 'button', id: 'lesson-menu', textContent: 'Stunde …' });
  toggle.setAttribute('aria-expanded', 'false');
  toggle.setAttribute('aria-controls', 'lesson');
  document.getElementById('tools').append(toggle);
  const tools = document.createElement('div');
  tools.id = 'lesson-tools';
  tools.hidden = true;
  tools.innerHTML = `
    <button type="button" id="lesson-keep">Schritt merken</button>
    <button type="button" id="lesson-save">Stunde speichern</button>
    <button type="button" id="lesson-link">Stunde als Link</button>
    <button type="button" id="lesson-open">Stunde öffnen</button>
    <input type="file" id="lesson-file" accept=".stunde,text/plain" hidden>`;
  panel.prepend(tools);
  toggle.addEventListener('click', () => {
    tools.hidden = !tools.hidden;
    toggle.setAttribute('aria-expanded', String(!tools.hidden));
    updatePanel();
  });
  function updatePanel() {
    panel.hidden = $('lesson-caption').hidden && $('lesson-form').hidden && $('lesson-tools').hidden;
  }
  const $ = (id) => document.getElementById(id);
  const blank = document.createElement('div');
  blank.id = 'lesson-blank';
  blank.hidden = true;
  screen.append(blank);

  // The lesson as the program read it, or as it is being made here; null without one.
  let lesson = null;

  function lessonText(l) {
    const lines = ['# Voltarikum-Stunde 1'];
    if (l.title) lines.push(`Titel: ${l.title}`);
    if (l.keys) lines.push(`Tasten: ${l.keys}`);
    for (const step of l.steps) {
      lines.push('', `## ${step.title}`);
      if (step.keys) lines.push(`Tasten: ${step.keys}`);
      for (const text of step.caption) lines.push(`Text: ${text}`);
      if (step.covered) lines.push('Werte: verdeckt');
    }
    return `${lines.join('\n')}\n`;
  }

  // Gives the program the lesson's bytes; returns its German message, or '' when it is open.
  // Called directly: the program is asleep in a wait, and ccall would take the call for one that waits too.
  function openText(text) {
    const bytes = new TextEncoder().encode(text);
    // The room first: making it may grow the program's memory, which replaces Module.HEAPU8.
    const room = Module._volt_web_lesson_room(bytes.length);
    Module.HEAPU8.set(bytes, room);
    const message = Module.UTF8ToString(Module._volt_web_open_lesson());
    if (message) return message;
    const json = Module.UTF8ToString(Module._volt_web_lesson());
    lesson = json ? JSON.parse(json) : null;
    return '';
  }

  function position() {
    const packed = Module._volt_web_lesson_position();
    return packed < 0 ? null : { step: packed >> 1, uncovered: (packed & 1) === 1 };
  }

  function showStep() {
    const at = position();
    const caption = $('lesson-caption');
    caption.hidden = !lesson || !at;
    const list = $('lesson-steps');
    list.replaceChildren();
    // The printed sheet carries the step's title and caption under the picture (print.css).
    const print = $('print-caption');
    print.replaceChildren();
    updatePanel();
    if (!lesson || !at) return;
    const step = lesson.steps[at.step];
    const counter = `Schritt ${at.step + 1} von ${lesson.steps.length}`;
    const texts = () => step.caption.map((t) => Object.assign(document.createElement('p'), { textContent: t }));
    $('lesson-step-title').textContent = step.title;
    $('lesson-step-text').replaceChildren(...texts());
    $('lesson-counter').textContent = counter;
    print.append(Object.assign(document.createElement('h2'), { textContent: `${counter}: ${step.title}` }), ...texts());
    lesson.steps.forEach((s, i) => {
      const item = document.createElement('li');
      if (i === at.step) item.setAttribute('aria-current', 'step');
      const go = Object.assign(document.createElement('button'), { type: 'button', textContent: s.title });
      go.addEventListener('click', () => goTo(4 + i));
      const up = Object.assign(document.createElement('button'), { type: 'button', textContent: '↑', title: 'nach oben' });
      up.setAttribute('aria-label', `${s.title} nach oben`);
      up.disabled = i === 0;
      up.addEventListener('click', () => edit((steps) => steps.splice(i - 1, 0, steps.splice(i, 1)[0]), i - 1));
      const down = Object.assign(document.createElement('button'), { type: 'button', textContent: '↓', title: 'nach unten' });
      down.setAttribute('aria-label', `${s.title} nach unten`);
      down.disabled = i === lesson.steps.length - 1;
      down.addEventListener('click', () => edit((steps) => steps.splice(i + 1, 0, steps.splice(i, 1)[0]), i + 1));
      const remove = Object.assign(document.createElement('button'), { type: 'button', textContent: '✕', title: 'löschen' });
      remove.setAttribute('aria-label', `${s.title} löschen`);
      remove.addEventListener('click', () => edit((steps) => steps.splice(i, 1), Math.min(i, lesson.steps.length - 2)));
      item.append(go, up, down, remove);
      list.append(item);
    });
  }

  // Starts the program afresh for the step on view, keeping the page as it is (full screen, key bar, sound).
  function restart() {
    const status = window.voltarikum.status;
    if (status.running) {
      status.restartWanted = true;
      Module._volt_web_end_run();
      window.voltarikum.wake();
    } else {
      document.getElementById('restart').click();
    }
  }

  // 0 next, 1 previous, 2 first, 3 last, 4 + n step n.
  function goTo(key) {
    setBlank(false);
    // Within a step only the covering changes: the program shows it once it wakes.
    if (Module._volt_web_lesson_key(key)) restart();
    else window.voltarikum.wake();
    showStep();
  }

  // Changes the steps (reorder, delete) and opens the changed lesson at the step given.
  function edit(change, stepAfter) {
    const steps = lesson.steps.slice();
    change(steps);
    if (!steps.length) {
      lesson = null;
      openText('');
      showStep();
      return;
    }
    const message = openText(lessonText({ ...lesson, steps }));
    if (message) return say(message);
    goTo(4 + Math.max(0, stepAfter));
  }

  function setBlank(on) {
    blank.hidden = !on;
  }

  // --- the presenter's keys, before the page gives keys to the program ---
  const lessonKeys = { PageDown: 0, PageUp: 1, Home: 2, End: 3 };
  window.addEventListener('keydown', (e) => {
    if (!lesson || e.ctrlKey || e.altKey || e.metaKey) return;
    if (e.target instanceof HTMLInputElement) return;
    if (e.key in lessonKeys) {
      e.preventDefault();
      e.stopImmediatePropagation();
      goTo(lessonKeys[e.key]);
    } else if (e.key === '.' && !Module._volt_web_reading_line()) {
      e.preventDefault();
      e.stopImmediatePropagation();
      setBlank(blank.hidden);
    }
  }, { capture: true });

  // --- keeping a step ---
  $('lesson-keep').addEventListener('click', () => {
    $('lesson-form').hidden = false;
    updatePanel();
    $('lesson-form-title').focus();
  });
  $('lesson-form-cancel').addEventListener('click', () => {
    $('lesson-form').hidden = true;
    updatePanel();
  });
  $('lesson-form').addEventListener('submit', (e) => {
    e.preventDefault();
    let keys = Module.UTF8ToString(Module._volt_web_link_keys());
    // The lesson's own keys come before every step; a step keeps only what follows them.
    if (lesson?.keys && keys.startsWith(`${lesson.keys} `)) keys = keys.slice(lesson.keys.length + 1);
    else if (lesson?.keys && keys === lesson.keys) keys = '';
    const caption = [...document.querySelectorAll('.lesson-form-text')].map((i) => i.value.trim()).filter((t) => t);
    const step = { title: $('lesson-form-title').value.trim(), keys, caption: caption.slice(0, maxCaptionLines), covered: false };
    const made = lesson ? { ...lesson, steps: [...lesson.steps, step] } : { title: '', keys: '', steps: [step] };
    const message = openText(lessonText(made));
    if (message) return say(message);
    $('lesson-form').reset();
    $('lesson-form').hidden = true;
    updatePanel();
    say(`Schritt ${lesson.steps.length} gemerkt: ${step.title}`);
    // On to the step just kept, its picture the one on view: the keys typed from here on belong to the next.
    goTo(4 + lesson.steps.length - 1);
    document.getElementById('picture').focus();
  });

  // --- saving, the link, opening ---
  function fileName() {
    const name = (lesson.title || 'stunde').replace(/[^\p{L}\p{N}_ -]+/gu, '').trim().replace(/\s+/g, '-');
    return `${name || 'stunde'}.stunde`;
  }
  $('lesson-save').addEventListener('click', () => {
    if (!lesson) return say('Noch keine Stunde: erst einen Schritt merken.');
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([lessonText(lesson)], { type: 'application/x-voltarikum-stunde' }));
    link.download = fileName();
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });

  async function squeezed(bytes, stream) {
    return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());
  }
  function base64url(bytes) {
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function fromBase64url(text) {
    const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(plain, (c) => c.charCodeAt(0));
  }
  $('lesson-link').addEventListener('click', async () => {
    if (!lesson) return say('Noch keine Stunde: erst einen Schritt merken.');
    const packed = base64url(await squeezed(new TextEncoder().encode(lessonText(lesson)), new CompressionStream('deflate-raw')));
    const link = `${location.href.split('#')[0]}#stunde=${packed}`;
    try {
      await navigator.clipboard.writeText(link);
      say(`Link zur Stunde kopiert: ${link}`);
    } catch {
      say(`Der Link ließ sich nicht kopieren; hier ist er zum Abschreiben: ${link}`);
    }
  });

  function openAndShow(text) {
    const message = openText(text);
    if (message) return say(message);
    say('');
    goTo(4);
  }
  async function openFile(file) {
    // The format allows 64 KB; a larger file is read that far, and the program says it is too large.
    openAndShow(await file.slice(0, 64 * 1024 + 1).text());
  }
  $('lesson-open').addEventListener('click', () => $('lesson-file').click());
  $('lesson-file').addEventListener('change', (e) => {
    if (e.target.files[0]) openFile(e.target.files[0]);
    e.target.value = '';
  });
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    const file = e.dataTransfer?.files[0];
    if (file) openFile(file);
  });

  // A #stunde= link opens its lesson before the first run, at &schritt=N; returns what to say about it.
  async function openFromAddress() {
    const fields = new URLSearchParams(location.hash.slice(1));
    const packed = fields.get('stunde');
    if (packed === null) return '';
    let text;
    try {
      const bytes = await squeezed(fromBase64url(packed), new DecompressionStream('deflate-raw'));
      text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch {
      return 'Der Link enthält keine lesbare Stunde; das Programm startet ohne sie.';
    }
    const message = openText(text);
    if (message) return message;
    const step = Number.parseInt(fields.get('schritt') ?? '1', 10);
    if (Number.isInteger(step) && step >= 1) Module._volt_web_lesson_key(4 + step - 1);
    showStep();
    return '';
  }
  const start = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    openFromAddress().catch(() => '').then((message) => {
      start();
      // After the link's own start, which says what it has to say about #keys=.
      if (message) say(message);
    });
  };

  // The panel's height is taken from the picture's room: the picture is fitted again when it changes.
  new ResizeObserver(() => window.dispatchEvent(new Event('resize'))).observe(panel);
})();
