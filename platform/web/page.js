// The page's half of the browser build (the program's half is host.js, with
// platform/web*.cpp). The program runs in a worker of its own and draws on
// the page's canvas, handed to it as an OffscreenCanvas: a phone's main
// thread then has only the browser's own work and this script's, and the
// game's frames cannot hold up a touch. A browser without OffscreenCanvas
// (or index.html?thread=page) runs the program here, beside this script,
// through the same messages.
//
// Here: the loading bar, errors shown on the page with the session's
// recording to download, the touches, mouse and keys passed on, the sound
// (an audio worklet the program feeds through a port of its own), and what
// makes the page an app: its service worker, full screen on the first
// touch, the language and the colours of the bands round the play area.
// The page's scripts and the browser tests read the game through
// window.leapfin (leapfin.ask(what) answers with a promise).

(function () {
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var errorBox = document.getElementById('error');
  var canvas = document.getElementById('canvas');
  var params = new URLSearchParams(window.location.search);
  var replay = params.has('replay');
  // The page's own options; every other one goes to the program:
  // index.html?lang=ru&seed=3 runs the game as `leapfin --lang ru --seed 3`.
  var pageOptions = { replay: true, thread: true };
  var args = [];
  params.forEach(function (value, key) {
    if (pageOptions[key]) return;
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  var inWorker = params.get('thread') !== 'page' && typeof canvas.transferControlToOffscreen === 'function' &&
    typeof Worker === 'function';

  var leapfin = {
    thread: inWorker ? 'worker' : 'page',
    game: false,          // the game is made and running
    firstFrameAt: null,   // performance.now() when its first frame was on screen
    saves: 0,             // copies of the saved data finished
    saving: false,
    failed: false,
    turned: false,        // the game stands behind its turn screen (a phone on its side)
    audioContext: null,
    audioNode: null,
    // A question for the program (host.js: state, frames, pixels, memory,
    // readFile, readdir, writeFile, saveStorage, recording, endSession).
    ask: ask,
    state: function () { return ask('state'); },
  };
  window.leapfin = leapfin;
  window.leapfinState = leapfin.state;

  var program;       // the worker, or the port to the program beside this script
  var asked = {};
  var lastAsk = 0;
  function ask(what, arg) {
    return new Promise(function (resolve, reject) {
      var id = ++lastAsk;
      asked[id] = { resolve: resolve, reject: reject };
      program.postMessage({ type: 'ask', id: id, what: what, arg: arg });
    });
  }
  function send(message) {
    if (program) program.postMessage(message);
  }

  function downloadLink(recording, text) {
    var a = document.createElement('a');
    a.id = 'recording';
    a.href = URL.createObjectURL(new Blob([recording.text], { type: 'text/plain' }));
    a.download = 'leapfin-' + recording.name;
    a.textContent = text;
    a.style.color = '#9fd8ff';
    return a;
  }

  function showError(message, recording) {
    if (leapfin.failed) return;
    leapfin.failed = true;
    if (loading) loading.hidden = true;
    canvas.hidden = true;
    errorBox.textContent = message;
    errorBox.hidden = false;
    console.error(message);
    if (recording === undefined) {
      // A fault of the page's own: the program still runs and writes it.
      ask('recording').then(offerRecording, function () {});
    } else {
      offerRecording(recording);
    }
  }
  function offerRecording(recording) {
    if (!recording || errorBox.querySelector('#recording')) return;
    var p = document.createElement('p');
    p.appendChild(document.createTextNode('To help mend it, send the developers this message and '));
    p.appendChild(downloadLink(recording, 'the recording of this session'));
    p.appendChild(document.createTextNode('.'));
    errorBox.appendChild(p);
  }
  window.addEventListener('error', function (e) {
    showError('The game stopped: ' + e.message);
  });

  // index.html?replay: no game, the last session's recording to download.
  function showReplay(recording) {
    if (loading) loading.hidden = true;
    canvas.hidden = true;
    var panel = document.createElement('div');
    panel.id = 'replay';
    panel.style.cssText = 'position: fixed; inset: 0; padding: 24px; font: 18px/1.5 sans-serif; color: #e8f4ff;' +
      ' -webkit-user-select: text; user-select: text;';
    document.body.appendChild(panel);
    if (!recording) {
      panel.textContent = 'No session has been recorded in this browser yet.';
      return;
    }
    panel.appendChild(document.createTextNode('The last session played here: '));
    panel.appendChild(downloadLink(recording, 'download its recording'));
    panel.appendChild(document.createTextNode(' and send it to the developers with what went wrong.'));
  }

  // The service worker (sw.js, written by tools/web-build.sh) keeps the
  // page's files for visits without a network. Browsers allow one only in a
  // secure context: HTTPS, or this machine's own address. Registered once
  // the game is on screen, so that its copying does not slow the first load.
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('leapfin: the page will not play offline: ' + err);
    });
  }

  // The bands above and below the play area continue the level's sky; the
  // phone's status bar takes its top colour.
  function setBands(top, bottom) {
    var root = document.documentElement.style;
    root.setProperty('--band-top', top);
    root.setProperty('--band-bottom', bottom);
    var theme = document.querySelector('meta[name=theme-color]');
    if (theme) theme.content = top;
  }

  function onMessage(e) {
    var m = e.data;
    switch (m.type) {
      case 'progress':
        if (progress) progress.style.width = Math.min(100, (100 * m.got) / m.total) + '%';
        break;
      case 'frame':
        leapfin.firstFrameAt = performance.now();
        if (loading) loading.hidden = true;
        registerServiceWorker();
        break;
      case 'game':
        leapfin.game = m.game;
        break;
      case 'language':
        // The page speaks the game's language (screen readers, translation offers).
        document.documentElement.lang = m.code;
        break;
      case 'bands':
        setBands(m.top, m.bottom);
        break;
      case 'turned':
        leapfin.turned = m.turned;
        break;
      case 'saves':
        leapfin.saves = m.saves;
        leapfin.saving = m.saving;
        break;
      case 'error':
        showError(m.message, m.recording);
        break;
      case 'print':
        if (m.error) console.warn(m.text);
        else console.log(m.text);
        break;
      case 'answer': {
        var waiting = asked[m.id];
        delete asked[m.id];
        if (!waiting) break;
        if (m.error !== undefined) waiting.reject(new Error(m.error));
        else waiting.resolve(m.value);
        break;
      }
      case 'replay':
        showReplay(m.recording);
        break;
    }
  }

  // The sound: an audio worklet that asks the program for blocks of samples
  // through a port of its own, a few blocks ahead of what it plays. The
  // asks and the answers pass between the sound's thread and the program's;
  // the page's thread carries none of them.
  var kWorklet = '(' + function () {
    var kBlock = 512;   // frames a question asks for
    var kAhead = 2048;  // frames kept asked for or waiting: about 43 ms at 48 kHz
    registerProcessor('leapfin-sound', class extends AudioWorkletProcessor {
      constructor() {
        super();
        this.blocks = [];
        this.offset = 0;
        this.waiting = 0;  // frames in hand
        this.asked = 0;    // frames asked for, not yet come
        this.feed = null;
        this.port.onmessage = (e) => {
          this.feed = e.data;
          this.feed.onmessage = (m) => {
            const block = m.data;
            this.asked -= block.length / 2;
            this.waiting += block.length / 2;
            this.blocks.push(block);
          };
        };
      }
      process(inputs, outputs) {
        const out = outputs[0];
        const left = out[0], right = out[1] || out[0];
        for (let i = 0; i < left.length; i++) {
          const block = this.blocks[0];
          if (!block) {
            left[i] = right[i] = 0;  // the program is late: a moment of silence
            continue;
          }
          left[i] = block[this.offset];
          right[i] = block[this.offset + 1];
          this.offset += 2;
          --this.waiting;
          if (this.offset >= block.length) {
            this.blocks.shift();
            this.offset = 0;
          }
        }
        while (this.feed && this.waiting + this.asked < kAhead) {
          this.feed.postMessage(kBlock);
          this.asked += kBlock;
        }
        return true;
      }
    });
  } + ')();';

  function openSound() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return null;
    var context;
    try {
      context = new Context({ latencyHint: 'interactive' });
    } catch (e) {
      return null;
    }
    // Worklets are only for secure contexts (HTTPS, this machine's address).
    if (!context.audioWorklet) {
      context.close();
      return null;
    }
    var feed = new MessageChannel();
    var url = URL.createObjectURL(new Blob([kWorklet], { type: 'application/javascript' }));
    context.audioWorklet.addModule(url).then(function () {
      var node = new AudioWorkletNode(context, 'leapfin-sound', { numberOfInputs: 0, outputChannelCount: [2] });
      node.connect(context.destination);
      node.port.postMessage(feed.port1, [feed.port1]);
      leapfin.audioNode = node;
    }).catch(function (err) {
      console.warn('leapfin: no sound: ' + err);
    });
    leapfin.audioContext = context;
    // Browsers start sound only after the player has touched the page.
    function resume() {
      if (context.state === 'suspended' && document.visibilityState !== 'hidden') context.resume();
    }
    ['touchend', 'mousedown', 'keydown'].forEach(function (name) {
      document.addEventListener(name, resume, { capture: true });
    });
    return { port: feed.port2, sampleRate: context.sampleRate };
  }

  // The play area's pixels: its size on the page at the screen's pixel ratio.
  var box = null;
  function playAreaPixels() {
    box = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(box.width * ratio)), Math.max(1, Math.round(box.height * ratio))];
  }
  function followSize() {
    var size = playAreaPixels();
    send({ type: 'size', width: size[0], height: size[1] });
  }

  // Touches and the mouse's left button, as fractions of the play area.
  function place(x, y) {
    if (!box) box = canvas.getBoundingClientRect();
    return { x: (x - box.left) / box.width, y: (y - box.top) / box.height };
  }
  function finger(kind, id, x, y) {
    var at = place(x, y);
    send({ type: 'event', kind: kind, id: id, x: at.x, y: at.y });
  }
  function touches(kind) {
    return function (e) {
      e.preventDefault();  // no mouse events made up after it, no scrolling
      for (var i = 0; i < e.changedTouches.length; i++) {
        var t = e.changedTouches[i];
        finger(kind, t.identifier + 1, t.clientX, t.clientY);
      }
    };
  }
  var mouseDown = false;
  function listen() {
    canvas.addEventListener('touchstart', touches('down'), { passive: false });
    canvas.addEventListener('touchmove', touches('move'), { passive: false });
    canvas.addEventListener('touchend', touches('up'), { passive: false });
    canvas.addEventListener('touchcancel', touches('cancel'), { passive: false });
    canvas.addEventListener('mousedown', function (e) {
      if (e.button !== 0) return;
      mouseDown = true;
      finger('down', 0, e.clientX, e.clientY);
    });
    window.addEventListener('mousemove', function (e) {
      if (mouseDown) finger('move', 0, e.clientX, e.clientY);
    });
    window.addEventListener('mouseup', function (e) {
      if (e.button !== 0 || !mouseDown) return;
      mouseDown = false;
      finger('up', 0, e.clientX, e.clientY);
    });
    document.addEventListener('keydown', function (e) {
      if (e.repeat) return;
      var name = keyName(e);
      if (name) send({ type: 'event', kind: 'key', key: name });
    });
    // Nothing plays while the page is hidden. Back in sight the sound
    // resumes, or, where the browser wants a touch first, with the next touch.
    document.addEventListener('visibilitychange', function () {
      var hidden = document.visibilityState === 'hidden';
      send({ type: 'event', kind: hidden ? 'hidden' : 'shown' });
      var context = leapfin.audioContext;
      if (!context) return;
      if (hidden) context.suspend();
      else if (context.state === 'suspended') context.resume();
    });
    window.addEventListener('blur', function () { send({ type: 'event', kind: 'blur' }); });
    window.addEventListener('focus', function () { send({ type: 'event', kind: 'focus' }); });
    window.addEventListener('resize', followSize);
    if (typeof ResizeObserver === 'function') new ResizeObserver(followSize).observe(canvas);
  }

  // The game's names for keys: lower case, as its input scripts write them.
  var kKeys = {
    ' ': 'space', Escape: 'escape', Enter: 'return', Tab: 'tab', Backspace: 'backspace', Delete: 'delete',
    ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down', Home: 'home', End: 'end',
    PageUp: 'pageup', PageDown: 'pagedown',
  };
  var kSides = { Shift: 'shift', Control: 'ctrl', Alt: 'alt', Meta: 'gui' };
  function keyName(e) {
    if (kKeys[e.key]) return kKeys[e.key];
    if (kSides[e.key]) return (e.location === 2 ? 'right ' : 'left ') + kSides[e.key];
    if (/^F\d{1,2}$/.test(e.key)) return e.key.toLowerCase();
    if (e.key.length === 1) return e.key.toLowerCase();
    return null;
  }

  // A long press opens no menu, a double tap zooms nothing.
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); });

  // The first touch asks for the whole screen (browsers grant it only in
  // answer to one), and, once there, for portrait. Not from an installed
  // app, which is full screen already, nor from a mouse.
  function askForFullScreenOnFirstTouch() {
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    var installed = window.matchMedia && window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
    if (!request || installed) return;
    function ask() {
      document.removeEventListener('touchend', ask, true);
      if (document.fullscreenElement || document.webkitFullscreenElement) return;
      var asked;
      try {
        asked = request.call(root, { navigationUI: 'hide' });
      } catch (e) {
        return;
      }
      Promise.resolve(asked).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
      }).catch(function () {
        // Refused (a browser without it, or the player said no): play in the page.
      });
    }
    document.addEventListener('touchend', ask, true);
  }

  // The program: started at once, so that it fetches its code and data
  // while this page lays itself out.
  var start = { type: 'start', args: args, replay: replay, size: playAreaPixels(),
                hidden: document.visibilityState === 'hidden' };
  var transfer = [];
  var sound = replay ? null : openSound();
  if (sound) {
    start.audio = sound;
    transfer.push(sound.port);
  }
  if (inWorker) {
    program = new Worker('leapfin.js');
    program.onmessage = onMessage;
    program.onerror = function (e) {
      e.preventDefault();
      showError('The game stopped: ' + (e.message || 'its program did not load'), null);
    };
    start.canvas = canvas.transferControlToOffscreen();
    transfer.push(start.canvas);
  } else {
    var channel = new MessageChannel();
    program = channel.port1;
    program.onmessage = onMessage;
    self.leapfinPage = { port: channel.port2, canvas: canvas };
    var script = document.createElement('script');
    script.src = 'leapfin.js';
    script.onerror = function () { showError('The game stopped: its program did not load', null); };
    document.body.appendChild(script);
  }
  program.postMessage(start, transfer);
  if (!replay) {
    listen();
    askForFullScreenOnFirstTouch();
  }
})();
