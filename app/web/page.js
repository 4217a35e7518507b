// The page's side of the game in a browser (linked in ahead of the game's
// script): sound starting on the first touch, the browser's back button as
// the game's back key (and the title's way out), the full screen, Tab
// between the page's button and the game, and Module.pageState() for the
// page's tests. The engine's half is engine/backend/browser_page.*.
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
  // The game keeps two history entries above the page's own: each step back
  // onto a lower one is the game's back key. They are laid on a gesture only
  // (Chromium's back button skips entries laid without one), so that two
  // backs in a row between touches (closing the pause menu, then the level)
  // still reach the game and never leave the site.
  var kEntries = 2;
  function depthOf(state) { return state && state.quillmere === 'game' ? state.depth || 1 : 0; }
  var depth = depthOf(history.state);
  function arm() {
    if (!Module._quillmere_page_back) return;
    while (depth < kEntries) history.pushState({ quillmere: 'game', depth: ++depth }, '');
  }
  window.addEventListener('popstate', function (event) {
    var now = depthOf(event.state);
    var steps = depth - now;
    depth = now;
    for (; steps > 0; --steps) if (Module._quillmere_page_back) Module._quillmere_page_back();
  });

  // The game has ended (back on its title): the page stays, saying that one
  // more back leaves, and leaves when the game ends again while that shows.
  // With no page before it the browser stays, and so does the game.
  var kLeaveNoteMs = 3000;
  var leaveNote = null, leaveNoteUntil = 0;
  function showLeaveNote() {
    if (!leaveNote) {
      leaveNote = document.createElement('div');
      leaveNote.id = 'leave-note';
      leaveNote.setAttribute('role', 'status');
      leaveNote.textContent = 'Press back again to leave Quillmere';
      // Between the title's play button and its row of buttons.
      leaveNote.style.cssText = 'position:absolute;left:50%;top:51%;transform:translate(-50%,-50%);' +
        'padding:10px 16px;border-radius:18px;background:rgba(20,12,40,0.85);color:#fff;' +
        'font:16px sans-serif;white-space:nowrap;pointer-events:none;transition:opacity 0.3s;';
      document.body.appendChild(leaveNote);
    }
    leaveNote.style.opacity = '1';
    leaveNoteUntil = performance.now() + kLeaveNoteMs;
    setTimeout(function () {
      if (performance.now() >= leaveNoteUntil) leaveNote.style.opacity = '0';
    }, kLeaveNoteMs);
  }
  Module.leavePage = function () {
    if (performance.now() < leaveNoteUntil) history.go(-depth - 1);
    else showLeaveNote();
  };
  Module.leaveNoteShown = function () { return performance.now() < leaveNoteUntil; };

  ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (type) {
    window.addEventListener(type, function () {
      wakeAudio();
      if (!navigator.userActivation || navigator.userActivation.isActive) arm();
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
  // The page's button stands in a bar beside the picture, where there is room
  // for it; over the picture it would hide the game's counters, so there the
  // game's options offer the full screen instead (Module.pageFullscreen).
  function fullscreenElement() { return document.fullscreenElement || document.webkitFullscreenElement; }
  function fullscreenAble() { return !!(document.fullscreenEnabled || document.webkitFullscreenEnabled); }
  function apart(a, b) { return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top; }
  function showFullscreenButton() {
    var button = document.getElementById('fullscreen');
    if (!button) return;
    button.hidden = false;  // laid out, to be measured
    var beside = apart(button.getBoundingClientRect(), Module.canvas.getBoundingClientRect());
    button.hidden = !fullscreenAble() || !!fullscreenElement() || !beside;
  }
  function enterFullscreen() {
    var page = document.documentElement;
    var ask = page.requestFullscreen || page.webkitRequestFullscreen;
    if (!ask) return;
    var asked = ask.call(page, { navigationUI: 'hide' });
    if (asked && asked.catch) asked.catch(function (e) { console.warn('no full screen: ' + e.message); });
  }
  function leaveFullscreen() {
    var leave = document.exitFullscreen || document.webkitExitFullscreen;
    if (!leave || !fullscreenElement()) return;
    var left = leave.call(document);
    if (left && left.catch) left.catch(function (e) { console.warn('full screen not left: ' + e.message); });
  }
  Module.pageFullscreen = {
    able: fullscreenAble,
    on: function () { return !!fullscreenElement(); },
    ask: function (on) { if (on) enterFullscreen(); else leaveFullscreen(); },
  };
  function setUpFullscreenButton() {
    var button = document.getElementById('fullscreen');
    if (!button) return;
    button.addEventListener('click', enterFullscreen);
    // Enter and Space on the button are the page's, not the game's (which
    // would hear them and keep the browser from pressing the button).
    ['keydown', 'keypress', 'keyup'].forEach(function (type) {
      button.addEventListener(type, function (event) { event.stopPropagation(); });
    });
    document.addEventListener('fullscreenchange', showFullscreenButton);
    document.addEventListener('webkitfullscreenchange', showFullscreenButton);
    window.addEventListener('resize', showFullscreenButton);
    showFullscreenButton();
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setUpFullscreenButton);
  else setUpFullscreenButton();

  // --- The keyboard ---------------------------------------------------------
  // The game hears the keys wherever the focus is, but Tab (its swap, and
  // the focus's move in its menus) only once the picture has the focus.
  // Before that Tab reaches the page's button, and from there the picture.
  // A click on the picture gives it the focus too.
  window.addEventListener('keydown', function (event) {
    if (event.key !== 'Tab' || document.activeElement === Module.canvas) return;
    event.stopPropagation();
    var button = document.getElementById('fullscreen');
    if (button && !button.hidden && document.activeElement !== button) return;  // the browser's move
    event.preventDefault();
    Module.canvas.focus({ preventScroll: true });
  }, true);
  Module.canvas.addEventListener('pointerdown', function () { Module.canvas.focus({ preventScroll: true }); });

  // --- For the page's tests -------------------------------------------------
  Module.pageState = function () {
    var state = JSON.parse(UTF8ToString(Module._quillmere_page_state()));
    var context = audio();
    state.audio = context ? context.state : 'none';
    state.gameEntries = depth;
    state.leaveNote = Module.leaveNoteShown();
    return state;
  };
})();
