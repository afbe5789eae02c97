// The page's half of the browser build (the program's half is
// platform/web_page.cpp): the loading bar, errors shown on the page, the
// saved data's copy in the browser's storage, the game's state for the
// page's scripts (window.leapfinState()), and what makes the page an app:
// its service worker, full screen on the first touch, the language and the
// colours of the bands round the play area. Runs before the program starts.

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
  askForFullScreenOnFirstTouch();

  // The page speaks the game's language (screen readers, translation offers).
  function setLanguage(code) {
    document.documentElement.lang = code;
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

  var leapfin = {
    storageReady: false,
    saving: false,
    saveAgain: false,
    saves: 0,       // copies finished
    game: 0,        // the running game, for leapfin_state
    frames: 0,
    firstFrameAt: null,  // performance.now() of the first frame on screen
    failed: false,
    turned: false,       // the game stands behind its turn screen (a phone on its side)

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
        registerServiceWorker();
      }
    },
    setLanguage: setLanguage,
    setBands: setBands,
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
