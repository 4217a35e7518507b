#pragma once
// The bubble kind codes (Bubble::kind) and categories (Bubble::category),
// named once for the game, the level tools and the bot. Plain ints, because
// kind codes are stored, compared and computed with (40 + colour) as numbers.
//
// The category of a kind is code / 10 when that is 1 to 5, else colour; the
// grid manager marks cells covered by a big bubble with category::Covered.

namespace kind {

inline constexpr int Empty = -1;        // no bubble (a level reader's empty cell)
inline constexpr int ColourCount = 9;   // colours are the codes 0 .. ColourCount - 1
inline constexpr int PerCategory = 10;  // codes of a category: category = code / 10

inline constexpr int Stone = 10;        // a shot that touches it sounds; breaks when cut loose
inline constexpr int Hidden = 11;       // turns into a colour on the board when disturbed
inline constexpr int Anchor = 12;       // holds the grid up like the top row
inline constexpr int Bomb = 13;         // explodes when touched or cut loose
inline constexpr int Lazy = 14;         // turns the shot that touches it lazy
inline constexpr int Gear = 15;         // turns the ring of its neighbours after every shot
inline constexpr int Glass = 16;        // bursts when a shot passes close; does not fall
inline constexpr int Wood = 17;         // the first touch cracks it
inline constexpr int CrackedWood = 18;  // the next touch breaks it
inline constexpr int RowEliminator = 20;
inline constexpr int CannonBomb = 21;  // no rule of its own beyond its category
inline constexpr int Rainbow = 22;     // takes the shot's colour and fills its empty neighbours
inline constexpr int Question = 23;    // takes the colour of a neighbour that pops
inline constexpr int Absorber = 24;    // swallows shots; the third one bursts it
inline constexpr int BunnyCage = 30;
inline constexpr int BigCage = 31;      // also covers its six neighbours
inline constexpr int Reaper = 32;       // also covers its six neighbours
inline constexpr int Base = 33;         // also covers three cells on one side
inline constexpr int Spelled = 40;      // + colour: counts as that colour, recoloured every shot
inline constexpr int Frozen = 50;       // + colour: counts as that colour, a match thaws it
inline constexpr int Placeholder = 60;  // a cell covered by a big bubble; counts as colour 0

// The tag of the absorber's turning child, the kind's own code.
inline constexpr int AbsorberChildTag = Absorber;

}  // namespace kind

namespace category {

inline constexpr int Colour = 0;    // kinds 0..8
inline constexpr int Obstacle = 1;  // Stone .. CrackedWood
inline constexpr int Power = 2;     // RowEliminator .. Absorber
inline constexpr int Target = 3;    // the cages, the reaper and the base: what levels count
inline constexpr int Spelled = 4;   // kind::Spelled + colour
inline constexpr int Frozen = 5;    // kind::Frozen + colour
inline constexpr int Covered = 6;   // kind::Placeholder

}  // namespace category
