// Level files: the reader's statics, then the level matrix they fill.

#include <cstddef>
#include <cstdint>

#include "engine/base/ref_counted.h"
#include "fuzz/fuzz_support.h"
#include "game/board/Bubble.h"
#include "game/board/Level.h"
#include "game/board/LevelReadFromJson.h"

namespace {

constexpr const char* kLevelFile = "levelData/levelData1.json";

// Every input starts from the statics of a fresh start, so a run replays.
void resetStatics() {
    LevelReadFromJson::levelType = 0;
    LevelReadFromJson::target = 0;
    LevelReadFromJson::totalMoves = 0;
    LevelReadFromJson::total_column = 0;
    LevelReadFromJson::total_row = 0;
    LevelReadFromJson::image_Id_List.clear();
}

// The rows and columns the reader gave fit the cells it read.
bool staticsAreSane() {
    const long rows = LevelReadFromJson::total_row;
    const long columns = LevelReadFromJson::total_column;
    return rows >= 0 && columns >= 0 && size_t(rows * columns) <= LevelReadFromJson::image_Id_List.size();
}

void buildLevel(Level::GAMETYPE type) {
    {
        Level level(1, type);
        fuzz::expect(level.bubbleMatrix.size() == size_t(LevelReadFromJson::total_row), "one matrix row per level row");
        for (const auto& row : level.bubbleMatrix)
            fuzz::expect(row.size() == size_t(LevelReadFromJson::total_column), "every matrix row is full width");
    }
    // The level never owned its bubbles; the release queue does.
    eng::ReleaseQueue::drain();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("level");
    Bubble::resetStaticElements();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    resetStatics();
    fuzz::writeFile(kLevelFile, fuzz::bytesOf(data, size));
    LevelReadFromJson::read_Json(kLevelFile);
    fuzz::expect(staticsAreSane(), "the row count fits the cells read");
    if (LevelReadFromJson::total_row > 0)
        for (Level::GAMETYPE type : {Level::CLEAR_TOP, Level::FREE_BUNNY, Level::ROTATING}) buildLevel(type);
    return 0;
}
