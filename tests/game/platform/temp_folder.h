/*
 * Gives each test its own folder, named after the process and the test so that test processes
 * running side by side do not share one.
 */
#pragma once
// A fresh temporary folder per test, removed afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("quillmere-host-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Expected URLs are spelled from the resolved folder.
        folder = std::filesystem::canonical(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Creates no directories, so a name with a subfolder needs that subfolder to exist already.
    std::filesystem::path writeFile(const std::string& name, const std::string& text = "<p>page</p>\n") {
        std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path folder;
};
