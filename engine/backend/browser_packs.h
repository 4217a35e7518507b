#pragma once
// The page's downloads of the resource packs still to come (emscripten only).
// The first download holds the list ("packs.json" under the resource root);
// the page (app/web/packs.js) fetches each pack, writes its files under the
// resource root and reports back through quillmere_pack_arrived or
// quillmere_pack_failed.

namespace eng {

// Reads the list into sharedPacks() and lets it start the page's downloads.
void startBrowserPacks();

}  // namespace eng
