#pragma once
// The bubble kind codes (Bubble::kind) and categories (Bubble::category),
// named once for the game, the level tools and the bot. Unscoped enumerators
// (plain ints), because kind codes are stored, compared and computed with
// (40 + colour) as numbers.
//
// The category of a kind is code / 10 when that is 1 to 5, else colour; the
// grid manager marks cells covered by a big bubble with category::Covered.

namespace kind {

inline constexpr int kColourCount = 9;   // colours are the codes 0 .. kColourCount - 1
inline constexpr int kPerCategory = 10;  // codes of a category: category = code / 10

enum Code : int {
    Empty = -1,        // no bubble (a level reader's empty cell)
    Stone = 10,        // a shot that touches it sounds; breaks when cut loose
    Hidden = 11,       // turns into a colour on the board when disturbed
    Anchor = 12,       // holds the grid up like the top row
    Bomb = 13,         // explodes when touched or cut loose
    Lazy = 14,         // turns the shot that touches it lazy
    Gear = 15,         // turns the ring of its neighbours after every shot
    Glass = 16,        // bursts when a shot passes close; does not fall
    Wood = 17,         // the first touch cracks it
    CrackedWood = 18,  // the next touch breaks it
    RowEliminator = 20,
    CannonBomb = 21,  // no rule of its own beyond its category
    Rainbow = 22,     // takes the shot's colour and fills its empty neighbours
    Question = 23,    // takes the colour of a neighbour that pops
    Absorber = 24,    // swallows shots; the third one bursts it
    BunnyCage = 30,
    BigCage = 31,      // also covers its six neighbours
    Reaper = 32,       // also covers its six neighbours
    Base = 33,         // also covers three cells on one side
    Spelled = 40,      // + colour: counts as that colour, recoloured every shot
    Frozen = 50,       // + colour: counts as that colour, a match thaws it
    Placeholder = 60,  // a cell covered by a big bubble; counts as colour 0
};

// The tag of the absorber's turning child, the kind's own code.
inline constexpr int kAbsorberChildTag = Absorber;

}  // namespace kind

namespace category {

enum Code : int {
    Colour = 0,    // kinds 0..8
    Obstacle = 1,  // Stone .. CrackedWood
    Power = 2,     // RowEliminator .. Absorber
    Target = 3,    // the cages, the reaper and the base: what levels count
    Spelled = 4,   // kind::Spelled + colour
    Frozen = 5,    // kind::Frozen + colour
    Covered = 6,   // kind::Placeholder
};

}  // namespace category
