// The program's side of the page (the page's side is page.js): runs where the
// program runs, in a worker of its own that draws on the page's canvas handed
// over as an OffscreenCanvas, or, in a browser without one, on the page's own
// thread beside page.js. Either way it talks to the page only by messages:
//   from the page: 'start' (the options, the canvas, the sound's port),
//     'event' (a touch, a key, the page hidden or shown), 'size' (the play
//     area's pixels), 'ask' (a question from the page's scripts and tests);
//   to the page: 'progress', 'frame' (the first one is on screen), 'game',
//     'language', 'bands', 'turned', 'saves', 'error', 'print', 'answer',
//     'replay'.
// It keeps what platform/web*.cpp read (Module.leapfinHost) and what
// platform/web_page.cpp calls (Module.leapfin). Runs before the program.

(function () {
  var inWorker = typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope;
  var page = inWorker ? self : self.leapfinPage.port;
  function post(message, transfer) {
    page.postMessage(message, transfer || []);
  }

  // The program's output goes to the page's console.
  Module.print = function (text) { post({ type: 'print', text: text }); };
  Module.printErr = function (text) { post({ type: 'print', text: text, error: true }); };

  // The data file's download: emscripten reports "Downloading data... (got/total)".
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m) post({ type: 'progress', got: Number(m[1]), total: Number(m[2]) });
  };

  // The program's main() runs once both the runtime is up and the page has
  // said how to start (its options, its canvas; or the replay page, which
  // runs no game at all).
  Module.noInitialRun = true;
  var ready = false, start = null;
  Module.onRuntimeInitialized = function () {
    ready = true;
    begin();
  };
  function begin() {
    if (!ready || !start) return;
    if (start.replay) offerLastRecording();
    else callMain(start.args);
  }

  var host = {
    canvas: null,
    hidden: false,
    events: [],
    wantedSize: null,
    audio: null,      // { port, sampleRate, callback, device, buffer, frames, paused }

    createContext: function () {
      var attributes = { alpha: false, depth: false, stencil: false, antialias: false, majorVersion: 1, minorVersion: 0 };
      var context = GL.createContext(host.canvas, attributes);
      if (context) GL.makeContextCurrent(context);
      return context || 0;
    },
    destroyContext: function (context) {
      GL.deleteContext(context);
    },
    nextEvent: function () {
      return host.events.shift();
    },
    // Setting a canvas's size clears it: only when the play area changed.
    followCanvasSize: function () {
      var want = host.wantedSize;
      if (!want || !host.canvas) return;
      if (host.canvas.width !== want[0]) host.canvas.width = want[0];
      if (host.canvas.height !== want[1]) host.canvas.height = want[1];
      host.wantedSize = null;
    },

    openAudio: function (callback, device) {
      var audio = host.audio;
      if (!audio) return 0;
      audio.callback = callback;
      audio.device = device;
      // Each ask is a number of frames; the answer is as many interleaved
      // stereo frames, silent while the game's sound is paused.
      audio.port.onmessage = function (e) {
        var frames = e.data | 0;
        var samples = new Float32Array(frames * 2);
        if (audio.callback && !audio.paused) {
          if (frames > audio.frames) {
            if (audio.buffer) _free(audio.buffer);
            audio.buffer = _malloc(frames * 8);
            audio.frames = frames;
          }
          dynCall('viii', audio.callback, [audio.device, audio.buffer, frames * 8]);
          samples.set(HEAPF32.subarray(audio.buffer >> 2, (audio.buffer >> 2) + frames * 2));
        }
        audio.port.postMessage(samples, [samples.buffer]);
      };
      return audio.sampleRate;
    },
    closeAudio: function () {
      if (host.audio) host.audio.callback = 0;
    },
    pauseAudio: function (paused) {
      if (host.audio) host.audio.paused = paused;
    },
  };
  Module.leapfinHost = host;

  // What the program tells the page (platform/web_page.cpp).
  var leapfin = {
    storageReady: false,
    saving: false,
    saveAgain: false,
    saves: 0,
    game: 0,
    frames: 0,
    failed: false,
    recording: null,

    openStorage: function (dir) {
      FS.mkdirTree(dir);
      FS.mount(IDBFS, {}, dir);
      FS.syncfs(true, function (err) {
        // Without storage (a private window may refuse it) the game starts
        // afresh and keeps its progress for this visit only.
        if (err) Module.printErr('leapfin: the saved data could not be read: ' + err);
        leapfin.storageReady = true;
      });
    },
    // One copy at a time; a save asked for meanwhile follows it.
    saveStorage: function () {
      if (leapfin.saving) {
        leapfin.saveAgain = true;
        return;
      }
      leapfin.saving = true;
      post({ type: 'saves', saves: leapfin.saves, saving: true });
      FS.syncfs(false, function (err) {
        leapfin.saving = false;
        if (err) Module.printErr('leapfin: the progress could not be saved: ' + err);
        else leapfin.saves++;
        post({ type: 'saves', saves: leapfin.saves, saving: leapfin.saveAgain });
        if (leapfin.saveAgain) {
          leapfin.saveAgain = false;
          leapfin.saveStorage();
        }
      });
    },
    frameShown: function (frame) {
      if (leapfin.frames === 0) post({ type: 'frame' });
      leapfin.frames = frame;
    },
    setLanguage: function (code) { post({ type: 'language', code: code }); },
    setBands: function (top, bottom) { post({ type: 'bands', top: top, bottom: bottom }); },
    setTurned: function (turned) { post({ type: 'turned', turned: turned }); },
    setGame: function (game) {
      leapfin.game = game;
      post({ type: 'game', game: game !== 0 });
    },
    showError: function (message) {
      fail(message);
    },
    // The session's recording, written now if the program still runs.
    keptRecording: function () {
      try {
        if (leapfin.game) ccall('leapfin_keep_recording', null, ['number'], [leapfin.game]);
        leapfin.saveStorage();
      } catch (e) {
        // The program itself has stopped: the copy written last is offered.
      }
      if (!leapfin.recording) return null;
      try {
        return { name: leapfin.recording.split('/').pop(), text: FS.readFile(leapfin.recording, { encoding: 'utf8' }) };
      } catch (e) {
        return null;
      }
    },
  };
  Module.leapfin = leapfin;

  // The page shows the first fault, with the session's recording.
  function fail(message) {
    if (leapfin.failed) return;
    leapfin.failed = true;
    post({ type: 'error', message: message, recording: leapfin.keptRecording() });
  }
  Module.onAbort = function (what) {
    fail('The game stopped: ' + what);
  };
  self.addEventListener('error', function (e) {
    if (e.error && e.error.stack && !leapfin.failed) Module.printErr(e.error.stack);
    fail('The game stopped: ' + e.message);
  });

  // The page's questions: its scripts and the browser tests read the game
  // through these.
  var questions = {
    state: function () { return JSON.parse(ccall('leapfin_state', 'string', ['number'], [leapfin.game])); },
    endSession: function () { return JSON.parse(ccall('leapfin_end_session', 'string', ['number'], [leapfin.game])); },
    frames: function () { return leapfin.frames; },
    pixels: function () { return host.canvas ? [host.canvas.width, host.canvas.height] : null; },
    memory: function () { return HEAP8.buffer.byteLength; },
    readFile: function (path) { return FS.readFile(path, { encoding: 'utf8' }); },
    readdir: function (path) { return FS.readdir(path); },
    writeFile: function (args) { FS.writeFile(args[0], args[1]); },
    saveStorage: function () { leapfin.saveStorage(); },
    recording: function () { return leapfin.keptRecording(); },
  };

  var kinds = { down: 1, move: 2, up: 3, cancel: 4, key: 5, hidden: 6, shown: 7, blur: 8, focus: 9 };

  function onMessage(e) {
    var m = e.data;
    switch (m.type) {
      case 'start':
        host.canvas = m.canvas || self.leapfinPage.canvas;
        host.wantedSize = m.size;
        host.followCanvasSize();
        host.hidden = m.hidden;
        if (m.audio) host.audio = { port: m.audio.port, sampleRate: m.audio.sampleRate, frames: 0, paused: false };
        start = m;
        begin();
        break;
      case 'size':
        host.wantedSize = [m.width, m.height];
        break;
      case 'event':
        if (m.kind === 'hidden') host.hidden = true;
        if (m.kind === 'shown') host.hidden = false;
        host.events.push({ kind: kinds[m.kind], id: m.id, x: m.x, y: m.y, key: m.key });
        break;
      case 'ask': {
        var answer = { type: 'answer', id: m.id };
        try {
          answer.value = questions[m.what](m.arg);
        } catch (err) {
          answer.error = String(err && err.message || err);
        }
        post(answer);
        break;
      }
    }
  }
  if (inWorker) self.onmessage = onMessage;
  else page.onmessage = onMessage;

  // index.html?replay: no game; the last session's recording, for the page
  // to offer for download.
  function offerLastRecording() {
    var folder = '/data/recordings';
    FS.mkdirTree('/data');
    FS.mount(IDBFS, {}, '/data');
    FS.syncfs(true, function (err) {
      var best = null, most = 0;
      var names = [];
      try {
        names = err ? [] : FS.readdir(folder);
      } catch (e) {
        // No recordings yet.
      }
      names.forEach(function (name) {
        var m = /^session-(\d+)\.txt$/.exec(name);
        if (m && Number(m[1]) > most) {
          most = Number(m[1]);
          best = name;
        }
      });
      var recording = best ? { name: best, text: FS.readFile(folder + '/' + best, { encoding: 'utf8' }) } : null;
      post({ type: 'replay', recording: recording });
    });
  }
})();
