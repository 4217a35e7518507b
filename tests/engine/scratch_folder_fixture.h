#pragma once
// A test with a fresh folder of its own, removed afterwards, and the
// warnings logged while it runs.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"

class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Warning) warnings_.push_back(line);
        });
    }
    void TearDown() override {
        eng::setLogSink({});
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::filesystem::path folder_;
    std::vector<std::string> warnings_;
};
