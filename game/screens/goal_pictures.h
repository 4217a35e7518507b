#pragma once
// Pictures of what a level type asks for, drawn with the level's own art,
// for the pages that explain them (hint cards, How to play).

namespace eng {
class Node;
}

// The clear-top cell marker, turning as it does on the board.
eng::Node* clearTopPicture();
// A pivot bubble and the ring of bubbles that turns about it; centred on
// the pivot, about 170 units across.
eng::Node* turningBoardPicture();
