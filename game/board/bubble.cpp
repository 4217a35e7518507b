/*
 * Keeps a bubble's cell, kind code and category, and picks the sprite frame that fits them. Kind
 * and category are separate fields: setCellAndKind derives one from the other, while setKind and
 * direct writes do not, so code that changes one must look after the other. Image lookup takes the
 * code modulo 10 together with the category.
 */
#include "game/board/bubble.h"

#include <cmath>

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/media/animation.h"

namespace {

// The position in each of these tables is the code's last digit, so the order must match the
// enumerators in bubble_kind.h.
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

// Returns a reference, so a miss needs the static empty string, which outlives the call.
const std::string& tableEntry(const std::vector<std::string>& table, int index) {
    static const std::string kNone;
    return index >= 0 && index < int(table.size()) ? table[size_t(index)] : kNone;
}

}  // namespace

Bubble* Bubble::create() { return new Bubble(); }

Bubble::~Bubble() = default;

void Bubble::onExit() {
    // However a bursting bubble leaves the grid (its burst's end, a drop, the
    // level's end), its burst no longer holds the board.
    burstHold.release();
    eng::Sprite::onExit();
}

void Bubble::setCellAndKind(int r, int c, int kindCode) {
    row = r;
    column = c;
    kind = kindCode;
    const int quotient = kindCode / kind::kPerCategory;
    // 43 / 10 gives category 4. A quotient outside 0 to 5, such as 6 for Placeholder, leaves the
    // category as it was.
    if (quotient >= category::Colour && quotient <= category::Frozen) category = quotient;
}

void Bubble::setKind(int kindCode) { kind = kindCode; }

void Bubble::setCell(Cell cell) {
    row = cell.row;
    column = cell.column;
}

void Bubble::moveToCell(const GridMetrics& metrics) { setPosition(metrics.cellCentre(cell())); }

// Expects the code already reduced modulo 10: a full 15 with Obstacle would miss the table and
// give an empty name. Spelled and Frozen ignore the code.
std::string Bubble::frameName(int kindCode, int category) {
    if (kindCode == 9 && category == category::Colour) kindCode = 0;  // a level file's 9 is colour 0
    switch (category) {
        case category::Colour: return tableEntry(kColourImages, kindCode);
        case category::Obstacle: return tableEntry(kCategory1Images, kindCode);
        case category::Power: return tableEntry(kCategory2Images, kindCode);
        case category::Target: return tableEntry(kCategory3Images, kindCode);
        case category::Spelled: return kSpelledImage;
        case category::Frozen: return kFrozenImage;
        default: return {};
    }
}

void Bubble::thawToColour() {
    // 43 % 40 = 3 and 52 % 50 = 2. Colour is left out because its category 0 would mean a modulo
    // by zero, and the category must be reset only after this.
    if (category != category::Colour) kind = kind % (kind::kPerCategory * category);
    category = category::Colour;
    const std::string name = frameName(kind, category::Colour);
    if (!name.empty()) setSpriteFrame(name);
    removeAllChildren();
}

void Bubble::playLazyLook() {
    eng::Action* play = eng::actions::playFrames(eng::sharedAnimations().animation("zombie"));
    if (eng::randomInt(0, 1) == 1) {
        // Without a reversed action the forward one is kept.
        if (eng::Action* backwards = play->reversed()) play = backwards;
    }
    runAction(eng::actions::forever(play));
}

// Swaps the image only; the kind stays what it was.
void Bubble::showCrackedWood() { setSpriteFrame("wood_crack.png"); }
