/*
 * Turns .fnt text into glyph metrics, kerning pairs and one page texture. load() resolves and
 * reads the file, then parse() goes through it line by line: the first word selects the branch and
 * fields() splits the rest into keys and values. The texture is fetched after the last line and
 * the glyph rectangles are checked against it then, so the page line may come before or after the
 * glyphs. FontLibrary keeps the fonts that loaded, by file name.
 */
#include "engine/media/bitmap_font.h"

#include <charconv>
#include <filesystem>
#include <sstream>

#include "engine/media/media_warnings.h"
#include "engine/media/shared_files.h"

namespace eng {
namespace {

// The key=value fields of one line; values may be quoted.
std::unordered_map<std::string, std::string> fields(const std::string& line) {
    std::unordered_map<std::string, std::string> out;
    // Skips the tag, and a line without a space yields no fields. For example, page id=0 file="a
    // b.png" gives id as 0 and file as a b.png, the quotes protecting the space.
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t v = eq + 1;
        std::string value;
        if (v < line.size() && line[v] == '"') {
            size_t close = line.find('"', v + 1);
            // An unclosed quote takes the rest of the line as its value; i then lies past the end
            // and the loop stops.
            if (close == std::string::npos) close = line.size();
            value = line.substr(v + 1, close - v - 1);
            i = close + 1;
        } else {
            size_t end = line.find(' ', v);
            value = line.substr(v, end == std::string::npos ? std::string::npos : end - v);
            // This is npos after the last unquoted field, which ends the loop.
            i = end;
        }
        out[key] = value;
    }
    return out;
}

bool number(const std::unordered_map<std::string, std::string>& f, const char* key, float& out) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    long v = 0;
    const std::string& s = it->second;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole value must be an integer: -3 is accepted, 12.5 and 12px are not. On failure `out`
    // keeps what it held, so callers can preset a default.
    if (ec != std::errc() || ptr != s.data() + s.size()) return false;
    out = float(v);
    return true;
}

// A character code: a whole number that fits 32 bits, read without the
// float step that would round large codes or leave negative ones unconvertible.
bool code(const std::unordered_map<std::string, std::string>& f, const char* key, uint32_t& out) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    const std::string& s = it->second;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

BitmapFont* BitmapFont::load(const std::string& fntName) {
    std::string path = sharedFiles().fullPath(fntName);
    std::optional<std::string> text = path.empty() ? std::nullopt : sharedFiles().readText(path);
    if (!text) {
        warnOnce("font '%s' not found", fntName.c_str());
        return nullptr;
    }
    std::string error;
    // The folder comes from the resolved path, not from fntName, so the page is looked for beside
    // the font that was actually found.
    BitmapFont* font = parse(*text, std::filesystem::path(path).parent_path().string(), error);
    if (!font) warnOnce("font '%s': %s", fntName.c_str(), error.c_str());
    return font;
}

BitmapFont* BitmapFont::parse(const std::string& text, const std::string& textureDir, std::string& error) {
    // Unowned until the caller keeps it; a font that fails to parse simply
    // goes with the frame.
    BitmapFont* font = new BitmapFont();
    std::string pageFile;
    bool haveCommon = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline leaves the carriage return of a CRLF file in place, where it would stick to the
        // last value and make number() reject it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string tag = line.substr(0, line.find(' '));
        const auto f = fields(line);
        if (tag == "common") {
            if (!number(f, "lineHeight", font->lineHeight_) || !number(f, "base", font->base_)) {
                error = "line " + std::to_string(lineNo) + ": 'common' needs lineHeight and base";
                return nullptr;
            }
            // The field is optional: when it is absent the font counts as having one page.
            float pages = 1;
            if (number(f, "pages", pages) && pages != 1) {
                error = "only fonts with one page are supported";
                return nullptr;
            }
            haveCommon = true;
        } else if (tag == "page") {
            auto it = f.find("file");
            if (it != f.end()) pageFile = it->second;
        } else if (tag == "char") {
            uint32_t id = 0;
            Glyph g;
            if (!code(f, "id", id) || !number(f, "x", g.rect.origin.x) || !number(f, "y", g.rect.origin.y) ||
                !number(f, "width", g.rect.size.width) || !number(f, "height", g.rect.size.height) ||
                !number(f, "xoffset", g.xOffset) || !number(f, "yoffset", g.yOffset) ||
                !number(f, "xadvance", g.xAdvance)) {
                error = "line " + std::to_string(lineNo) +
                        ": a 'char' line needs id, x, y, width, height, xoffset, "
                        "yoffset and xadvance";
                return nullptr;
            }
            // If an id appears twice, the later line wins.
            font->glyphs_[id] = g;
        } else if (tag == "kerning") {
            uint32_t first = 0, second = 0;
            float amount = 0;
            // An incomplete kerning line is skipped instead of failing the font, since kerning()
            // answers 0 for an unlisted pair anyway.
            if (code(f, "first", first) && code(f, "second", second) && number(f, "amount", amount))
                font->kerning_[(uint64_t(first) << 32) | second] = amount;
        }
    }
    if (!haveCommon || pageFile.empty()) {
        error = "no 'common' line or no 'page' file";
        return nullptr;
    }
    const std::string texturePath = (std::filesystem::path(textureDir) / pageFile).string();
    font->texture_ = sharedTextures().get(texturePath);
    if (!font->texture_) {
        error = "its page '" + pageFile + "' cannot be loaded";
        return nullptr;
    }
    for (const auto& [id, g] : font->glyphs_) {
        Size ts = font->texture_->size();
        // Touching the edge is allowed: on a page 256 wide, a glyph at x 250 may be 6 wide but not
        // 7.
        if (g.rect.minX() < 0 || g.rect.minY() < 0 || g.rect.maxX() > ts.width || g.rect.maxY() > ts.height) {
            error = "glyph " + std::to_string(id) + " lies outside the page";
            return nullptr;
        }
    }
    return font;
}

const Glyph* BitmapFont::glyph(uint32_t code) const {
    auto it = glyphs_.find(code);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(uint32_t first, uint32_t second) const {
    // Packs the pair the same way parse() does, and the two must stay alike. The cast has to
    // precede the shift, as shifting a 32-bit value by 32 is undefined. The order counts: 65 then
    // 86 gives 65 * 2^32 + 86, a different key from 86 then 65.
    auto it = kerning_.find((uint64_t(first) << 32) | second);
    return it == kerning_.end() ? 0 : it->second;
}

FontLibrary& sharedFonts() {
    static FontLibrary cache;
    return cache;
}

BitmapFont* FontLibrary::get(const std::string& fntName) {
    if (auto it = fonts_.find(fntName); it != fonts_.end()) return it->second.get();
    BitmapFont* f = BitmapFont::load(fntName);
    // Failures are not remembered, so the next request for the name tries to load it again. A font
    // that loaded is kept alive by the map until clear().
    if (f) fonts_.emplace(fntName, f);
    return f;
}

void FontLibrary::clear() {
    fonts_.clear();
    forgetToldWarnings();
}

}  // namespace eng
