// The first download's progress in one place, for the page's loading screen:
// when the page defines Module.downloadProgress(done, total), it is called as
// the wasm and the data file arrive, in bytes of the files themselves
// (whatever the host compressed), total being both files' full size.
(function () {
  var wasmArrived = 0;
  function report() {
    var sizes = Module.firstDownloadBytes;  // written after the link (web_first_download.py)
    if (!Module.downloadProgress || !sizes) return;
    var data = Module.dataFileDownloads ? Object.keys(Module.dataFileDownloads).reduce(function (sum, url) {
      return sum + Module.dataFileDownloads[url].loaded;
    }, 0) : 0;
    var total = sizes.wasm + sizes.data;
    Module.downloadProgress(Math.min(wasmArrived, sizes.wasm) + Math.min(data, sizes.data), total);
  }
  // Emscripten reports the data file's arrival through setStatus.
  var pageStatus = Module.setStatus;
  Module.setStatus = function (text) {
    report();
    if (pageStatus) pageStatus(text);
  };
  // The wasm is compiled as it streams in: its bytes are counted on the way.
  var streaming = WebAssembly.instantiateStreaming;
  if (!streaming || typeof TransformStream !== 'function') return;
  WebAssembly.instantiateStreaming = function (source, imports) {
    WebAssembly.instantiateStreaming = streaming;
    return Promise.resolve(source).then(function (response) {
      if (!response.body) return streaming(response, imports);
      var counted = response.body.pipeThrough(new TransformStream({
        transform: function (chunk, out) {
          wasmArrived += chunk.byteLength;
          report();
          out.enqueue(chunk);
        },
      }));
      return streaming(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }), imports);
    });
  };
})();
