// Level files: what the reader makes of them, then the level matrix built from it.

#include <cstddef>
#include <cstdint>

#include "engine/base/ref_counted.h"
#include "fuzz/fuzz_support.h"
#include "game/board/bubble.h"
#include "game/board/level.h"
#include "game/board/level_file.h"

namespace {

constexpr const char* kLevelFile = "levelData/levelData1.json";

// The rows and columns of what was read fit its cells.
bool sizeIsSane(const LevelFile& file) {
    const long rows = file.rows();
    const long columns = file.columns();
    return rows >= 0 && columns >= 0 && size_t(rows * columns) <= file.cells.size();
}

void buildLevel(const LevelFile& file) {
    {
        Level level(file);
        fuzz::expect(level.bubbleMatrix.size() == size_t(file.rows()), "one matrix row per level row");
        for (const auto& row : level.bubbleMatrix)
            fuzz::expect(row.size() == size_t(file.columns()), "every matrix row is full width");
    }
    // The level never owned its bubbles; the release queue does.
    eng::ReleaseQueue::drain();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("level");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeFile(kLevelFile, fuzz::bytesOf(data, size));
    const std::optional<LevelFile> file = LevelFile::read(kLevelFile);
    if (!file) return 0;
    // The same cells as every type of level.
    for (int type : {1, 2, 3}) {
        LevelFile asType = *file;
        asType.type = type;
        fuzz::expect(sizeIsSane(asType), "the row count fits the cells read");
        if (asType.rows() > 0) buildLevel(asType);
    }
    return 0;
}
