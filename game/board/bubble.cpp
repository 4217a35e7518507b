#include "game/board/bubble.h"

#include <cmath>

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/media/animation.h"
#include "game/platform/screen_frame.h"

namespace {

const std::vector<std::string> kColourImages = {"0.png", "1.png", "2.png", "3.png", "4.png",
                                                "5.png", "6.png", "7.png", "8.png"};
const std::vector<std::string> kCategory1Images = {"hurdlebubble.png", "emptybubble.png", "emptybubble.png",
                                                   "bomb1.png",        "zombie1.png",     "wheel1.png",
                                                   "emptybubble.png",  "wood.png",        "wood_crack.png"};
const std::vector<std::string> kCategory2Images = {"r1.png", "cannonbomb.png", "rainbow.png", "question.png",
                                                   "gabriz.png"};
const std::vector<std::string> kCategory3Images = {"blur.png", "bottomforhexagon.png", "reapercell.png", "base.png"};
const std::string kSpelledImage = "spelled.png";
const std::string kFrozenImage = "freezed.png";

const std::string& tableEntry(const std::vector<std::string>& table, int index) {
    static const std::string kNone;
    return index >= 0 && index < int(table.size()) ? table[size_t(index)] : kNone;
}

}  // namespace

int Bubble::rowGap = 8;
int Bubble::screenRows = 0;
int Bubble::usableRows = 0;
int Bubble::rowOffset = 0;
int Bubble::rotateRowOffset = 0;
int Bubble::columnOffset = 0;
int Bubble::rightColumnOffset = 0;
float Bubble::originX = 0;

Bubble* Bubble::create() { return new Bubble(); }

Bubble::~Bubble() = default;

void Bubble::setCellAndKind(int r, int c, int imageId) {
    row = r;
    column = c;
    kind = imageId;
    const int quotient = imageId / kind::kPerCategory;
    if (quotient >= category::Colour && quotient <= category::Frozen) category = quotient;
}

void Bubble::setKind(int imageId) { kind = imageId; }

void Bubble::setCell(eng::Vec2 cell) {
    row = int(cell.y);
    column = int(cell.x);
}

void Bubble::moveToCell() { setPosition(cellCentre({float(column), float(row)})); }

eng::Vec2 Bubble::cellCentre(eng::Vec2 cell) {
    const float h = visibleFrame.visibleSize.height;
    const float oy = visibleFrame.visibleOrigin.y;
    const int r = int(cell.y);
    const float k = (r & 1) ? 1.0f : 0.5f;
    const float x = originX + 57 * (cell.x + k) - 57 * float(columnOffset);
    const float y = oy + (57 * float(rotateRowOffset) + h - 100 - 50 * cell.y + oy - 25);
    return {x, y};
}

eng::Vec2 Bubble::cellAt(eng::Vec2 position) {
    const float h = visibleFrame.visibleSize.height;
    const int r = int(std::trunc((57.0f * float(rotateRowOffset) + h - 100 - position.y) / 50.0f));
    const float shift = (r & 1) ? 28.5f : 0;
    const int c = int(std::trunc((position.x - originX + 57 * float(columnOffset) - shift) / 57.0f));
    return {float(c), float(r)};
}

std::string Bubble::frameName(int imageId, int category) {
    if (imageId == 9 && category == category::Colour) imageId = 0;  // a level file's 9 is colour 0
    switch (category) {
        case category::Colour: return tableEntry(kColourImages, imageId);
        case category::Obstacle: return tableEntry(kCategory1Images, imageId);
        case category::Power: return tableEntry(kCategory2Images, imageId);
        case category::Target: return tableEntry(kCategory3Images, imageId);
        case category::Spelled: return kSpelledImage;
        case category::Frozen: return kFrozenImage;
        default: return {};
    }
}

void Bubble::thawToColour() {
    if (category != category::Colour) kind = kind % (kind::kPerCategory * category);
    category = category::Colour;
    const std::string name = frameName(kind, category::Colour);
    if (!name.empty()) setSpriteFrame(name);
    removeAllChildren();
}

void Bubble::playLazyLook() {
    eng::Action* play = eng::actions::playFrames(eng::sharedAnimations().animation("zombie"));
    if (eng::randomInt(0, 1) == 1) {
        if (eng::Action* backwards = play->reversed()) play = backwards;
    }
    runAction(eng::actions::forever(play));
}

void Bubble::showCrackedWood() { setSpriteFrame("wood_crack.png"); }

void Bubble::resetGridMetrics() {
    rotateRowOffset = 0;
    screenRows = 0;
    rowOffset = 0;
    usableRows = 0;
    columnOffset = 0;
    rightColumnOffset = 0;
    rowGap = 8;
}
