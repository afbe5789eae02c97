// The page's half of the browser build (the program's half is
// platform/web_page.cpp): the loading bar, errors shown on the page, the
// saved data's copy in the browser's storage, and the game's state for the
// page's scripts (window.leapfinState()). Runs before the program starts.

(function () {
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var errorBox = document.getElementById('error');

  // index.html?lang=ru&seed=3 runs the game as `leapfin --lang ru --seed 3`.
  var args = [];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    if (key === 'replay') return;  // the page's own (recordings.js)
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');

  // The data file's download: emscripten reports "Downloading data... (got/total)".
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m && progress) progress.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
  };

  function showError(message) {
    if (loading) loading.hidden = true;
    Module.canvas.hidden = true;
    errorBox.textContent = message;
    errorBox.hidden = false;
    if (Module.leapfin.offerRecording) Module.leapfin.offerRecording(errorBox);
  }
  Module.onAbort = function (what) {
    showError('The game stopped: ' + what);
  };
  window.addEventListener('error', function (e) {
    if (!Module.leapfin.failed) showError('The game stopped: ' + e.message);
  });

  // Browsers start sound only after the player has touched the page. SDL's
  // audio hands its context here (newer emscriptens bring this function).
  window.autoResumeAudioContext = function (context) {
    function resume() {
      if (context.state !== 'suspended') return;
      context.resume();
    }
    ['touchend', 'mousedown', 'keydown'].forEach(function (name) {
      document.addEventListener(name, resume, { capture: true });
    });
  };
  // Nothing plays while the page is hidden. Back in sight the sound resumes,
  // or, where the browser wants a touch first, with the next touch above.
  document.addEventListener('visibilitychange', function () {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (document.visibilityState === 'hidden') context.suspend();
    else if (context.state === 'suspended') context.resume();
  });

  // A long press opens no menu, a double tap zooms nothing.
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); });

  var leapfin = {
    storageReady: false,
    saving: false,
    saveAgain: false,
    saves: 0,       // copies finished
    game: 0,        // the running game, for leapfin_state
    frames: 0,
    firstFrameAt: null,  // performance.now() of the first frame on screen
    failed: false,

    openStorage: function (dir) {
      FS.mkdirTree(dir);
      FS.mount(IDBFS, {}, dir);
      FS.syncfs(true, function (err) {
        // Without storage (a private window may refuse it) the game starts
        // afresh and keeps its progress for this visit only.
        if (err) console.warn('leapfin: the saved data could not be read: ' + err);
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
      FS.syncfs(false, function (err) {
        leapfin.saving = false;
        if (err) console.warn('leapfin: the progress could not be saved: ' + err);
        else leapfin.saves++;
        if (leapfin.saveAgain) {
          leapfin.saveAgain = false;
          leapfin.saveStorage();
        }
      });
    },
    frameShown: function (frame) {
      leapfin.frames = frame;
      if (leapfin.firstFrameAt === null) {
        leapfin.firstFrameAt = performance.now();
        if (loading) loading.hidden = true;
      }
    },
    showError: function (message) {
      leapfin.failed = true;
      showError(message);
    },
    state: function () {
      return JSON.parse(ccall('leapfin_state', 'string', ['number'], [leapfin.game]));
    },
  };
  Module.leapfin = leapfin;
  window.leapfinState = leapfin.state;
})();
