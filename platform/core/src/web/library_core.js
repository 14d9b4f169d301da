// The page's side of the engine's web seam (linked with --js-library): links, device memory and the
// page's storage (apps/brindlefrost/web/pre.js mounts it and queues its syncs).
mergeInto(LibraryManager.library, {
  bf_open_link: function (url) {
    window.open(UTF8ToString(url), "_blank", "noopener");
  },

  // navigator.deviceMemory is in gigabytes, rounded and capped at 8; browsers that keep it to
  // themselves are taken as a mid-range phone.
  bf_device_memory_mb: function () {
    var gb = typeof navigator !== "undefined" && navigator.deviceMemory ? navigator.deviceMemory : 2;
    return Math.round(gb * 1024);
  },

  bf_storage_sync: function () {
    Module["bfStorage"].sync();
  },

  // Calls back once every write so far is in IndexedDB. The callback may end the program, which
  // unwinds by throwing ExitStatus: that is no error.
  bf_storage_notify_when_synced: function () {
    Module["bfStorage"].whenSynced(function () {
      try {
        Module["_bf_storage_durable"]();
      } catch (e) {
        if (!(e instanceof ExitStatus)) throw e;
      }
    });
  },
});
