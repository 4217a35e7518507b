#pragma once
// After every landed shot each gear not yet turned by that shot turns once.

class Level;

void turnGears(Level& grid);
