#pragma once
// Plays the game's sound effects by number and the looping background music.
// Two switches, both on at every launch; the main page's music button turns
// them off and on together.

#include <vector>

// The sound effects by id, the numbers play takes.
namespace sound {

inline constexpr int HitSimpleBubble = 1;  // nothing plays it
inline constexpr int StarEarned = 2;
inline constexpr int StoneHit = 3;
inline constexpr int LevelCleared = 4;
inline constexpr int LevelFailed = 5;
inline constexpr int BunnyRescued = 6;
inline constexpr int RowEliminator = 7;
inline constexpr int Bomb = 8;
inline constexpr int BubblePop = 9;
inline constexpr int CageBlast = 10;
inline constexpr int Exchange = 11;
inline constexpr int HiddenBubble = 12;
inline constexpr int LazyBubbleHit = 13;
inline constexpr int Portal = 14;
inline constexpr int Shoot = 15;
inline constexpr int SpecialObject = 16;

inline constexpr int First = HitSimpleBubble;
inline constexpr int Last = SpecialObject;

}  // namespace sound

class SoundPlayer {
public:
    SoundPlayer();

    bool soundOn = true;
    bool musicOn = true;

    // Hands the music and every effect to the audio player's preloader.
    void preloadAll();
    void play(int id);
    // Starts (looping) or stops the background music; the switches stay.
    void playMusic(bool on);
    // The music switch, not whether music is sounding.
    bool isMusicSwitchedOn() const { return musicOn; }

    // Ids played since the last call, in order (the headless state line reports them).
    std::vector<int> takePlayedIds();

private:
    std::vector<int> played_;
};

// The game's one sound manager; the main page names it TitlePage::soundManager.
extern SoundPlayer soundPlayer;
