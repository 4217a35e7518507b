#pragma once
// Finds the resource folder a program starts with, before anything is
// loaded from it: a program without its files would only show a black
// screen and a warning for every file it names.

#include <string>
#include <vector>

namespace eng {

struct ResourceFolderSearch {
    // The first usable candidate; empty when there is none.
    std::string found;
    // Every candidate passed over, each as "'FOLDER' (why)", in search order.
    std::vector<std::string> passedOver;
};

// Tries the candidates in order. A folder is usable when it can be listed
// and holds at least one of the marker files (names relative to it); any one
// file may be missing or damaged, that is for its loader to report.
ResourceFolderSearch findResourceFolder(const std::vector<std::string>& candidates,
                                        const std::vector<std::string>& markers);

}  // namespace eng
