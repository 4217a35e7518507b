// The page's side of the game in a browser (linked in ahead of the game's
// script): sound starting on the first touch, the browser's back button as
// the game's back key, the full-screen button, and Module.pageState() for
// the page's tests. The engine's half is engine/backend/browser_page.*.
(function () {
  'use strict';

  // --- Sound ----------------------------------------------------------------
  // Browsers start no sound before the player touches the page. SDL resumes
  // its audio once, on the first touchstart, which a phone's browser refuses
  // (a touch counts only once the finger lifts): it is asked again on every
  // gesture until it runs.
  function audio() { return Module.SDL2 && Module.SDL2.audioContext; }
  function mayStart() {
    return !navigator.userActivation || navigator.userActivation.hasBeenActive;
  }
  function wakeAudio() {
    var context = audio();
    if (context && context.state === 'suspended' && !document.hidden && mayStart()) context.resume();
  }

  // --- The back button ------------------------------------------------------
  // The game keeps one history entry above the page's own: the browser's back
  // leaves it, and the game hears its back key. It is laid down again at
  // once, so that a second back (closing the pause menu it opened) reaches
  // the game too, and else on the next gesture (a browser may pass over an
  // entry laid without one).
  function onGameEntry() { return !!(history.state && history.state.quillmere === 'game'); }
  var armed = onGameEntry();
  function arm() {
    if (armed || !Module._quillmere_page_back) return;
    history.pushState({ quillmere: 'game' }, '');
    armed = true;
  }
  window.addEventListener('popstate', function () {
    if (onGameEntry()) {
      armed = true;  // forward again onto the game's entry
      return;
    }
    if (!armed) return;
    armed = false;
    if (Module._quillmere_page_back) Module._quillmere_page_back();
    arm();
  });
  // The game has ended: back to whatever came before the page. With nothing
  // before it the browser stays, and so does the game.
  Module.leavePage = function () { history.go(armed ? -2 : -1); };

  ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (type) {
    window.addEventListener(type, function () {
      wakeAudio();
      if (mayStart()) arm();
    }, true);
  });

  // --- A hidden tab ---------------------------------------------------------
  // The game stops itself (the engine pauses its music and effects); the
  // sound card is let go as well, and taken again when the tab shows.
  document.addEventListener('visibilitychange', function () {
    var context = audio();
    if (!context) return;
    if (document.hidden) {
      if (context.state === 'running') context.suspend();
    } else {
      wakeAudio();
    }
  });

  // --- The full screen ------------------------------------------------------
  function fullscreenElement() { return document.fullscreenElement || document.webkitFullscreenElement; }
  function showFullscreenButton() {
    var button = document.getElementById('fullscreen');
    if (!button) return;
    var able = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    button.hidden = !able || !!fullscreenElement();
  }
  function enterFullscreen() {
    var page = document.documentElement;
    var ask = page.requestFullscreen || page.webkitRequestFullscreen;
    if (!ask) return;
    var asked = ask.call(page, { navigationUI: 'hide' });
    if (asked && asked.catch) asked.catch(function (e) { console.warn('no full screen: ' + e.message); });
  }
  function setUpFullscreenButton() {
    var button = document.getElementById('fullscreen');
    if (!button) return;
    button.addEventListener('click', enterFullscreen);
    document.addEventListener('fullscreenchange', showFullscreenButton);
    document.addEventListener('webkitfullscreenchange', showFullscreenButton);
    showFullscreenButton();
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setUpFullscreenButton);
  else setUpFullscreenButton();

  // --- For the page's tests -------------------------------------------------
  Module.pageState = function () {
    var state = JSON.parse(UTF8ToString(Module._quillmere_page_state()));
    var context = audio();
    state.audio = context ? context.state : 'none';
    state.onGameEntry = onGameEntry();
    return state;
  };
})();
