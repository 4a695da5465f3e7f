// The page around the game: loading (with a clear message when something the
// game needs is missing), the click that starts the game (and lets it sound),
// the canvas sized to the space the page leaves it, the touch controls, the
// key legend, the notes the game asks for, files brought in by the import
// button or dropped on the page, and the service worker that keeps the game
// for offline visits. quarrimox.js reads the Module object set up here.
(function () {
  'use strict';

  var SCREEN_WIDTH = 640;
  var SCREEN_HEIGHT = 480;
  var DATA_FILE = 'quarrimox.data';
  var PROGRAM_FILE = 'quarrimox.js';
  // On a dense screen whole device-pixel steps that fill less than this share
  // of the space are given up for a canvas that fills it (a phone held
  // upright would get 1 step where 1.8 fit): its pixels then differ in size
  // by one device pixel, too little to see at that density.
  var WHOLE_STEP_SHARE = 0.75;
  var DENSE_SCREEN_RATIO = 2;
  // In the order of touch_buttons_web.cpp.
  var TOUCH_BUTTONS = ['up', 'down', 'left', 'right', 'dig left', 'dig right', 'pause', 'start', 'back',
                       'levels', 'hint', 'rewind'];
  var TOUCH_SETTING = 'quarrimox.touchControls';

  var canvas = document.getElementById('screen');
  var frame = document.getElementById('frame');
  var screenBox = document.getElementById('screen-box');
  var start = document.getElementById('start');
  var note = document.getElementById('note');
  var storageNote = document.getElementById('storage-note');
  var messages = document.getElementById('messages');
  var legend = document.getElementById('legend');
  var legendButton = document.getElementById('legend-button');
  var touchSetting = document.getElementById('touch-setting');
  var importButton = document.getElementById('import-button');
  var importFile = document.getElementById('import-file');
  var importNote = document.getElementById('import-note');

  var gameRunning = false;

  // For whoever measures or tests the page: when the game's first picture
  // reached the canvas, on the page's clock (milliseconds from navigation);
  // the frames the game has begun (50 to a second of its time), and whether
  // it sleeps until input (a still screen, all of it shown).
  window.quarrimoxPage = { firstPictureMs: null, startedMs: null, waitingForInput: false };
  Object.defineProperty(window.quarrimoxPage, 'frames', {
    enumerable: true,
    get: function () { return gameRunning ? window.Module._page_frames_begun() : 0; }
  });

  function showMessage(text) {
    messages.hidden = false;
    messages.textContent += text + '\n';
  }

  // A failure that stops the page before the game runs: said on the button.
  function stopLoading(text) {
    start.disabled = true;
    start.textContent = 'The game cannot start';
    showMessage(text);
  }

  // --- The canvas's size ---

  // The largest whole number of device pixels per game pixel that fits the
  // space the controls leave; where none fits, or on a dense screen where
  // that leaves much of the space empty, the largest size that fits, its
  // pixels still drawn sharp.
  function fitScreen() {
    var ratio = window.devicePixelRatio || 1;
    var width = frame.clientWidth;
    var height = frame.clientHeight;
    var fitted = Math.min(width / SCREEN_WIDTH, height / SCREEN_HEIGHT);
    var step = Math.floor(fitted * ratio);
    var whole = step >= 1 && (ratio < DENSE_SCREEN_RATIO || step / ratio >= WHOLE_STEP_SHARE * fitted);
    var scale = whole ? step / ratio : Math.floor(fitted * SCREEN_WIDTH * ratio) / ratio / SCREEN_WIDTH;
    screenBox.style.width = SCREEN_WIDTH * scale + 'px';
    screenBox.style.height = SCREEN_HEIGHT * scale + 'px';
  }

  // --- The touch controls ---

  function touchDevice() {
    return navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches;
  }

  function storedSetting() {
    try {
      return window.localStorage.getItem(TOUCH_SETTING);
    } catch (e) {
      return null;
    }
  }

  function showTouchControls(shown) {
    document.body.classList.toggle('touch-shown', shown);
    touchSetting.checked = shown;
    fitScreen();
  }

  touchSetting.addEventListener('change', function () {
    try {
      window.localStorage.setItem(TOUCH_SETTING, touchSetting.checked ? 'shown' : 'hidden');
    } catch (e) {
      // Not kept: the choice holds until the tab closes.
    }
    showTouchControls(touchSetting.checked);
  });

  // A button is held from the first finger (or mouse button) on it until the
  // last one lets go; pointer capture keeps a finger that slides off on it.
  // Each button takes its own pointers, so a direction and a dig hold at once.
  function holdable(button, index) {
    var pointers = new Set();
    function letGo(event) {
      if (!pointers.delete(event.pointerId) || pointers.size > 0) return;
      button.classList.remove('held');
      if (gameRunning) window.Module._page_touch_button(index, 0);
    }
    button.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      button.setPointerCapture(event.pointerId);
      pointers.add(event.pointerId);
      if (pointers.size > 1) return;
      button.classList.add('held');
      if (gameRunning) {
        window.Module._page_touch_button(index, 1);
      } else if (TOUCH_BUTTONS[index] === 'start' && !start.disabled) {
        start.click();
      }
    });
    button.addEventListener('pointerup', letGo);
    button.addEventListener('pointercancel', letGo);
    button.addEventListener('lostpointercapture', letGo);
    button.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  }

  document.querySelectorAll('.touch button').forEach(function (button) {
    holdable(button, TOUCH_BUTTONS.indexOf(button.getAttribute('aria-label')));
  });

  // --- The key legend and settings ---

  function showLegend(shown) {
    legend.hidden = !shown;
    legendButton.setAttribute('aria-expanded', String(shown));
  }
  legendButton.addEventListener('click', function () { showLegend(legend.hidden); });
  document.getElementById('legend-close').addEventListener('click', function () { showLegend(false); });

  // --- Files brought in ---

  // Files wait for the game to run, then go in one after another. The page
  // shows what the imports of the files brought in together have said.
  var filesWaiting = [];
  var importing = false;
  var gameShown = false;
  var importLines = [];

  function showImportLines(passing) {
    importNote.hidden = false;
    importNote.textContent = importLines.concat(passing ? [passing] : []).join('\n');
  }

  function importNext() {
    if (importing || !gameShown || filesWaiting.length === 0) return;
    var file = filesWaiting.shift();
    var linesBefore = importLines.length;
    importing = true;
    showImportLines('Importing ' + file.name + '…');
    window.Module.importFile(file).then(function () {
      if (importLines.length === linesBefore) {
        importLines.push(file.name + ': the user folder could not be written; nothing imported');
      }
    }, function (error) {
      importLines.push(file.name + ' could not be read (' + error.message + '); nothing imported');
    }).then(function () {
      importing = false;
      showImportLines();
      importNext();
    });
  }

  function bringIn(files) {
    if (!importing && filesWaiting.length === 0) importLines = [];
    for (var i = 0; i < files.length; ++i) filesWaiting.push(files[i]);
    if (!gameShown && filesWaiting.length > 0) showImportLines('The file goes in once the game has started.');
    importNext();
  }

  importButton.addEventListener('click', function () {
    importButton.blur();
    importFile.click();
  });
  importFile.addEventListener('change', function () {
    bringIn(importFile.files);
    importFile.value = '';
  });
  importNote.addEventListener('click', function () { importNote.hidden = true; });

  // Only a drag that carries files is taken: text or links dragged over the
  // page keep the browser's own handling.
  function carriesFiles(event) {
    return event.dataTransfer && Array.prototype.indexOf.call(event.dataTransfer.types, 'Files') >= 0;
  }
  document.addEventListener('dragover', function (event) {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', function (event) {
    if (event.relatedTarget === null) document.body.classList.remove('dropping');
  });
  document.addEventListener('drop', function (event) {
    document.body.classList.remove('dropping');
    if (!carriesFiles(event)) return;
    event.preventDefault();
    bringIn(event.dataTransfer.files);
  });

  // --- Loading ---

  window.Module = {
    canvas: canvas,
    // Full screen takes the whole page, touch controls and all.
    fullscreenTarget: document.documentElement,
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.error(text);
      showMessage(text);
    },
    setStatus: function () {},
    onRuntimeInitialized: function () {
      start.disabled = false;
      start.textContent = 'Start (sound comes on with it)';
      start.focus();
    },
    onFirstPicture: function () {
      window.quarrimoxPage.firstPictureMs = performance.now();
      gameShown = true;
      importNext();
    },
    // One line of what an import did, as quarrimox --import says it.
    onImportLine: function (line) {
      importLines.push(line);
      showImportLines();
    },
    onInputWait: function (waiting) {
      window.quarrimoxPage.waitingForInput = waiting;
    },
    onQuitRequest: function () {
      note.hidden = false;
    },
    // Said once: the game plays on, and saves last until the tab closes.
    onStorageMissing: function (why) {
      storageNote.hidden = false;
      storageNote.textContent = 'This browser keeps nothing for this page (' + why + '): the game plays, ' +
        'but nothing will be saved; best runs, your name, keys, levels and artwork last until the tab closes.';
    },
    onAbort: function (what) {
      stopLoading('The game stopped: ' + what + '. Reload the page to try again.');
    },
    // Called with status 0 when main first hands the thread back to the
    // browser, to go on later; the game itself ends only on a failure, with
    // its reason already among the messages.
    quit: function (status, toThrow) {
      if (status !== 0) showMessage('The game stopped (exit status ' + status + '). Reload the page to try again.');
      throw toThrow;
    }
  };

  start.addEventListener('click', function () {
    start.hidden = true;
    gameRunning = true;
    window.quarrimoxPage.startedMs = performance.now();
    // Run from within the click, so that the game's audio may start.
    window.Module.callMain([]);
  });

  function showProgress(loaded, total) {
    start.textContent = total > 0 ? 'Downloading… ' + Math.floor((100 * loaded) / total) + '%' : 'Downloading…';
  }

  // The data file, downloaded by the page so that a failure can be told:
  // the program finds it through getPreloadedPackage.
  function downloadData() {
    return fetch(DATA_FILE).then(function (response) {
      if (!response.ok) {
        throw new Error('the game\'s data (' + DATA_FILE + ') could not be downloaded: the server answered ' +
                        response.status + (response.statusText ? ' ' + response.statusText : '') +
                        '. Reload the page to try again');
      }
      var total = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var parts = [];
      var loaded = 0;
      function next() {
        return reader.read().then(function (part) {
          if (part.done) return new Blob(parts).arrayBuffer();
          parts.push(part.value);
          loaded += part.value.length;
          showProgress(loaded, total);
          return next();
        });
      }
      return next();
    }, function (error) {
      throw new Error('the game\'s data (' + DATA_FILE + ') could not be downloaded (' + error.message +
                      '): check the connection and reload the page');
    });
  }

  function loadProgram(data) {
    window.Module.getPreloadedPackage = function () { return data; };
    var script = document.createElement('script');
    script.src = PROGRAM_FILE;
    script.onerror = function () {
      stopLoading('The game\'s program (' + PROGRAM_FILE + ') could not be downloaded: ' +
                  'check the connection and reload the page.');
    };
    document.body.appendChild(script);
  }

  function load() {
    if (location.protocol === 'file:') {
      stopLoading('This page cannot run from a file: the browser lets it load its program and data only ' +
                  'from a web server. Serve this folder, for example with scripts/web --serve, and open ' +
                  'the address it prints.');
      return;
    }
    if (typeof WebAssembly !== 'object') {
      stopLoading('This browser does not run WebAssembly, which the game is made of. Turn WebAssembly on ' +
                  'in the browser\'s settings, or open the page in a current browser.');
      return;
    }
    start.textContent = 'Downloading…';
    downloadData().then(loadProgram, function (error) {
      stopLoading('The game cannot start: ' + error.message + '.');
    });
  }

  // A save still on its way to the browser's storage would be lost with the
  // tab: the browser asks before leaving.
  window.addEventListener('beforeunload', function (event) {
    if (window.Module.userDirectoryBeingWritten && window.Module.userDirectoryBeingWritten()) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  // A second visit starts and plays without the network.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('service_worker.js').catch(function (error) {
      console.warn('The game is not kept for offline visits: ' + error);
    });
  }

  window.addEventListener('resize', fitScreen);
  document.addEventListener('fullscreenchange', fitScreen);
  var chosen = storedSetting();
  showTouchControls(chosen === null ? touchDevice() : chosen === 'shown');
  load();
  if (location.protocol !== 'file:') keepOffline();
})();
