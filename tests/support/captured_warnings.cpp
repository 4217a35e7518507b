/*
 * Routes engine log lines into two vectors, where any level but Warning counts as debug; the sink
 * captures this, so the destructor replaces it before they go.
 */
#include "tests/support/captured_warnings.h"

#include "engine/base/log.h"

CapturedWarnings::CapturedWarnings() {
    eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
        (level == eng::LogLevel::Warning ? lines_ : debugLines_).push_back(line);
    });
}

CapturedWarnings::~CapturedWarnings() { eng::setLogSink({}); }

std::string CapturedWarnings::listing() const {
    if (lines_.empty()) return "no warning";
    std::string all;
    for (const std::string& line : lines_) all += "\n  " + line;
    return all;
}
