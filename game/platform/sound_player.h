#pragma once
// Plays the game's sound effects and the looping background music.
// Two switches, both on at every launch; the title's music button turns
// them off and on together.

#include <vector>

// The sound effects. The numbers are the ids the headless state line reports.
enum class Sound : int {
    HitSimpleBubble = 1,  // nothing plays it
    StarEarned = 2,
    StoneHit = 3,
    LevelCleared = 4,
    LevelFailed = 5,
    BunnyRescued = 6,
    RowEliminator = 7,
    Bomb = 8,
    BubblePop = 9,
    CageBlast = 10,
    Exchange = 11,
    HiddenBubble = 12,
    LazyBubbleHit = 13,
    Portal = 14,
    Shoot = 15,
    SpecialObject = 16,
};

inline constexpr Sound kFirstSound = Sound::HitSimpleBubble;
inline constexpr Sound kLastSound = Sound::SpecialObject;

class SoundPlayer {
public:
    SoundPlayer();

    bool soundOn = true;
    bool musicOn = true;

    // Hands the music and every effect to the audio player's preloader (the
    // music once it has downloaded, where it comes later).
    void preloadAll();
    void play(Sound sound);
    // Starts (looping) or stops the background music; the switches stay.
    // Music still downloading starts when it arrives, unless stopped before.
    void playMusic(bool on);
    // The music switch, not whether music is sounding.
    bool isMusicSwitchedOn() const { return musicOn; }

    // The effects played since the last call, in order (the headless state line reports them).
    std::vector<Sound> takePlayed();

private:
    void musicArrived();

    std::vector<Sound> played_;
    bool musicWanted_ = false;
    bool awaitingMusic_ = false;
};
