// The user directory in a browser tab. The game's install directory is a
// folder kept in the browser's storage (IndexedDB): it is read before the game
// starts, and written back whenever a save has flushed its directory
// (src/files/directory_sync_web.cpp), so best runs, the player's name, the
// keys, edited levels and artwork survive a reload.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var installDirectory = '/storage';
  FS.mkdir(installDirectory);
  FS.mount(IDBFS, {}, installDirectory);
  ENV.QUARRIMOX_DIR = installDirectory;
  // A browser tells no user name: the game's own default name stands.
  ENV.USER = undefined;
  addRunDependency('user-directory');
  FS.syncfs(true, function (error) {
    if (error) err('The saved games in this browser could not be read (' + error + '); the game starts afresh.');
    removeRunDependency('user-directory');
  });
});

// One write to the browser's storage at a time; a save that comes meanwhile
// asks for one more write after it, which carries every change so far.
(function () {
  var writing = false;
  var again = false;
  Module.userDirectoryBeingWritten = function () {
    return writing;
  };
  Module.persistUserDirectory = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) err('A save could not be written to the browser storage (' + error + ').');
      if (Module.onUserDirectoryWritten) Module.onUserDirectoryWritten(!error);
      if (again) {
        again = false;
        Module.persistUserDirectory();
      }
    });
  };
})();
