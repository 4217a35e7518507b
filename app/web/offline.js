// The page's side of its service worker (app/web/service_worker.js, written
// beside the page as service-worker.js): registered once the game runs, so
// that its own first download is not fetched twice at once. Then the worker
// is told the page is up, fills in the rest of the build and says how that
// went in Module.offline (read by the page's tests):
//   state: 'off' (no worker here), 'starting', 'filling', 'ready' (every file
//   kept), 'partial' (some still to fetch), or 'failed';
//   build: the worker's build; pageBuild: the build that served this page.
// A page opened from a file, or where the browser allows no worker, plays as
// before from the network.
(function () {
  'use strict';

  Module.offline = { state: 'off' };

  function workers() {
    try {
      if (!/^https?:$/.test(location.protocol) || !window.isSecureContext) return null;
      return navigator.serviceWorker || null;
    } catch (e) {
      return null;  // some browsers throw here when the site's storage is blocked
    }
  }

  function tellPageUp(worker) {
    var channel = new MessageChannel();
    channel.port1.onmessage = function (event) {
      var reply = event.data;
      Module.offline = {
        state: reply.complete ? 'ready' : 'partial', build: reply.build, pageBuild: reply.pageBuild
      };
    };
    Module.offline.state = 'filling';
    worker.postMessage('page-up', [channel.port2]);
  }

  function register() {
    var container = workers();
    if (!container) return;
    Module.offline.state = 'starting';
    container.register('service-worker.js', { updateViaCache: 'none' })
      .then(function () { return container.ready; })
      .then(function (registration) { tellPageUp(registration.active); })
      .catch(function (error) {
        Module.offline = { state: 'failed' };
        console.warn('no offline copy: ' + error.message);
      });
  }

  Module.postRun = [].concat(Module.postRun || [], register);
})();
