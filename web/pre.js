// The page side of the browser build, run before the game's main (emcc --pre-js). It keeps the
// save in the browser's storage (IndexedDB through IDBFS), measures the safe area, starts the
// sound on the first tap, and shows what went wrong when the game cannot start.
if (typeof window === 'object') {
  Module.preRun = Module.preRun || [];
  Module.btSavedWrites = -1;

  // The save folder: $XDG_DATA_HOME/bouncetrack, held in memory and copied to IndexedDB. The copy
  // read at start must be in place before main opens the store.
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = '/save';
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('bt-save');
    FS.syncfs(true, function (err) {
      if (err) console.error('bouncetrack: the saved game could not be read from the browser storage: ' + err);
      removeRunDependency('bt-save');
    });
  });

  // One copy at a time; a commit made meanwhile is copied right after. btSavedWrites tells which
  // of the store's writes are in the browser's storage.
  var btSync = { busy: false, pending: null, last: 0 };
  Module.btSyncSave = function (writes) {
    btSync.last = writes;
    if (btSync.busy) { btSync.pending = writes; return; }
    btSync.busy = true;
    FS.syncfs(false, function (err) {
      btSync.busy = false;
      if (err) console.error('bouncetrack: saving to the browser storage failed: ' + err);
      else Module.btSavedWrites = writes;
      if (btSync.pending !== null) { var next = btSync.pending; btSync.pending = null; Module.btSyncSave(next); }
    });
  };
  // Files the store does not count (the analytics outbox, the log) are copied every few seconds,
  // and everything when the page is hidden or left.
  setInterval(function () { if (Module.calledRun) Module.btSyncSave(btSync.last); }, 3000);
  var btFlush = function () { if (Module.calledRun) Module.btSyncSave(btSync.last); };
  document.addEventListener('visibilitychange', function () { if (document.hidden) btFlush(); });
  window.addEventListener('pagehide', btFlush);

  // CSS env(safe-area-inset-*) in CSS pixels: top, right, bottom, left.
  Module.btSafeArea = function (side) {
    var probe = document.getElementById('bt-safe-area');
    if (!probe) {
      probe = document.createElement('div');
      probe.id = 'bt-safe-area';
      probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) ' +
        'env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
      document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    return parseFloat([style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft][side]) || 0;
  };

  // Browsers let a page make sound only after a tap, a click or a key.
  var btResumeAudio = function () {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  };
  ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, btResumeAudio, true);
  });

  // The last lines of the game's error output, shown on the page if it stops before its first frame.
  var btErrors = [];
  Module.printErr = function (text) {
    console.error(text);
    btErrors.push(text);
    if (btErrors.length > 8) btErrors.shift();
  };
  Module.btFirstFrame = function () {
    var status = document.getElementById('status');
    if (status) status.style.display = 'none';
    Module.btFirstFrameMs = performance.now();
  };
  Module.onExit = Module.onAbort = function () {
    var status = document.getElementById('status');
    if (status) status.textContent = btErrors.join('\n') || 'The game stopped.';
  };
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    // main returns at once when the frame loop runs; an early return is a failed start.
    setTimeout(function () { if (!Module.btFirstFrameMs && btErrors.length) Module.onExit(); }, 0);
  });
}
