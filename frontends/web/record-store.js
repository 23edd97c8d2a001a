// The record's two copies in the browser. The data folder lives in IndexedDB, copied there after
// each store, which takes a while and dies with the page; so each store also writes the key-value
// file into localStorage at once (a few hundred bytes). Each copy carries a generation number,
// raised at every store, and the newer copy is the one read at the next launch.
//
// Either copy may be missing (a private window, a sandboxed frame) or fail (quota): the game runs
// with what there is, and says on the page when nothing keeps its progress.
Module.gillwickRecord = (function () {
  var MIRROR_KEY = 'gillwick-record';
  var GENERATION_FILE = 'generation';
  var folder = '';
  var file = '';
  var storage = null;        // localStorage, when it works here
  var toIndexedDb = false;   // the folder is IndexedDB's and was read from it
  var generation = 0;
  var revoked = false;       // another tab plays now: nothing more is written
  var mirrorFailed = false;  // the last store's mirror could not be written
  var failureShown = false;  // one word per run of failures

  function notice(kind, detail) {
    if (typeof Module.gillwickNotice === 'function') Module.gillwickNotice(kind, detail || '');
  }

  function usableLocalStorage() {
    try {
      var s = window.localStorage;
      if (!s) return null;
      s.setItem(MIRROR_KEY + '-probe', '1');
      s.removeItem(MIRROR_KEY + '-probe');
      return s;
    } catch (e) {
      return null;
    }
  }

  function hasIndexedDb() {
    try {
      return typeof indexedDB !== 'undefined' && !!indexedDB;
    } catch (e) {
      return false;
    }
  }

  function readMirror() {
    if (!storage) return null;
    try {
      var m = JSON.parse(storage.getItem(MIRROR_KEY) || 'null');
      if (m && typeof m.generation === 'number' && typeof m.text === 'string') return m;
    } catch (e) {
      console.warn('gillwick: the record kept in localStorage is unreadable: ' + e);
    }
    return null;
  }

  function readGeneration() {
    try {
      var n = Number(FS.readFile(folder + '/' + GENERATION_FILE, { encoding: 'utf8' }));
      return Number.isFinite(n) && n > 0 ? n : 0;
    } catch (e) {
      return 0;
    }
  }

  function failed(why) {
    if (failureShown) return;
    failureShown = true;
    notice('failed', why);
  }

  // The newer copy goes into the folder before the game reads it.
  function opened(indexedDbRead, done) {
    toIndexedDb = indexedDbRead;
    generation = indexedDbRead ? readGeneration() : 0;
    var mirror = readMirror();
    if (mirror && mirror.generation > generation) {
      try {
        FS.writeFile(folder + '/' + file, mirror.text);
        generation = mirror.generation;
        Module.gillwickRecordFrom = 'localStorage';
      } catch (e) {
        console.warn('gillwick: the record kept in localStorage could not be put back: ' + e);
      }
    } else {
      Module.gillwickRecordFrom = generation > 0 ? 'IndexedDB' : 'none';
    }
    Module.gillwickRecordLoadedAt = performance.now();
    if (!toIndexedDb && !storage) notice('unsaved');
    done(toIndexedDb);
  }

  return {
    // Mounts the folder and fills it from the newer stored copy; then done(copiesToIndexedDb).
    open: function (where, name, done) {
      folder = where;
      file = name;
      storage = usableLocalStorage();
      try {
        FS.mkdir(folder);
      } catch (e) {
        // already there
      }
      if (!hasIndexedDb()) {
        opened(false, done);
        return;
      }
      try {
        FS.mount(IDBFS, {}, folder);
      } catch (e) {
        console.warn('gillwick: no IndexedDB folder: ' + e);
        opened(false, done);
        return;
      }
      FS.syncfs(true, function (err) {
        // A copy that is there but cannot be read is never written over.
        if (err) console.warn('gillwick: IndexedDB could not be read; it is left as it is: ' + err);
        opened(!err, done);
      });
    },

    // After each store of the key-value file: the mirror now, the generation for IndexedDB's copy.
    // True when the folder is to be copied to IndexedDB.
    stored: function () {
      if (revoked) return false;
      generation += 1;
      if (toIndexedDb) {
        try {
          FS.writeFile(folder + '/' + GENERATION_FILE, String(generation));
        } catch (e) {
          console.warn('gillwick: ' + e);
        }
      }
      mirrorFailed = false;
      if (storage) {
        try {
          var text = FS.readFile(folder + '/' + file, { encoding: 'utf8' });
          storage.setItem(MIRROR_KEY, JSON.stringify({ generation: generation, text: text }));
        } catch (e) {
          mirrorFailed = true;
          console.warn('gillwick: the record could not be kept in localStorage: ' + e);
          if (!toIndexedDb) failed(e && e.name ? e.name : String(e));
        }
      }
      if (!mirrorFailed && storage) failureShown = false;
      return toIndexedDb;
    },

    // IndexedDB's copy is done; it failing matters when the mirror failed too.
    copied: function (err) {
      if (!err) {
        failureShown = false;
        return;
      }
      if (mirrorFailed || !storage) failed('IndexedDB: ' + err);
    },

    revoke: function () {
      revoked = true;
    },
    revoked: function () {
      return revoked;
    },
    generation: function () {
      return generation;
    },
  };
})();
