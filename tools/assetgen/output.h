#pragma once
// Where the generated assets go: files under the resource root, frames
// collected into sprite sheets, frame animations collected into one
// animation file, and a picture of each for the contact sheet.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"
#include "tools/assetgen/packer.h"
#include "tools/assetgen/text.h"

namespace ag {

// The sprite sheets the game loads at start-up, by property-list path
// without extension.
namespace sheets {
inline constexpr const char* kBurst = "animations/bubblenewbirst";
inline constexpr const char* kLightning = "animations/newlightining";
inline constexpr const char* kElectric = "animations/electric-ball";
inline constexpr const char* kSpecialEffects = "animations/bubbleseteffect";
inline constexpr const char* kExplosion = "animations/boombastic-wh";
inline constexpr const char* kBlast = "animations/blastcircular";
inline constexpr const char* kBubbles = "animations/Bubbles";
inline constexpr const char* kGlare = "animations/glare-reveal";
inline constexpr const char* kPanels = "Panel/Panels";
}  // namespace sheets

inline constexpr const char* kAnimationFile = "animations/animations.plist";

// A picture shown on the contact sheet.
struct ReviewEntry {
    std::string name;
    std::string where;  // "file", a sheet name, or both
    int width = 0, height = 0;
    Image thumbnail;
};

class Output {
public:
    explicit Output(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    void writeFile(const std::string& name, const std::string& bytes);
    // review = false keeps the picture off the contact sheet (sheet pages, font pages).
    void writePng(const std::string& name, const Image& img, bool review = true);
    void writeJpeg(const std::string& name, const Image& img, int quality = 90);
    // A frame of one of the sheets above; names are unique across sheets.
    void addFrame(const std::string& sheet, const std::string& frameName, const Image& img);
    // The same picture as a file and as a frame of that name.
    void addFileAndFrame(const std::string& sheet, const std::string& name, const Image& img);
    void addAnimation(const std::string& name, const std::vector<std::string>& frames, float delay, int loops = 1);
    bool hasFrame(const std::string& name) const { return frameSheet_.count(name) != 0; }

    // Writes the sheets, the animation file and the contact sheet.
    void finish(const FontFace& labelFace);

    const std::vector<ReviewEntry>& reviewed() const { return review_; }

private:
    struct AnimationDef {
        std::string name;
        std::vector<std::string> frames;
        float delay;
        int loops;
    };
    void record(const std::string& name, const std::string& where, const Image& img);
    void writeSheets();
    void writeAnimations();

    std::filesystem::path root_;
    std::map<std::string, std::vector<PackedItem>> sheets_;
    std::map<std::string, std::string> frameSheet_;
    std::vector<AnimationDef> animations_;
    std::vector<ReviewEntry> review_;
};

// Lays the reviewed pictures out with their names on a checkered backdrop.
Image contactSheet(const std::vector<ReviewEntry>& entries, const FontFace& face);

}  // namespace ag
