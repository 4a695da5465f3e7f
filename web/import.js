// Files the player brings in, in a browser tab: a picked or dropped level
// archive is written into a folder of the game's file system (in memory
// only) under the name it had, and waits there for the frame loop, which
// takes it in between two frames (src/app/page_import_web.cpp); the lines
// the import says name the file as the player knows it. What the import
// keeps, it saves into the user directory, which reaches the browser's
// storage as every save does; the incoming copy is removed after.
(function () {
  var INCOMING_FOLDER = '/incoming';
  var FALLBACK_NAME = 'import.qxl';
  var LONGEST_NAME = 60;
  // Ends a still screen's sleep (src/platform/event_queue_web.cpp).
  var WAKE_EVENT = 'quarrimoxwake';

  var waiting = [];  // { path, name, done } in the order they came

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(INCOMING_FOLDER);
  });

  // The file's own name as one plain entry of the folder: no folders, no
  // control characters, never "." or "..".
  function incomingName(name) {
    var plain = String(name || '').replace(/[\u0000-\u001f\u007f/\\]/g, '_').slice(-LONGEST_NAME);
    return plain === '' || plain === '.' || plain === '..' ? FALLBACK_NAME : plain;
  }

  // Hands `file` (a File, or a Blob with a name) to the running game;
  // resolves with the import's result (archive::ImportResult) once the game
  // has taken it in. One file at a time.
  Module.importFile = function (file) {
    return file.slice(0, Module._page_import_limit()).arrayBuffer().then(function (bytes) {
      var path = INCOMING_FOLDER + '/' + incomingName(file.name);
      FS.writeFile(path, new Uint8Array(bytes));
      return new Promise(function (done) {
        waiting.push({ path: path, name: file.name, done: done });
        window.dispatchEvent(new Event(WAKE_EVENT));
      });
    });
  };

  // For the game: the path of the first file waiting, or null.
  Module.waitingImport = function () {
    return waiting.length > 0 ? waiting[0].path : null;
  };

  // A line the import says about the first file waiting, for the page.
  Module.sayImportLine = function (line) {
    if (waiting.length > 0) line = line.split(waiting[0].path).join(waiting[0].name);
    if (Module.onImportLine) Module.onImportLine(line);
  };

  Module.importDone = function (result) {
    var file = waiting.shift();
    FS.unlink(file.path);
    file.done(result);
  };
})();
