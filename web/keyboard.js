// The keyboard in a browser tab. The media layer takes every key pressed on
// the page and keeps the browser from acting on it; here it gets only the
// keys the game knows, so the browser's own shortcuts (reload, address bar,
// find, zoom, history, full screen, developer tools) still work. Chromium
// names '-' and '=' by codes the media layer's table lacks.
(function () {
  // DOM key codes of the keys in the game's key table (platform/key_tables.cpp).
  var GAME_KEYS = new Set([
    8, 9, 13, 16, 17, 18, 19, 27, 32, 33, 34, 35, 36, 37, 38, 39, 40, 46,
    // '-' and '=' as Chromium (189, 187) and Firefox (173, 61) name them, ';'
    // in both (186, 59), then , . / ` [ ] '
    189, 187, 173, 61, 186, 59, 188, 190, 191, 192, 219, 221, 222
  ]);
  var DIGITS = [48, 57];
  var LETTERS = [65, 90];
  var KEYPAD_DIGITS = [96, 105];
  var F1_TO_F10 = [112, 121];
  // Keys the game still takes with Ctrl held: Ctrl may be one of the
  // player's keys, held with the others.
  var GAME_KEYS_WITH_CTRL = new Set([16, 17, 18, 32, 35, 36, 37, 38, 39, 40, 46]);
  var ARROW_LEFT = 37;
  var ARROW_RIGHT = 39;

  function within(range, code) {
    return code >= range[0] && code <= range[1];
  }

  function gameKey(code) {
    return GAME_KEYS.has(code) || within(DIGITS, code) || within(LETTERS, code) ||
           within(KEYPAD_DIGITS, code) || within(F1_TO_F10, code);
  }

  function leftToBrowser(event) {
    var code = event.keyCode;
    if (!gameKey(code)) return true;
    if ((event.ctrlKey || event.metaKey) && !GAME_KEYS_WITH_CTRL.has(code)) return true;
    // Back and forward in the tab's history.
    return event.altKey && (code === ARROW_LEFT || code === ARROW_RIGHT);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    SDL.keyCodes[189] = 45;  // '-'
    SDL.keyCodes[187] = 61;  // '='
    SDL.keyCodes[186] = 59;  // ';'
    var receive = SDL.receiveEvent;
    // Key releases all go through, so that no key the game saw pressed stays held.
    SDL.receiveEvent = function (event) {
      if ((event.type === 'keydown' || event.type === 'keypress') && leftToBrowser(event)) return;
      receive(event);
    };
  });
})();
