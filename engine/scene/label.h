#pragma once
// Text in a bitmap font. The content size follows the text: the widest line
// by the number of lines times the font's line height. Lines are aligned to
// the left or centred within that width.

#include <string>
#include <vector>

#include "engine/media/bitmap_font.h"
#include "engine/scene/node.h"

namespace eng {

enum class TextAlign { Left, Center };

class Label : public Node {
public:
    // A missing font warns and leaves an empty label (content size zero).
    static Label* create(const std::string& text, const std::string& fntName, TextAlign align = TextAlign::Left);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setAlignment(TextAlign align);
    BitmapFont* font() const { return font_.get(); }

    void draw(Canvas& canvas, const DrawState& state) const override;

protected:
    Label();

private:
    struct PlacedGlyph {
        Rect quad;  // in the label's space, y up
        Rect source;
    };
    void layout();

    std::string text_;
    Ref<BitmapFont> font_;
    TextAlign align_ = TextAlign::Left;
    std::vector<PlacedGlyph> glyphs_;
};

}  // namespace eng
