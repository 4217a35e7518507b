// The player's progress, kept by the browser. The settings folder is an IDBFS
// folder: read from IndexedDB before main starts, and written back after
// every save the game makes and once more when the page is hidden or left.
// One write runs at a time; a save made while one runs is written by another
// right after it. IDBFS writes all changed files in one IndexedDB
// transaction, so the browser holds the old progress or the new, never half.
// Where IndexedDB is refused the game plays on, keeping progress for the visit.
(function () {
  // SettingsStore::defaultFolder("quillmere") under emscripten's HOME.
  var folder = '/home/web_user/.local/share/quillmere';
  // Read by the page's tests: 'loading', then 'kept' or 'visit' (refused).
  var progress = { storage: 'loading', writing: false, writes: 0, failures: 0 };
  var again = false;    // a save landed while a write was running
  var failing = false;  // the last write failed (said once until one succeeds)
  var finishWrite = null;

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

  function write() {
    if (progress.storage !== 'kept') return;
    if (progress.writing) {
      again = true;
      return;
    }
    progress.writing = true;
    again = false;
    sync(false, function (error) {
      progress.writing = false;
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
      if (again) write();
    });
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
  // Called by the engine after each settings save that landed.
  Module['quillmereKeepProgress'] = write;
  Module['preRun'] = [].concat(Module['preRun'] || [], load);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') write();
  });
  window.addEventListener('pagehide', write);
})();
