// The player's progress, kept by the browser. The settings folder is an IDBFS
// folder: read from IndexedDB before main starts, and written back after
// every save the game makes and once more when the page is hidden or left.
// One write runs at a time; a save made while one runs is written by another
// right after it. IDBFS writes all changed files in one IndexedDB
// transaction, so the browser holds the old progress or the new, never half.
// Where IndexedDB is refused the game plays on, keeping progress for the visit.
//
// Every tab of the game has a folder of its own in memory, over the same
// IndexedDB. A write therefore runs under a lock all tabs share (Web Locks)
// and first takes in what another tab wrote since this one last looked: the
// progress merged as the game's saves merge under the store's lock (the best
// of both), other keys as this tab changed them or else as the other did.
// After each write the other tabs are told (BroadcastChannel) and take it in,
// so the game reads it the next time it reads the progress.
//
// A page torn down right after a save may never see its IndexedDB write
// finish. Hidden or left with a save not yet written, the page therefore also
// keeps the settings file in localStorage, which is written at once; the next
// load merges that pending copy into what IndexedDB holds before the game
// reads its settings, and drops it once that is written.
(function () {
  // SettingsStore::defaultFolder("quillmere") under emscripten's HOME.
  var folder = '/home/web_user/.local/share/quillmere';
  var settingsPath = folder + '/settings.json';  // SettingsStore::kFileName
  var pendingKey = 'quillmere-pending-settings';
  // Read by the page's tests: 'loading', then 'kept' or 'visit' (refused).
  var progress = { storage: 'loading', writing: false, writes: 0, failures: 0 };
  var again = false;      // asked for while a write was running
  var unwritten = false;  // a save landed that IndexedDB does not hold yet
  var failing = false;    // the last write failed (said once until one succeeds)
  var finishWrite = null;
  // The settings file as this tab last read it from or wrote it to IndexedDB
  // (null: none there): what both tabs' changes are told apart from.
  var known = null;
  // The pending copy this load merged in, dropped once a write holds it.
  var recovered = null;
  var tabs = typeof BroadcastChannel === 'function' ? new BroadcastChannel('quillmere-progress') : null;

  function reason(error) {
    if (!error) return 'no reason given';
    if (error.name && error.message) return error.name + ': ' + error.message;
    return String(error.message || error.name || error);
  }

  // IDBFS neither reports nor finishes an operation whose transaction aborts
  // (a full quota, for one): it waits for "complete", which never comes. Each
  // transaction it starts is watched, so an abort ends the write as failed.
  function watchTransactions() {
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function (name, callback) {
      getDB(name, function (error, db) {
        if (!error && !db.quillmereWatched) {
          db.quillmereWatched = true;
          var transaction = db.transaction;
          db.transaction = function () {
            var t = transaction.apply(db, arguments);
            var owner = finishWrite;  // the operation this transaction belongs to
            t.addEventListener('abort', function () {
              if (owner) owner(t.error || new Error('the IndexedDB transaction was aborted'), true);
            });
            return t;
          };
        }
        callback(error, db);
      });
    };
  }

  function sync(populate, done) {
    var finished = false;
    finishWrite = function (error, aborted) {
      if (finished) return;
      finished = true;
      finishWrite = null;
      // FS counts the operation as running until IDBFS calls back, which it
      // does not after an abort.
      if (aborted) FS.syncFSRequests--;
      done(error);
    };
    var finish = finishWrite;
    try {
      FS.syncfs(populate, function (error) { finish(error, false); });
    } catch (e) {
      finish(e, false);
    }
  }

  // Runs `task(done)` holding the lock every tab of the page takes to write;
  // without Web Locks (a page not served securely) the tabs write unlocked.
  function withLock(task) {
    if (!navigator.locks) return task(function () {});
    var started = false;
    navigator.locks.request('quillmere-progress', function () {
      started = true;
      return new Promise(function (release) { task(release); });
    }).catch(function (error) {
      if (!started) task(function () {}, error);
    });
  }

  function readLocal() {
    try {
      return FS.readFile(settingsPath, { encoding: 'utf8' });
    } catch (e) {
      return null;  // no settings saved yet
    }
  }

  // The settings file's entry in IndexedDB ({timestamp, mode, contents}), or null.
  function readStored(callback) {
    IDBFS.getDB(folder, function (error, db) {
      if (error) return callback(error);
      var request;
      try {
        request = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME).get(settingsPath);
      } catch (e) {
        return callback(e);
      }
      request.onsuccess = function () { callback(null, request.result || null); };
      request.onerror = function (event) {
        event.preventDefault();
        callback(request.error || new Error('cannot read the stored settings'));
      };
    });
  }

  function parsed(text) {
    try {
      var value = text === null ? {} : JSON.parse(text);
      return value && typeof value === 'object' && !Array.isArray(value) ? value : {};
    } catch (e) {
      return {};
    }
  }

  // What a key holds when this tab and another changed it both: a progress
  // key the better of both, by the game's own rule; any other this tab's.
  function mergedValue(key, theirs, mine) {
    var kind = typeof mine;
    if (typeof theirs !== kind || (kind !== 'string' && !Number.isInteger(mine))) return mine;
    var best = Module.ccall('quillmere_merge_progress', 'string', ['string', 'string', 'string'],
                            [key, String(theirs), String(mine)]);
    if (best === '') return mine;
    return kind === 'number' ? Number(best) : best;
  }

  // The settings file of this tab (mine) laid over the one another tab wrote
  // (theirs), both grown from the one this tab last knew (base).
  function mergedSettings(base, mine, theirs) {
    var merged = {};
    Object.keys(theirs).forEach(function (key) { merged[key] = theirs[key]; });
    Object.keys(mine).forEach(function (key) {
      var changedHere = !(key in base) || JSON.stringify(base[key]) !== JSON.stringify(mine[key]);
      if (!(key in theirs)) merged[key] = mine[key];
      else if (changedHere) merged[key] = mergedValue(key, theirs[key], mine[key]);
    });
    return JSON.stringify(merged, null, 4);
  }

  // Takes what another tab wrote into this tab's folder and has the game read
  // its settings again.
  function takeIn(entry, stored) {
    var mine = readLocal();
    if (mine === known) {
      if (entry) IDBFS.storeLocalEntry(settingsPath, entry, function () {});
    } else {
      var merged = mergedSettings(parsed(known), parsed(mine), parsed(stored));
      if (merged !== mine) FS.writeFile(settingsPath, merged);
      unwritten = true;
    }
    known = stored;
    if (Module['calledRun']) Module.ccall('quillmere_reload_settings', null, [], []);
  }

  function ended(error) {
    if (error) {
      progress.failures++;
      if (!failing) {
        failing = true;
        console.warn('progress: cannot write it to the browser\'s storage (' + reason(error) +
                     '); it is tried again with the next save');
      }
    } else {
      progress.writes++;
      if (failing) {
        failing = false;
        console.warn('progress: written to the browser\'s storage again');
      }
    }
  }

  // Takes in what another tab wrote, then writes what this tab saved.
  function exchange() {
    if (progress.storage !== 'kept') return;
    if (progress.writing) {
      again = true;
      return;
    }
    progress.writing = true;
    again = false;
    withLock(function (unlock, lockError) {
      function finish(error) {
        if (error) ended(error);
        unlock();
        progress.writing = false;
        if (again) exchange();
      }
      if (lockError) return finish(lockError);
      readStored(function (error, entry) {
        if (error) return finish(error);
        var stored = entry ? new TextDecoder().decode(entry.contents) : null;
        if (stored !== known) takeIn(entry, stored);
        if (!unwritten) return finish(null);
        unwritten = false;
        var written = readLocal();
        sync(false, function (error) {
          if (error) {
            unwritten = true;
            return finish(error);
          }
          ended(null);
          known = written;
          if (recovered !== null) dropPending(recovered);
          if (tabs) tabs.postMessage('written');
          finish(null);
        });
      });
    });
  }

  function readPending() {
    try {
      return localStorage.getItem(pendingKey);
    } catch (e) {
      return null;  // no localStorage here: only IndexedDB keeps the progress
    }
  }

  // Removes the pending copy unless another page has put a newer one since.
  function dropPending(text) {
    recovered = null;
    try {
      if (localStorage.getItem(pendingKey) === text) localStorage.removeItem(pendingKey);
    } catch (e) {
      // nothing kept there, nothing to drop
    }
  }

  // A settings file as a plain object, or null when it is not one.
  function settingsObject(text) {
    try {
      var value = JSON.parse(text);
      return value && typeof value === 'object' && !Array.isArray(value) ? value : null;
    } catch (e) {
      return null;
    }
  }

  // Hidden or left: what IndexedDB may not hold yet, kept where it lands at
  // once. A pending copy another tab left is merged in, so that neither is lost.
  function keepPending() {
    if (progress.storage !== 'kept') return;
    var mine = readLocal();
    if (mine === null || mine === known) return;
    var earlier = readPending();
    var earlierSettings = earlier === null ? null : settingsObject(earlier);
    var copy = earlierSettings ? mergedSettings({}, parsed(mine), earlierSettings) : mine;
    try {
      localStorage.setItem(pendingKey, copy);
    } catch (e) {
      console.warn('progress: cannot keep a pending copy (' + reason(e) + ')');
    }
  }

  // Before main: a pending copy left by a page torn down before its write
  // finished, merged into what IndexedDB holds (the best of both progress,
  // other keys as the pending copy has them) and written back.
  function takeInPending() {
    var text = readPending();
    if (text === null) return;
    var pending = settingsObject(text);
    if (!pending) {
      console.warn('progress: a pending copy of the settings is not valid and is dropped');
      dropPending(text);
      return;
    }
    var stored = readLocal();
    var merged = mergedSettings({}, pending, parsed(stored));
    if (merged !== stored) FS.writeFile(settingsPath, merged);
    recovered = text;
    unwritten = true;
    exchange();
  }

  function leaving() {
    if (document.visibilityState === 'hidden') keepPending();
    exchange();
  }

  // Called by the engine after each settings save that landed.
  function saved() {
    unwritten = true;
    exchange();
  }

  function load() {
    progress.storage = 'loading';
    addRunDependency('quillmere-progress');
    try {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
      watchTransactions();
    } catch (e) {
      refused(e);
      return;
    }
    sync(true, function (error) {
      if (error) {
        refused(error);
        return;
      }
      progress.storage = 'kept';
      known = readLocal();
      addOnPreMain(takeInPending);  // the runtime is up then, for the merge
      removeRunDependency('quillmere-progress');
    });
  }

  // Nothing is ever written back then: a store that could not be read may
  // still hold the player's progress, which this visit's would replace.
  function refused(error) {
    progress.storage = 'visit';
    console.warn('progress: the browser refuses to keep it (' + reason(error) +
                 '); progress is kept for this visit only');
    removeRunDependency('quillmere-progress');
  }

  Module['quillmereProgress'] = progress;
  Module['quillmereKeepProgress'] = saved;
  Module['preRun'] = [].concat(Module['preRun'] || [], load);
  // Hidden or left, the page writes what it has not written yet; shown
  // again, it takes in what another tab wrote meanwhile.
  document.addEventListener('visibilitychange', leaving);
  window.addEventListener('pagehide', function () {
    keepPending();
    exchange();
  });
  if (tabs) tabs.onmessage = exchange;
})();
