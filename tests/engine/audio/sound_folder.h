#pragma once
// A fresh resource root holding generated sound files, with the warnings
// logged while a test runs. The shared resource root points at it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/media/shared_files.h"

class SoundFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-sound-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        previousRoot_ = eng::sharedFiles().resourceRoot();
        eng::setSharedResourceRoot(root_.string());
        eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Warning) warnings.push_back(line);
        });
    }
    void TearDown() override {
        eng::setLogSink({});
        eng::setSharedResourceRoot(previousRoot_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // A 16-bit PCM mono WAV of a 440 Hz tone, seconds long, at 44.1 kHz.
    void writeTone(const std::string& name, double seconds) const {
        constexpr uint32_t rate = 44100;
        const auto frames = static_cast<uint32_t>(seconds * rate);
        std::string bytes = "RIFF";
        appendLittleEndian(bytes, 36 + frames * 2, 4);
        bytes += "WAVEfmt ";
        appendLittleEndian(bytes, 16, 4);  // format chunk size
        appendLittleEndian(bytes, 1, 2);   // PCM
        appendLittleEndian(bytes, 1, 2);   // mono
        appendLittleEndian(bytes, rate, 4);
        appendLittleEndian(bytes, rate * 2, 4);  // bytes per second
        appendLittleEndian(bytes, 2, 2);         // bytes per frame
        appendLittleEndian(bytes, 16, 2);        // bits per sample
        bytes += "data";
        appendLittleEndian(bytes, frames * 2, 4);
        for (uint32_t i = 0; i < frames; ++i) {
            const double sample = 12000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate);
            appendLittleEndian(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(sample))), 2);
        }
        write(name, bytes);
    }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(root_ / name, std::ios::binary) << bytes;
    }
    void remove(const std::string& name) const { std::filesystem::remove(root_ / name); }

    // How many warnings mention name.
    size_t warningsAbout(const std::string& name) const {
        size_t count = 0;
        for (const std::string& line : warnings) count += line.find("'" + name + "'") != std::string::npos;
        return count;
    }

    std::vector<std::string> warnings;

private:
    static void appendLittleEndian(std::string& bytes, uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    }

    std::filesystem::path root_;
    std::string previousRoot_;
};
