// assetgen: draws every image, sheet, animation, font, skeleton, particle
// system and sound of Quillmere into a resource folder.
//
//   assetgen <resource-root> <font-folder>
//
// The font folder holds Quicksand-Bold.ttf, -Medium.ttf and -Regular.ttf.
// Output depends on nothing but these inputs: no clock, no threads.

#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/assetgen/art.h"
#include "tools/assetgen/sounds.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen <resource-root> <font-folder>\n");
        return 2;
    }
    try {
        const std::filesystem::path fonts = argv[2];
        const ag::FontFace bold((fonts / "Quicksand-Bold.ttf").string());
        const ag::FontFace medium((fonts / "Quicksand-Medium.ttf").string());
        const ag::FontFace regular((fonts / "Quicksand-Regular.ttf").string());
        ag::Output out(argv[1]);
        ag::ArtContext ctx{out, {bold, medium, regular}};
        ag::drawColourBubbles(ctx);
        ag::drawSpecialBubbles(ctx);
        ag::drawBigBubbles(ctx);
        ag::drawBubbleAnimations(ctx);
        ag::drawEffects(ctx);
        ag::drawPieces(ctx);
        ag::drawHud(ctx);
        ag::drawPanels(ctx);
        ag::drawCannon(ctx);
        ag::drawPortals(ctx);
        ag::drawPlanets(ctx);
        ag::drawScreens(ctx);
        ag::drawBackgrounds(ctx);
        ag::drawCharacters(ctx);
        ag::drawFonts(ctx);
        ag::drawParticles(ctx);
        ag::makeSoundEffects(out);
        ag::makeMusic(out);
        out.finish(bold);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
