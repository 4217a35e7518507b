#include "engine/store/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

int PersistingFileLayer::rename(const char* from, const char* to) {
    const int result = files_.rename(from, to);
    if (result == 0 && landed_) landed_();
    return result;
}

#ifdef __EMSCRIPTEN__
}  // namespace eng

// Defined by app/web/progress.js; a page built without it keeps the settings
// in memory for the visit.
EM_JS(void, quillmere_keep_progress, (), {
    if (Module['quillmereKeepProgress']) Module['quillmereKeepProgress']();
});

namespace eng {

FileLayer& settingsFileLayer() {
    static PersistingFileLayer layer([] { quillmere_keep_progress(); });
    return layer;
}
#else
FileLayer& settingsFileLayer() { return FileLayer::posix(); }
#endif

}  // namespace eng
