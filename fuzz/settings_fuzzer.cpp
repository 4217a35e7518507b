// Stored settings: a settings file of any bytes, loaded, then written and
// loaded again.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/store/settings_store.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr const char* kFolder = "settings";

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("settings");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A fresh folder each time: set-aside files would otherwise pile up.
    fuzz::clearFolder(kFolder);
    const std::filesystem::path path = fuzz::root() / kFolder / eng::SettingsStore::kFileName;
    const std::string_view bytes = fuzz::bytesOf(data, size);
    fuzz::writeFile(std::string(kFolder) + "/" + eng::SettingsStore::kFileName, bytes);

    eng::SettingsStore store(path.string());
    fuzz::expect(store.isWritable(), "a file in a writable folder leaves the store writable");
    const std::filesystem::path aside = path.string() + ".corrupt";
    if (std::filesystem::exists(aside))
        fuzz::expect(fileBytes(aside) == bytes, "a bad file is set aside byte for byte");
    else
        fuzz::expect(fileBytes(path) == bytes, "a good file is left as it was");

    // Whatever was loaded, the store must read back what it writes.
    store.setString("fuzz.text", std::string(bytes.substr(0, 64)));
    store.setInt("fuzz.number", int(size));
    eng::SettingsStore again(path.string());
    fuzz::expect(!std::filesystem::exists(path.string() + ".corrupt.1"), "a written file loads without complaint");
    fuzz::expect(again.getString("fuzz.text", "") == bytes.substr(0, 64), "a stored text reads back");
    fuzz::expect(again.getInt("fuzz.number", -1) == int(size), "a stored number reads back");
    return 0;
}
