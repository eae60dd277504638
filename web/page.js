'use strict';
// The page around the program: it shows the picture the program presents, collects the keys from the keyboard
// and the key bar, plays the tones, saves screenshots, and starts the program (again). The program reaches it
// through Module.volt (see src/hosts/web/web_host.cpp).
(() => {
  const canvas = document.getElementById('picture');
  const context = canvas.getContext('2d', { alpha: false });
  const ended = document.getElementById('ended');
  const muteButton = document.getElementById('mute');

  // The program's input: "n:NAME" for a key with a name (the names of the command line's key script), "t:CHAR"
  // for a typed character.
  const pending = [];
  let wakeProgram = null;
  // What the page's own test watches: whether the program waits, how often it has drawn, and how it ended.
  const status = {
    sleeping: false, shows: 0, firstShowMs: null, lastShowMs: null, keysSent: 0, lastKeyTakenMs: null, soundSamples: 0,
    running: false, exitStatus: null,
  };

  const namedKeys = {
    Enter: 'Enter', Backspace: 'Backspace', Tab: 'Tab', Escape: 'Esc', ArrowUp: 'Up', ArrowDown: 'Down',
    ArrowLeft: 'Left', ArrowRight: 'Right', Home: 'Home', End: 'End', PageUp: 'PgUp', PageDown: 'PgDn',
    Insert: 'Ins', Delete: 'Del',
  };
  for (let i = 1; i <= 12; ++i) namedKeys[`F${i}`] = `F${i}`;

  function send(event) {
    if (!status.running) return;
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
    if (!status.running) return;
    // Tab moves between the canvas and the page's buttons (the program has no use for it); on a button, Enter and
    // Space press the button.
    if (e.key === 'Tab' || (e.target instanceof HTMLButtonElement && (e.key === 'Enter' || e.key === ' '))) return;
    const name = namedKeys[e.key];
    if (name) {
      e.preventDefault();
      startSound();
      send(`n:${name}`);
      return;
    }
    // Ctrl and Meta combinations stay the browser's; Ctrl+Alt is AltGr on some systems and types characters.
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

  // --- the picture: the largest whole factor of device pixels that leaves room for the key bar ---
  function fit() {
    const room = document.getElementById('keybar').offsetHeight + document.getElementById('tools').offsetHeight + 32;
    const ratio = window.devicePixelRatio || 1;
    const factor = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / 640, (window.innerHeight - room) * ratio / 480)));
    canvas.style.width = `${640 * factor / ratio}px`;
    canvas.style.height = `${480 * factor / ratio}px`;
  }
  window.addEventListener('resize', fit);
  fit();

  // --- screenshots ---
  function timestamp() {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
  }
  // The image rows compressed by the browser's own deflate into the program's room for them; 0 where the browser
  // lacks it, and the file keeps them stored uncompressed.
  async function compressRows() {
    if (!window.CompressionStream) return 0;
    const at = Module._volt_web_screenshot_rows();
    const rows = Module.HEAPU8.slice(at, at + Module._volt_web_screenshot_size());
    const stream = new Blob([rows]).stream().pipeThrough(new CompressionStream('deflate'));
    const zlib = new Uint8Array(await new Response(stream).arrayBuffer());
    // The room first: making it may grow the program's memory, which replaces Module.HEAPU8.
    const room = Module._volt_web_compressed_rows(zlib.length);
    Module.HEAPU8.set(zlib, room);
    return zlib.length;
  }
  document.getElementById('save').addEventListener('click', async () => {
    const at = Module._volt_web_screenshot(await compressRows().catch(() => 0));
    const bytes = Module.HEAPU8.slice(at, at + Module._volt_web_screenshot_size());
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    link.download = `voltarikum-${timestamp()}.png`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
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
      status.exitStatus = exitStatus;
      ended.hidden = false;
      document.getElementById('restart').focus();
    });
  }
  document.getElementById('restart').addEventListener('click', run);

  window.voltarikum = { status, pendingKeys: () => pending.length };
  window.Module = {
    volt: {
      show(bytes, width, height) {
        context.putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), width, height), 0, 0);
        status.lastShowMs = performance.now();
        if (status.firstShowMs === null) status.firstShowMs = status.lastShowMs;
        ++status.shows;
      },
      takeKey() {
        if (!pending.length) return null;
        status.lastKeyTakenMs = performance.now();
        return pending.shift();
      },
      sleep(ms) {
        return new Promise((resolve) => {
          status.sleeping = true;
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
    onRuntimeInitialized: run,
  };
})();
