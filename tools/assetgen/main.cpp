// assetgen: draws every image, sheet, animation, font, skeleton, particle
// system and sound of Quillmere into a resource folder.
//
//   assetgen [--threads N] <resource-root> <font-folder>
//
// The font folder holds Quicksand-Bold.ttf, -Medium.ttf and -Regular.ttf.
// The work runs on one thread a core unless --threads or the environment's
// QUILLMERE_ASSETGEN_THREADS says otherwise. Output depends on nothing but
// the two folders: no clock, and no matter how many threads or which ran what.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/work_queue.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: assetgen [--threads N] <resource-root> <font-folder>\n");
    return 2;
}

// Every group of art, in the order their frames, animations and pictures are
// collected (which fixes the contact sheet's order).
std::vector<ag::ArtJob> artJobs() {
    std::vector<ag::ArtJob> jobs{
        ag::drawColourBubbles, ag::drawSpecialBubbles, ag::drawBigBubbles, ag::drawBubbleAnimations,
        ag::drawEffects,       ag::drawPieces,         ag::drawHud,        ag::drawPanels,
        ag::drawCannon,        ag::drawPortals,        ag::drawHints};
    for (ag::ArtJob& j : ag::planetJobs()) jobs.push_back(std::move(j));
    jobs.push_back(ag::drawScreens);
    for (ag::ArtJob& j : ag::backgroundJobs()) jobs.push_back(std::move(j));
    for (auto* group : {ag::drawCharacters, ag::drawFonts, ag::drawParticles, ag::drawDesktopIcons, ag::drawPageIcons})
        jobs.push_back(group);
    return jobs;
}

void drawEverything(const std::filesystem::path& root, const std::filesystem::path& fonts, unsigned threads) {
    const ag::FontFace bold((fonts / "Quicksand-Bold.ttf").string());
    const ag::FontFace medium((fonts / "Quicksand-Medium.ttf").string());
    const ag::FontFace regular((fonts / "Quicksand-Regular.ttf").string());
    ag::Output out(root);
    const std::vector<ag::ArtJob> art = artJobs();
    std::vector<ag::Output> parts;
    for (size_t i = 0; i < art.size() + 2; ++i) parts.push_back(out.part());
    // Declared after the parts, so its threads stop before the parts go.
    ag::WorkQueue queue(threads);
    // Large fills split their rows over the same threads.
    const ag::LendThreads lend(queue);
    // The sounds first: they are long and nothing waits for them but the end.
    std::vector<std::future<void>> sounds, drawn;
    sounds.push_back(queue.submit([&parts] { ag::makeMusic(parts[0]); }));
    sounds.push_back(queue.submit([&parts] { ag::makeSoundEffects(parts[1]); }));
    for (size_t i = 0; i < art.size(); ++i)
        drawn.push_back(queue.submit([&, i] {
            ag::ArtContext ctx{parts[i + 2], {bold, medium, regular}};
            art[i](ctx);
        }));
    ag::waitAll(drawn);
    for (ag::Output& part : parts) out.merge(std::move(part));
    out.finish(bold, queue);
    ag::waitAll(sounds);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    unsigned threads = ag::defaultThreadCount();
    if (const char* asked = std::getenv("QUILLMERE_ASSETGEN_THREADS"); asked && *asked) {
        threads = ag::parseThreadCount(asked);
        if (!threads) {
            std::fprintf(stderr, "assetgen: QUILLMERE_ASSETGEN_THREADS must be a number from 1 to 256\n");
            return 2;
        }
    }
    if (args.size() == 4 && args[0] == "--threads") {
        threads = ag::parseThreadCount(args[1]);
        if (!threads) return usage();
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) return usage();
    try {
        drawEverything(args[0], args[1], threads);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
