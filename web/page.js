// The page around the game: loading, the click that starts the game (and
// lets it sound), the canvas scaled to the window in whole steps, and the
// notes the game asks for. quarrimox.js reads the Module object set up here.
(function () {
  'use strict';

  var SCREEN_WIDTH = 640;
  var SCREEN_HEIGHT = 480;

  var canvas = document.getElementById('screen');
  var frame = document.getElementById('frame');
  var start = document.getElementById('start');
  var note = document.getElementById('note');
  var messages = document.getElementById('messages');

  // The height the lines under the canvas take, margins included.
  function heightBelow() {
    var total = 0;
    for (var line = frame.nextElementSibling; line; line = line.nextElementSibling) {
      if (line.hidden) continue;
      var style = getComputedStyle(line);
      total += line.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
    }
    return total;
  }

  // The largest whole number of device pixels per game pixel that leaves
  // room for the lines under the canvas; at least one.
  function fitScreen() {
    var ratio = window.devicePixelRatio || 1;
    var below = document.fullscreenElement ? 0 : heightBelow();
    var width = window.innerWidth * ratio;
    var height = (window.innerHeight - below) * ratio;
    var step = Math.max(1, Math.floor(Math.min(width / SCREEN_WIDTH, height / SCREEN_HEIGHT)));
    document.documentElement.style.setProperty('--scale', String(step / ratio));
  }

  function showMessage(text) {
    messages.hidden = false;
    messages.textContent += text + '\n';
    fitScreen();
  }

  // Timings for whoever measures the page: when the game's first picture
  // reached the canvas, on the page's clock (milliseconds from navigation).
  window.quarrimoxPage = { firstPictureMs: null, startedMs: null };

  window.Module = {
    canvas: canvas,
    fullscreenTarget: frame,
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.error(text);
      showMessage(text);
    },
    setStatus: function (text) {
      if (start.disabled && text) start.textContent = text.replace(/\.\.\./, '…');
    },
    onRuntimeInitialized: function () {
      start.disabled = false;
      start.textContent = 'Click to start (sound comes on with it)';
    },
    onFirstPicture: function () {
      window.quarrimoxPage.firstPictureMs = performance.now();
    },
    onQuitRequest: function () {
      note.classList.add('asked');
    },
    onAbort: function (what) {
      showMessage('The game stopped: ' + what);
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
    window.quarrimoxPage.startedMs = performance.now();
    // Run from within the click, so that the game's audio may start.
    window.Module.callMain([]);
  });

  // A save still on its way to the browser's storage would be lost with the
  // tab: the browser asks before leaving.
  window.addEventListener('beforeunload', function (event) {
    if (window.Module.userDirectoryBeingWritten && window.Module.userDirectoryBeingWritten()) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  window.addEventListener('resize', fitScreen);
  document.addEventListener('fullscreenchange', fitScreen);
  fitScreen();
})();
