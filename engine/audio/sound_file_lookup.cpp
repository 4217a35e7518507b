/*
 * Resolves names through the shared files and keeps a single set of reported names behind both
 * warnings, so a name reported missing as an effect is not reported again as music or as
 * undecodable.
 */
#include "engine/audio/sound_file_lookup.h"

#include "engine/base/log.h"
#include "engine/media/shared_files.h"

namespace eng {

std::string SoundFileLookup::find(const std::string& name, const char* kind) {
    std::string path = sharedFiles().fullPath(name);
    // The path is tested first because firstReport() also marks the name: a found file must keep
    // its one warning for reportUnusable().
    if (path.empty() && firstReport(name))
        logWarning("audio: %s '%s' not found under '%s'", kind, name.c_str(), sharedFiles().resourceRoot().c_str());
    return path;
}

void SoundFileLookup::reportUnusable(const std::string& name, const char* kind, const std::string& path,
                                     const std::string& reason) {
    if (firstReport(name))
        logWarning("audio: cannot decode %s '%s' (%s): %s", kind, name.c_str(), path.c_str(), reason.c_str());
}

bool SoundFileLookup::firstReport(const std::string& name) { return reported_.insert(name).second; }

}  // namespace eng
