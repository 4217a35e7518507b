// The resource packs that come after the first download
// (engine/backend/browser_packs.*): the game asks for one, the page fetches it
// from its own folder (a plain GET of a name that changes with its content),
// writes its files where the game reads them, and says how it went.
Module.fetchPack = function (name, address, root) {
  var list = Module.packList ||
      (Module.packList = JSON.parse(FS.readFile(root + '/packs.json', { encoding: 'utf8' })));
  var pack = list.packs.find(function (p) { return p.name === name; });
  function answer(outcome) { Module.ccall(outcome, null, ['string'], [name]); }
  fetch(address)
    .then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    })
    .then(function (buffer) {
      // A cut-off download is a failed one, never a half-written folder.
      if (buffer.byteLength !== pack.bytes) throw new Error(buffer.byteLength + ' of ' + pack.bytes + ' bytes');
      var bytes = new Uint8Array(buffer), at = 0;
      pack.files.forEach(function (file) {
        var path = root + '/' + file[0];
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(path, bytes.subarray(at, at + file[1]));
        at += file[1];
      });
      answer('quillmere_pack_arrived');
    })
    .catch(function (error) {
      // The file system's errors carry only a number.
      var why = error.errno !== undefined ? 'file system error ' + error.errno : error.message;
      console.warn('resource pack ' + name + ' (' + address + '): ' + why);
      answer('quillmere_pack_failed');
    });
};
