// The page's half of the session recordings (the program writes each
// session's recording to /data/recordings/session-N.txt, kept in the
// browser's storage with the progress; app/browser.cpp): the error screen
// offers the session's recording for download, and index.html?replay offers
// the last one, without starting the game. Runs after page.js.

(function () {
  var leapfin = Module.leapfin;
  var folder = '/data/recordings';

  function exists(path) {
    try {
      FS.stat(path);
      return true;
    } catch (e) {
      return false;
    }
  }

  // The newest session-N.txt, or null.
  function newest() {
    var names = exists(folder) ? FS.readdir(folder) : [];
    var best = null, most = 0;
    names.forEach(function (name) {
      var m = /^session-(\d+)\.txt$/.exec(name);
      if (m && Number(m[1]) > most) {
        most = Number(m[1]);
        best = folder + '/' + name;
      }
    });
    return best;
  }

  function downloadLink(path, text) {
    var a = document.createElement('a');
    a.id = 'recording';
    a.href = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'text/plain' }));
    a.download = 'leapfin-' + path.split('/').pop();
    a.textContent = text;
    a.style.color = '#9fd8ff';
    return a;
  }

  // The error screen: the recording of the session that met the fault,
  // written now when the game can still write it.
  leapfin.offerRecording = function (box) {
    try {
      if (leapfin.game) ccall('leapfin_keep_recording', null, ['number'], [leapfin.game]);
      leapfin.saveStorage();
    } catch (e) {
      // The program itself has stopped: the copy written last is offered.
    }
    if (!leapfin.recording || !exists(leapfin.recording)) return;
    var p = document.createElement('p');
    p.appendChild(document.createTextNode('To help mend it, send the developers this message and '));
    p.appendChild(downloadLink(leapfin.recording, 'the recording of this session'));
    p.appendChild(document.createTextNode('.'));
    box.appendChild(p);
  };

  if (!new URLSearchParams(window.location.search).has('replay')) return;

  // index.html?replay: no game, the last session's recording to download.
  Module.noInitialRun = true;
  var before = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    if (before) before();
    var loading = document.getElementById('loading');
    if (loading) loading.hidden = true;
    Module.canvas.hidden = true;
    var panel = document.createElement('div');
    panel.id = 'replay';
    panel.style.cssText = 'position: fixed; inset: 0; padding: 24px; font: 18px/1.5 sans-serif; color: #e8f4ff;' +
      ' -webkit-user-select: text; user-select: text;';
    document.body.appendChild(panel);
    FS.mkdirTree('/data');
    FS.mount(IDBFS, {}, '/data');
    FS.syncfs(true, function (err) {
      var path = err ? null : newest();
      if (!path) {
        panel.textContent = 'No session has been recorded in this browser yet.';
        return;
      }
      panel.appendChild(document.createTextNode('The last session played here: '));
      panel.appendChild(downloadLink(path, 'download its recording'));
      panel.appendChild(document.createTextNode(' and send it to the developers with what went wrong.'));
    });
  };
})();
