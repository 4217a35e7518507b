#pragma once
// What every fuzz target shares: a private resource folder for the run, quiet
// logs, tiny generated images, and a hard stop when a reader breaks its word.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// Silences the log, makes a fresh folder for this process under the system's
// temporary folder (removed at exit) and sets it as the shared resource root.
// Call once, from LLVMFuzzerInitialize.
void setUp(const char* targetName);

// Counts warnings into *counter from now on, in place of silencing them; with
// QUILLMERE_FUZZ_LOG set in the environment they are printed too.
void countWarnings(int* counter);

// The resource root made by setUp.
const std::filesystem::path& root();

// Writes bytes to a file under the root, making its folders.
void writeFile(const std::string& name, std::string_view bytes);

// Writes an opaque white PNG of that size under the root.
void writePng(const std::string& name, int width, int height);

// Empties a folder under the root, creating it when missing.
void clearFolder(const std::string& name);

// Reports a broken promise of a reader and aborts, so libFuzzer keeps the input.
void expect(bool holds, const char* promise);

inline std::string_view bytesOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
