'use strict';
// The page around the program: it shows the picture the program presents, collects the keys from the keyboard
// and the key bar, plays the tones, saves screenshots, and starts the program (again). The program reaches it
// through Module.volt (see src/hosts/web/web_host.cpp).
(() => {
  const canvas = document.getElementById('picture');
  const picture = window.voltPicture.create(canvas);
  const ended = document.getElementById('ended');
  const muteButton = document.getElementById('mute');
  // What the address asks of a page inside a course page (embed.js): no key bar, or no keys at all.
  const embed = window.voltEmbed;

  // The program's input: "n:NAME" for a key with a name (the names of the command line's key script), "t:CHAR"
  // for a typed character.
  const pending = [];
  let wakeProgram = null;
  // What the page's own test watches: whether the program waits, how often it has drawn, and how it ended.
  const status = {
    sleeping: false, shows: 0, firstShowMs: null, lastShowMs: null, keysSent: 0, lastKeyTakenMs: null, soundSamples: 0,
    running: false, exitStatus: null, framePending: false, renderer: picture.kind, wakeMs: null, sleeps: 0,
    restartWanted: false,
  };

  const namedKeys = {
    Enter: 'Enter', Backspace: 'Backspace', Tab: 'Tab', Escape: 'Esc', ArrowUp: 'Up', ArrowDown: 'Down',
    ArrowLeft: 'Left', ArrowRight: 'Right', Home: 'Home', End: 'End', PageUp: 'PgUp', PageDown: 'PgDn',
    Insert: 'Ins', Delete: 'Del',
  };
  for (let i = 1; i <= 12; ++i) namedKeys[`F${i}`] = `F${i}`;

  function send(event) {
    if (!status.running || embed.locked) return;
    pending.push(event);
    ++status.keysSent;
    if (wakeProgram) wakeProgram();
  }

  // --- sound: the program's square waves, rendered by the program, through one audio output ---
  let audio = null;
  let muted = false;
  function startSound() {
    if (audio || !window.AudioContext || !Module.calledRun) return;
    audio = new AudioContext();
    const frames = 2048;
    const node = audio.createScriptProcessor(frames, 0, 1);
    node.onaudioprocess = (e) => {
      const out = e.outputBuffer.getChannelData(0);
      const at = Module._volt_web_render_sound(out.length) >> 1;
      const samples = Module.HEAP16.subarray(at, at + out.length);
      for (let i = 0; i < out.length; ++i) {
        out[i] = muted ? 0 : samples[i] / 32768;
        if (out[i] !== 0) ++status.soundSamples;
      }
    };
    node.connect(audio.destination);
    Module._volt_web_start_sound(audio.sampleRate);
  }
  muteButton.addEventListener('click', () => {
    muted = !muted;
    muteButton.setAttribute('aria-pressed', String(muted));
    muteButton.textContent = muted ? 'Ton an' : 'Ton aus';
  });

  // --- keyboard: the browser's own meaning of the program's keys is switched off while the page has focus ---
  window.addEventListener('keydown', (e) => {
    // F11 stays the browser's full screen; the key bar has the program's F11.
    // Esc closes the menu of the picture's forms first.
    if (e.key === 'Escape' && !choices.hidden) {
      showChoices(false);
      pictureMenu.focus();
      return;
    }
    if (!status.running || embed.locked || e.key === 'F11') return;
    // Tab moves between the canvas and the page's buttons (the program has no use for it); on a button, the
    // checkbox, the skip link or the guide's link, Enter and Space are theirs.
    const control = e.target instanceof HTMLButtonElement || e.target instanceof HTMLInputElement
      || e.target instanceof HTMLAnchorElement;
    if (e.key === 'Tab' || (control && (e.key === 'Enter' || e.key === ' '))) return;
    // The program uses no Alt combination: Alt+Left, Alt+D, Alt+F and the others stay the browser's, like Ctrl
    // combinations (Ctrl+Alt is AltGr on some systems and types characters, below).
    if (e.altKey && !e.ctrlKey) return;
    // In the key bar the arrows, Home and End move between its buttons (access.js).
    if (keybar.contains(e.target) && ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End'].includes(e.key)) return;
    const name = namedKeys[e.key];
    if (name) {
      e.preventDefault();
      startSound();
      send(`n:${name}`);
      return;
    }
    // Ctrl and Meta combinations stay the browser's.
    if ((e.ctrlKey && !e.altKey) || e.metaKey) return;
    if ([...e.key].length === 1) {
      e.preventDefault();
      startSound();
      send(`t:${e.key}`);
    }
  }, true);
  window.addEventListener('pointerdown', startSound, true);

  // --- the key bar: the same presses for mouse and touch; the arrows repeat while held ---
  const keyRows = [
    ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12'].map((k) => [k, `n:${k}`]),
    [['↑', 'n:Up'], ['↓', 'n:Down'], ['←', 'n:Left'], ['→', 'n:Right'], ['Enter', 'n:Enter'],
     ['⌫', 'n:Backspace'], ['Esc', 'n:Esc']],
    [...'0123456789.-', ...'abcefijnsuwx'].map((c) => [c, `t:${c}`]),
  ];
  const repeatDelayMs = 400;
  const repeatEveryMs = 50;
  const keybar = document.getElementById('keybar');
  for (const keys of keyRows) {
    const row = document.createElement('div');
    row.className = 'row';
    for (const [label, event] of keys) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.dataset.key = event;
      const repeats = ['n:Up', 'n:Down', 'n:Left', 'n:Right'].includes(event);
      let timer = null;
      const stop = () => {
        clearTimeout(timer);
        clearInterval(timer);
        timer = null;
        button.classList.remove('held');
      };
      button.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        startSound();
        send(event);
        if (repeats) {
          button.classList.add('held');
          button.setPointerCapture?.(e.pointerId);
          timer = setTimeout(() => { timer = setInterval(() => send(event), repeatEveryMs); }, repeatDelayMs);
        }
      });
      for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) button.addEventListener(type, stop);
      // Enter or Space on the focused button: a click that no pointer made.
      button.addEventListener('click', (e) => {
        if (e.detail !== 0) return;
        startSound();
        send(event);
      });
      row.appendChild(button);
    }
    keybar.appendChild(row);
  }

  // --- the picture: as large as the room under or beside the key bar allows, at 4:3, scaled to the canvas's device
  // pixels (picture.js) so that it stays sharp; or by whole factors only, if so set ---
  const main = document.querySelector('main');
  const screenBox = document.getElementById('screen');
  const wholeBox = document.getElementById('whole');
  // Remembered settings are a convenience: a storage that is full (an origin shared by several programs), disabled,
  // throws on every call or holds something else leaves the page as on its first visit.
  const remembered = {
    get(name) {
      try {
        const value = window.localStorage.getItem(name);
        return typeof value === 'string' ? value : null;
      } catch {
        return null;
      }
    },
    set(name, value) {
      try {
        window.localStorage.setItem(name, value);
      } catch { /* not remembered */ }
    },
  };
  const sideMinimumPx = 160;
  // The browser shows a canvas unresampled only where its box lies on whole CSS pixels that are whole device pixels
  // too: lengths in steps of this many CSS pixels (1 at a whole device pixel ratio, 2 at 1.5, 4 at 1.25).
  function cssStep(ratio) {
    for (let n = 1; n <= 64; ++n) if (Math.abs(n * ratio - Math.round(n * ratio)) < 1e-6) return n;
    return 1;
  }
  // The picture's size in CSS pixels in a room of CSS pixels: the largest 4:3 box, or the largest whole factor of
  // device pixels that the browser can show unresampled.
  function pictureSize(room, ratio) {
    const n = cssStep(ratio);
    const steps = (css) => Math.floor(css / n + 1e-6) * n;
    const onStep = (css) => Math.abs(css / n - Math.round(css / n)) < 1e-6;
    const [w, h] = [Math.floor(room.width), Math.floor(room.height)];
    if (wholeBox.checked) {
      for (let k = Math.floor(Math.min(w * ratio / 640, h * ratio / 480)); k >= 1; --k) {
        const size = { width: 640 * k / ratio, height: 480 * k / ratio };
        if (onStep(size.width) && onStep(size.height)) return size;
      }
    }
    const width = steps(Math.min(w, h * 4 / 3));
    return { width, height: steps(width * 3 / 4) };
  }
  // Where the key bar goes: under the picture, or beside it in a column as wide as a picture of the full height
  // leaves or of one of the widths after it. Of the layouts whose key bar fits its room (or scrolls by less than a
  // row of its keys), the one with the largest picture; where none fits, the one whose key bar scrolls least. The
  // picture's room never gets less than half the height of the whole viewport's picture, nor its width less than
  // half, so the picture keeps at least half its size.
  const sideWidthsPx = [160, 200, 240, 280, 320, 400, 480];
  function layouts(least) {
    const full = window.innerWidth - Math.floor(window.innerHeight * 4 / 3) - 8;
    // The widest column still leaves the picture half its size.
    const widest = window.innerWidth - Math.ceil(least * 4 / 3) - 16;
    const sides = [...new Set([full, ...sideWidthsPx, widest])].filter((w) => w >= sideMinimumPx && w <= widest);
    return [{ beside: false, side: sideMinimumPx }, ...sides.map((side) => ({ beside: true, side }))];
  }
  function keybarOverflow() {
    if (keybar.hidden) return 0;
    return Math.max(keybar.scrollHeight - keybar.clientHeight, main.scrollHeight - main.clientHeight, 0);
  }
  function placeKeybar(layout) {
    main.classList.toggle('beside', layout.beside);
    main.style.setProperty('--side', `${layout.side}px`);
  }
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const half = Math.ceil(Math.min(window.innerWidth * 3 / 4, window.innerHeight) / 2);
    main.style.setProperty('--picture-least', `${half}px`);
    // A key bar that scrolls by less than one row of its keys still fits.
    const rowPx = (keybar.querySelector('button')?.offsetHeight ?? 0) + 3;
    let best = null;
    for (const layout of layouts(half)) {
      placeKeybar(layout);
      const room = screenBox.getBoundingClientRect();
      const size = pictureSize(room, ratio);
      const overflow = keybarOverflow();
      const better = !best || (overflow <= rowPx && best.overflow <= rowPx ? size.width > best.size.width
        : overflow < best.overflow || (overflow === best.overflow && size.width > best.size.width));
      if (better) best = { ...layout, room, size, overflow };
    }
    placeKeybar(best);
    // The room starts at the viewport's corner, on whole device pixels.
    const n = cssStep(ratio);
    const { width, height } = best.size;
    canvas.style.left = `${Math.floor((best.room.width - width) / 2 / n) * n}px`;
    canvas.style.top = `${Math.floor((best.room.height - height) / 2 / n) * n}px`;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    const view = { width: Math.round(width * ratio), height: Math.round(height * ratio) };
    if (window.Module?.calledRun) {
      // A canvas given a new size is blank until it is drawn: the whole picture at once, not at the next frame.
      const resized = canvas.width !== view.width || canvas.height !== view.height;
      picture.resize(view.width, view.height);
      if (resized) showPicture(0, 479);
    }
  }
  window.addEventListener('resize', fit);
  wholeBox.checked = remembered.get('voltarikum.whole') === 'yes';
  wholeBox.addEventListener('change', () => {
    remembered.set('voltarikum.whole', wholeBox.checked ? 'yes' : 'no');
    fit();
  });

  // --- the key bar can be hidden, for the largest picture; the page remembers it ---
  const keysButton = document.getElementById('keys');
  function showKeybar(shown, { remember = true } = {}) {
    keybar.hidden = !shown;
    keysButton.textContent = shown ? 'Tasten ausblenden' : 'Tasten einblenden';
    keysButton.setAttribute('aria-expanded', String(shown));
    if (remember) remembered.set('voltarikum.keybar', shown ? 'shown' : 'hidden');
    fit();
  }
  keysButton.addEventListener('click', () => {
    showKeybar(keybar.hidden);
    canvas.focus();
  });
  if (embed.keybarHidden) showKeybar(false, { remember: false });
  else showKeybar(remembered.get('voltarikum.keybar') !== 'hidden');
  // A locked picture takes no key: its key bar stays away.
  keysButton.hidden = embed.locked;

  // --- the browser's full screen ---
  const fullscreenButton = document.getElementById('fullscreen');
  fullscreenButton.hidden = !document.fullscreenEnabled;
  fullscreenButton.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
    canvas.focus();
  });
  document.addEventListener('fullscreenchange', () => {
    fullscreenButton.textContent = document.fullscreenElement ? 'Vollbild beenden' : 'Vollbild';
  });

  // --- pictures: saved as the PNG at 1x or 4x or as the SVG, copied as the 4x PNG; the program makes each file ---
  const notice = document.getElementById('notice');
  function say(text) {
    notice.textContent = text;
    notice.hidden = text === '';
  }
  function timestamp() {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
  }
  // The image rows at the scale compressed by the browser's own deflate into the program's room for them; 0 where
  // the browser lacks it, and the file keeps them stored uncompressed.
  async function compressRows(scale) {
    if (!window.CompressionStream) return 0;
    const at = Module._volt_web_screenshot_rows(scale);
    const rows = Module.HEAPU8.slice(at, at + Module._volt_web_screenshot_size());
    const stream = new Blob([rows]).stream().pipeThrough(new CompressionStream('deflate'));
    const zlib = new Uint8Array(await new Response(stream).arrayBuffer());
    // The room first: making it may grow the program's memory, which replaces Module.HEAPU8.
    const room = Module._volt_web_compressed_rows(zlib.length);
    Module.HEAPU8.set(zlib, room);
    return zlib.length;
  }
  // The picture shown as a file: the SVG, or the PNG at a scale.
  async function pictureFile(kind) {
    if (kind === 'svg') return new Blob([Module.UTF8ToString(Module._volt_web_svg())], { type: 'image/svg+xml' });
    const at = Module._volt_web_screenshot(await compressRows(kind).catch(() => 0), kind);
    return new Blob([Module.HEAPU8.slice(at, at + Module._volt_web_screenshot_size())], { type: 'image/png' });
  }
  async function savePicture(kind) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(await pictureFile(kind));
    link.download = `voltarikum-${timestamp()}${kind === 4 ? '-4x.png' : kind === 'svg' ? '.svg' : '.png'}`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
  document.getElementById('save').addEventListener('click', () => savePicture(1));
  // Beside it the small menu of every form of the picture, opened by its button and closed by it, a choice or Esc.
  const pictureMenu = document.getElementById('picture-menu');
  const choices = document.getElementById('picture-choices');
  function showChoices(open) {
    choices.hidden = !open;
    pictureMenu.setAttribute('aria-expanded', open);
  }
  pictureMenu.addEventListener('click', () => {
    showChoices(choices.hidden);
    choices.querySelector('button').focus();
  });
  choices.addEventListener('click', ({ target }) => {
    const kind = target.dataset.picture;
    showChoices(false);
    pictureMenu.focus();
    if (kind) savePicture(kind === 'svg' ? kind : +kind);
  });
  // The clipboard takes the file while it is still being made, so that the click still counts as the user's.
  document.getElementById('copy-picture').addEventListener('click', async () => {
    try {
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': pictureFile(4) })]);
      say('Bild kopiert (PNG, 2560 × 1920 Pixel).');
    } catch {
      say('Der Browser lässt kein Bild in die Zwischenablage; „Bild speichern“ speichert es als Datei.');
    }
  });
  // After a click on a tool the keys go to the program again; a button pressed by keyboard keeps the focus.
  document.getElementById('tools').addEventListener('click', (e) => {
    if (e.detail !== 0 && e.target instanceof HTMLButtonElement) canvas.focus();
  });

  // --- the runs ---
  function run() {
    pending.length = 0;
    ended.hidden = true;
    status.running = true;
    status.exitStatus = null;
    canvas.focus();
    Module.ccall('volt_web_run', 'number', [], [], { async: true }).then((exitStatus) => {
      status.running = false;
      // A lesson's next step: the program starts afresh at once (web/lesson.js).
      if (status.restartWanted) {
        status.restartWanted = false;
        run();
        return;
      }
      status.exitStatus = exitStatus;
      ended.hidden = false;
      document.getElementById('restart').focus();
    });
  }
  document.getElementById('restart').addEventListener('click', run);

  // The program tells of a new picture at every present; the page draws the rows changed since the last drawing
  // once an animation frame, however often the program presents, and not at all while the page is hidden.
  function showPicture(first, last) {
    if (!picture.draw(first, last)) return;
    status.lastShowMs = performance.now();
    ++status.shows;
    if (status.firstShowMs === null) {
      status.firstShowMs = status.lastShowMs;
      window.dispatchEvent(new Event('voltarikum-shown'));
    }
  }
  // The texts for the reader follow once the picture they belong to is on its way to the screen.
  let textsPending = false;
  function drawChangedRows() {
    status.framePending = false;
    const rows = Module._volt_web_take_changed_rows();
    if (rows >= 0) showPicture(Math.floor(rows / 65536), rows % 65536);
    if (textsPending) {
      textsPending = false;
      setTimeout(() => {
        const text = Module.UTF8ToString(Module._volt_web_reader_text());
        if (text) Module.volt.read(text);
      }, 0);
    }
  }
  function requestFrame() {
    if (status.framePending) return;
    status.framePending = true;
    requestAnimationFrame(drawChangedRows);
  }

  window.voltarikum = { say, status, pendingKeys: () => pending.length, wake: () => wakeProgram?.() };
  window.Module = {
    volt: {
      pictureChanged: requestFrame,
      textsChanged() {
        textsPending = true;
        requestFrame();
      },
      takeKey() {
        if (!pending.length) return null;
        status.lastKeyTakenMs = performance.now();
        return pending.shift();
      },
      // `waiting`: the program waits for a key or for time; otherwise a long drawing lets the page breathe, and
      // status.sleeping stays false, so that a test (or a script) does not take it for a wait.
      sleep(ms, waiting) {
        return new Promise((resolve) => {
          status.sleeping = waiting;
          ++status.sleeps;
          status.wakeMs = performance.now() + ms;
          const timer = setTimeout(() => wakeProgram(), pending.length ? 0 : ms);
          wakeProgram = () => {
            clearTimeout(timer);
            wakeProgram = null;
            status.sleeping = false;
            resolve();
          };
        });
      },
      soundOn() { return audio !== null && audio.state === 'running' && !muted; },
    },
    instantiateWasm(imports, receive) {
      instantiateProgram(imports).then(({ instance, module }) => receive(instance, module), () => {
        // Opened from a file, the page has already said what to do instead.
        if (notice.hidden) say('Das Programm konnte nicht geladen werden. Bitte die Seite neu laden.');
      });
      return {};
    },
    onRuntimeInitialized() {
      fit();
      run();
    },
  };

  // The program's wasm comes compressed, from the server (index.html starts its download at once) or from the
  // single file, and is inflated here while it arrives, so that a server that compresses nothing still sends
  // little; a server that compressed it once more, and the browser took that off again, sends it inflated.
  // A browser without DecompressionStream loads it as it is.
  async function instantiateProgram(imports) {
    const inflated = (body) => new Response(body.pipeThrough(new DecompressionStream('gzip')), {
      headers: { 'Content-Type': 'application/wasm' },
    });
    if (Module.wasmGzip) return WebAssembly.instantiateStreaming(inflated(new Blob([Module.wasmGzip]).stream()), imports);
    const plain = async (name) => {
      const fetched = await fetch(name);
      if (!fetched.ok) throw new Error(`${name}: ${fetched.status}`);
      return fetched;
    };
    if (!window.DecompressionStream) {
      return WebAssembly.instantiate(await (await plain('voltarikum.wasm')).arrayBuffer(), imports);
    }
    const fetched = await plain('voltarikum.wasm.gz');
    if (fetched.headers.has('Content-Encoding')) return WebAssembly.instantiate(await fetched.arrayBuffer(), imports);
    return WebAssembly.instantiateStreaming(inflated(fetched.body), imports);
  }
})();
