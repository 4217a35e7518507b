#pragma once
// Plays the game's sound effects by number and the looping background music.
// Two switches, both on at every launch; the main page's music button turns
// them off and on together.
//
//  1 hit simple bubble   5 level failed       9 bubble pop      13 lazy bubble hit
//  2 star earned         6 bunny rescued     10 cage blast      14 portal
//  3 stone hit           7 row eliminator    11 exchange        15 shoot
//  4 level cleared       8 bomb              12 hidden bubble   16 special object

#include <vector>

class SoundManager {
public:
    SoundManager();

    bool isSoundOn = true;
    bool isMusicOn = true;

    // Hands the music and every effect to the audio player's preloader.
    void PreloadAllSoundEffets();
    void PlaySound(int id);
    // Starts (looping) or stops the background music; the switches stay.
    void playBgmusic(bool on);
    // The music switch, not whether music is sounding.
    bool isBgMusicPlaying() const { return isMusicOn; }

    // Ids played since the last call, in order (the headless state line reports them).
    std::vector<int> takePlayedIds();

private:
    std::vector<int> played_;
};
