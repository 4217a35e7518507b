// The game's five bitmap fonts, all from Quicksand Bold, each styled for
// where it shows.

#include "tools/assetgen/art.h"
#include "tools/assetgen/bitmap_font_maker.h"

namespace ag {

void drawFonts(ArtContext& ctx) {
    const FontFace& bold = ctx.fonts.bold;
    // Numbers on the HUD's score and target panels.
    writeBitmapFont(ctx.out, "Panel/newFont/panelscore.fnt", bold,
                    {34, kWhite, hex(0xd8e2ff), 3, hex(0x24164f), {0, 2}, withAlpha(kBlack, 0.5f)});
    // Score popups, the moves counter and the result score: warm and bold.
    writeBitmapFont(ctx.out, "Panel/newFont/score.fnt", bold,
                    {40, hex(0xfff7b0), hex(0xff9a1a), 3.5f, hex(0x5a1a03), {0, 3}, withAlpha(kBlack, 0.5f)});
    // The level number on the intro and result panels, beside "LEVEL".
    writeBitmapFont(ctx.out, "Panel/newFont/levelNo.fnt", bold,
                    {56, kWhite, hex(0xffe9a0), 4.5f, hex(0x6a1a4a), {0, 3}, withAlpha(kBlack, 0.45f)});
    // Target texts ("Clear the top", "Free the bunny"), the "score" caption,
    // the best score and the menus' short messages.
    writeBitmapFont(ctx.out, "Panel/newFont/targetpanel.fnt", bold,
                    {30, kWhite, hex(0xc8f0ff), 3, hex(0x1a2f6a), {0, 2}, withAlpha(kBlack, 0.45f)});
    // Level numbers on the level buttons.
    writeBitmapFont(ctx.out, "lfont.fnt", bold,
                    {52, kWhite, hex(0xd8e0ff), 4, hex(0x1c1a6a), {0, 3}, withAlpha(kBlack, 0.45f)});
}

}  // namespace ag
