// Level files: the reader's statics, then the level matrix they fill.

#include <cstddef>
#include <cstdint>

#include "engine/base/ref_counted.h"
#include "fuzz/fuzz_support.h"
#include "game/board/bubble.h"
#include "game/board/level.h"
#include "game/board/level_file.h"

namespace {

constexpr const char* kLevelFile = "levelData/levelData1.json";

// Every input starts from the statics of a fresh start, so a run replays.
void resetStatics() {
    LevelFile::levelType = 0;
    LevelFile::target = 0;
    LevelFile::moves = 0;
    LevelFile::columns = 0;
    LevelFile::rows = 0;
    LevelFile::cells.clear();
}

// The rows and columns the reader gave fit the cells it read.
bool staticsAreSane() {
    const long rows = LevelFile::rows;
    const long columns = LevelFile::columns;
    return rows >= 0 && columns >= 0 && size_t(rows * columns) <= LevelFile::cells.size();
}

void buildLevel(LevelType type) {
    {
        Level level(type);
        fuzz::expect(level.bubbleMatrix.size() == size_t(LevelFile::rows), "one matrix row per level row");
        for (const auto& row : level.bubbleMatrix)
            fuzz::expect(row.size() == size_t(LevelFile::columns), "every matrix row is full width");
    }
    // The level never owned its bubbles; the release queue does.
    eng::ReleaseQueue::drain();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("level");
    Bubble::resetGridMetrics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    resetStatics();
    fuzz::writeFile(kLevelFile, fuzz::bytesOf(data, size));
    LevelFile::read(kLevelFile);
    fuzz::expect(staticsAreSane(), "the row count fits the cells read");
    if (LevelFile::rows > 0)
        for (LevelType type : {LevelType::ClearTop, LevelType::FreeBunny, LevelType::Rotating}) buildLevel(type);
    return 0;
}
