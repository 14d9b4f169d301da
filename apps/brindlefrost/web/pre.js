// Runs in the page before the game's main: its command line, the data folder in the page's storage
// (IndexedDB), and the hooks through which tools/web/play.sh drives a run.
//
// Whoever drives the page may set, before the page loads (window.bfRun):
//   args:  the command line (else the page's address: ?args=--seed%201 ..., else the window's size)
//   env:   environment variables (SDL_VIDEODRIVER=offscreen: fixed-step frames, as with no display)
//   files: {path: base64 text} written before main; those in /data replace what the storage holds
// and reads back window.bfExit = {status, files} once the game has ended and its storage is synced.
var bfRun = (typeof window !== "undefined" && window.bfRun) || {};
var bfDataDir = "/data";

Module["arguments"] = (function () {
  if (bfRun.args) return bfRun.args.slice();
  var args = [];
  var query = new URLSearchParams(location.search).get("args");
  if (query) args = query.split(" ").filter(function (a) { return a.length > 0; });
  if (args.indexOf("--size") < 0) {
    // The window's size in CSS pixels; the canvas backs it with device pixels.
    args.push("--size", Math.max(16, window.innerWidth) + "x" + Math.max(16, window.innerHeight));
  }
  return args;
})();
if (Module["arguments"].indexOf("--data-dir") < 0) Module["arguments"].push("--data-dir", bfDataDir);

// Milliseconds from the page's navigation to the moments a driver may want to time.
var bfTimes = {};
Module["onRuntimeInitialized"] = function () { bfTimes.runtimeReady = performance.now(); };
Module["print"] = function (text) { console.log(text); };
Module["printErr"] = function (text) {
  if (bfTimes.mainMenu === undefined && text.indexOf("main menu ready") >= 0) bfTimes.mainMenu = performance.now();
  console.warn(text);
};

// One sync to IndexedDB at a time; writes during a sync are picked up by the next one. A sync copies
// every changed file in one transaction, so the stored save is the old one or the whole new one.
Module["bfStorage"] = (function () {
  var running = false, again = false, waiting = [], synced = 0;
  function run() {
    running = true;
    again = false;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.error("saving to the page's storage failed: " + error);
      if (again) return run();
      synced += 1;
      var done = waiting;
      waiting = [];
      done.forEach(function (f) { f(); });
    });
  }
  return {
    sync: function () { if (running) again = true; else run(); },
    whenSynced: function (f) { waiting.push(f); if (!running) run(); },
    // How many syncs have completed: a driver mirrors the data folder when it grows.
    syncs: function () { return synced; },
  };
})();

// Makes the folders above `path`; gives back `path`.
function bfFolderFor(path) {
  var dir = "";
  path.split("/").slice(0, -1).forEach(function (part) {
    if (!part) return;
    dir += "/" + part;
    try { FS.mkdir(dir); } catch (e) { /* there already */ }
  });
  return path;
}

function bfDecode(base64) {
  var bytes = atob(base64), out = new Uint8Array(bytes.length);
  for (var i = 0; i < bytes.length; ++i) out[i] = bytes.charCodeAt(i);
  return out;
}

Module["preRun"] = (Module["preRun"] || []).concat([function () {
  for (var name in bfRun.env || {}) ENV[name] = bfRun.env[name];
  FS.mkdir(bfDataDir);
  FS.mount(IDBFS, {}, bfDataDir);
  addRunDependency("bf-storage");
  FS.syncfs(true, function (error) {
    if (error) console.error("reading the page's storage failed: " + error);
    var files = bfRun.files || {};
    for (var path in files) FS.writeFile(bfFolderFor(path), bfDecode(files[path]));
    bfStartTimes = bfModified();
    // The folders of the files the run writes exist, as they do on the driver's side.
    (bfRun.collect || []).forEach(bfFolderFor);
    removeRunDependency("bf-storage");
  });
}]);

// Closing the tab: what the game wrote last goes to the storage (it syncs after every save anyway).
window.addEventListener("pagehide", function () { Module["bfStorage"].sync(); });

// When each file of the data folder was last written, by path.
function bfModified() {
  var times = {};
  try {
    FS.readdir(bfDataDir).forEach(function (name) {
      var stat = FS.stat(bfDataDir + "/" + name);
      if (FS.isFile(stat.mode)) times[bfDataDir + "/" + name] = stat.mtime.getTime();
    });
  } catch (e) { /* no data folder */ }
  return times;
}
var bfStartTimes = {};

// The files a driver asked for, as base64, by path, and in `unwritten` those of the data folder
// this run has not written (the driver leaves its copies of them alone, as the game does natively).
function bfFiles(paths, dirs) {
  var now = bfModified();
  var out = {};
  Object.defineProperty(out, "unwritten", { value: [], enumerable: false });
  function take(path) {
    try {
      var bytes = FS.readFile(path), text = "";
      for (var i = 0; i < bytes.length; i += 8192)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      out[path] = btoa(text);
    } catch (e) { /* not written by this run */ }
  }
  (paths || []).forEach(take);
  (dirs || []).forEach(function (dir) {
    try {
      FS.readdir(dir).forEach(function (name) {
        var path = dir + "/" + name;
        if (!FS.isFile(FS.stat(path).mode)) return;
        take(path);
        if (dir === bfDataDir && now[path] === bfStartTimes[path]) out.unwritten.push(path);
      });
    } catch (e) { /* no such folder */ }
  });
  return out;
}
Module["bfDataFiles"] = function () {
  var files = bfFiles([], bfRun.collectDirs);
  return { files: files, unwritten: files.unwritten };
};

function bfCollect(status) {
  bfTimes.exit = performance.now();
  var files = bfFiles(bfRun.collect, bfRun.collectDirs);
  window.bfExit = { status: status, files: files, unwritten: files.unwritten, times: bfTimes };
}
Module["onExit"] = bfCollect;
// A failed assertion aborts, as natively (SIGABRT).
Module["onAbort"] = function () { bfCollect(134); };
