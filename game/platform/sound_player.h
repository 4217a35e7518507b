#pragma once
// Plays the game's sound effects and the looping background music.
// Two switches, both on at every launch; the main page's music button turns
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

    // Hands the music and every effect to the audio player's preloader.
    void preloadAll();
    void play(Sound sound);
    // Starts (looping) or stops the background music; the switches stay.
    void playMusic(bool on);
    // The music switch, not whether music is sounding.
    bool isMusicSwitchedOn() const { return musicOn; }

    // The effects played since the last call, in order (the headless state line reports them).
    std::vector<Sound> takePlayed();

private:
    std::vector<Sound> played_;
};

// The game's one sound manager; the main page names it TitlePage::soundManager.
extern SoundPlayer soundPlayer;
