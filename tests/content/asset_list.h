#pragma once
// The fixture list of every asset name the game uses (asset_names.txt),
// read into lists by kind.

#include <string>
#include <vector>

struct NamedAnimation {
    std::string name, frame;  // frame empty when the list names none
};

struct NamedFont {
    std::string file;
    std::vector<std::string> texts;
};

struct NamedSkeleton {
    std::string json, atlas;
    std::vector<std::string> animations;
};

struct NamedParticles {
    std::string file;
    bool endless = false;
};

struct AssetList {
    std::vector<std::string> images, frames, bubbles, sounds;
    std::vector<NamedAnimation> animations;
    std::vector<NamedFont> fonts;
    std::vector<NamedSkeleton> skeletons;
    std::vector<NamedParticles> particles;
    std::string music;
    double musicSeconds = 0;
    std::string outline, outlineBody;
};

// Reads the list; an unknown kind or a malformed line fails the calling test.
AssetList readAssetList(const std::string& path);
