#pragma once
// Where the generated assets go: files under the resource root, frames
// collected into sprite sheets, frame animations collected into one
// animation file, and a picture of each for the contact sheet.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"
#include "tools/assetgen/packer.h"
#include "tools/assetgen/text.h"
#include "tools/assetgen/work_queue.h"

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

// Jobs on several threads draw at once, each into its own part of the
// output: files are written as they are made, while frames, animations and
// contact-sheet pictures stay in the part until it is merged back. Parts are
// merged in a fixed order, so what is collected never depends on timing.
class Output {
public:
    explicit Output(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // An empty part for one job, writing under the same root. Parts may be
    // used on different threads at once; a file name may be written once.
    Output part() const;
    // Takes over a finished part's frames, animations and pictures, after
    // those already here.
    void merge(Output&& part);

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

    // Writes the sheets, the animation file and the contact sheet, drawing
    // and encoding them on the queue's threads.
    void finish(const FontFace& labelFace, WorkQueue& queue);

    const std::vector<ReviewEntry>& reviewed() const { return review_; }

private:
    struct AnimationDef {
        std::string name;
        std::vector<std::string> frames;
        float delay;
        int loops;
    };
    // The names written so far, shared by every part.
    struct Written {
        std::mutex mutex;
        std::set<std::string> names;
    };
    Output(std::filesystem::path root, std::shared_ptr<Written> written);

    void record(const std::string& name, const std::string& where, const Image& img);
    void claimFrame(const std::string& frameName, const std::string& sheet);
    void writeSheet(const std::string& sheet, const std::vector<PackedItem>& items);
    void writeAnimations();
    void writeContactSheet(const FontFace& labelFace, WorkQueue& queue);

    std::filesystem::path root_;
    std::shared_ptr<Written> written_;
    std::map<std::string, std::vector<PackedItem>> sheets_;
    std::map<std::string, std::string> frameSheet_;
    std::vector<AnimationDef> animations_;
    std::vector<ReviewEntry> review_;
};

// The reviewed pictures laid out with their names on a checkered backdrop,
// grouped by where they went. The sheet is drawn in bands (margins, group
// headers, rows of pictures) that can be drawn at once on several threads;
// nothing drawn crosses from one band into the next.
class ContactSheet {
public:
    ContactSheet(const std::vector<ReviewEntry>& entries, const FontFace& face);

    int width() const;
    int height() const { return height_; }
    size_t bands() const { return bands_.size(); }
    // Band i, from the top, as a picture the sheet's width.
    Image band(size_t i) const;

private:
    struct Band {
        int top = 0, height = 0;
        std::string title;                    // a header band when not empty
        std::vector<const ReviewEntry*> row;  // a row of pictures when not empty
    };
    const FontFace& face_;
    std::vector<Band> bands_;
    int height_ = 0;
};

}  // namespace ag
