// The user directory in a browser tab. The game's install directory is a
// folder kept in the browser's storage (IndexedDB): it is read before the game
// starts, and written back whenever a save has flushed its directory
// (src/files/directory_sync_web.cpp), so best runs, the player's name, the
// keys, edited levels and artwork survive a reload. A browser that keeps
// nothing for the page (storage turned off, or refused) still plays: the
// folder then lives in memory, and the page says once that nothing is saved.
(function () {
  var installDirectory = '/storage';
  var usable = false;
  var writing = false;
  var again = false;
  var failureShown = false;

  function storageMissing(why) {
    usable = false;
    if (Module.onStorageMissing) Module.onStorageMissing(why);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(installDirectory);
    ENV.QUARRIMOX_DIR = installDirectory;
    // A browser tells no user name: the game's own default name stands.
    ENV.USER = undefined;
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      storageMissing('it has no IndexedDB');
      return;
    }
    FS.mount(IDBFS, {}, installDirectory);
    addRunDependency('user-directory');
    FS.syncfs(true, function (error) {
      usable = !error;
      if (error) storageMissing('its storage refused the page: ' + (error.message || error));
      removeRunDependency('user-directory');
    });
  });

  Module.userDirectoryBeingWritten = function () {
    return writing;
  };

  // One write to the browser's storage at a time; a save that comes meanwhile
  // asks for one more write after it, which carries every change so far. A
  // failed write is said once, until a write succeeds again.
  Module.persistUserDirectory = function () {
    if (!usable) return;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error && !failureShown) {
        err('A save could not be written to the browser\'s storage (' + (error.message || error) +
            '); it lasts until the tab closes.');
      }
      failureShown = !!error;
      if (Module.onUserDirectoryWritten) Module.onUserDirectoryWritten(!error);
      if (again) {
        again = false;
        Module.persistUserDirectory();
      }
    });
  };
})();
