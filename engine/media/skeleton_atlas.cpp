/*
 * Parses a text atlas into pages and regions, loads the page images and checks the two against
 * each other. loadAtlas finds and reads the file, parseAtlas runs a fresh AtlasParser over its
 * lines, the textures come from the shared cache, and checkPages compares them with what the text
 * declared. A failure at any step yields no atlas at all rather than a partial one.
 * regionTextureCorners later maps a region to texture coordinates, turning those stored rotated.
 */
#include "engine/media/skeleton_atlas.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/base/decimal.h"
#include "engine/media/media_warnings.h"
#include "engine/media/shared_files.h"

namespace eng {
namespace {

// Also strips the carriage return that files with CRLF line ends leave before the newline.
std::string_view trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Exactly `count` comma-separated numbers.
bool parseNumbers(std::string_view text, float* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const size_t comma = text.find(',');
        // A comma must follow every number but the last, so for two numbers both "1" and "1,2,3"
        // are refused. Numbers read before a failure stay in out.
        if ((comma == std::string_view::npos) != (i + 1 == count)) return false;
        const std::string_view part = trim(text.substr(0, comma));
        const auto [end, ec] = decimalFromChars(part.data(), part.data() + part.size(), out[i]);
        // The number must fill its part completely, and infinities and NaN are refused because
        // later range checks would not catch NaN.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || !std::isfinite(out[i]))
            return false;
        if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
    }
    return true;
}

bool parsePair(std::string_view text, Vec2& out) {
    float v[2];
    if (!parseNumbers(text, v, 2)) return false;
    out = {v[0], v[1]};
    return true;
}

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

// Takes the text as it is, without trimming; a value beyond int fails.
bool parseInteger(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Reads line by line and keeps one region open until something ends it: another region name, a
// blank line or the end of the text. Only then is the region checked and added. An object serves
// one run, since the atlas is moved out and the state is not reset.
class AtlasParser {
public:
    std::optional<TextureAtlas> run(std::string_view text, std::string& error) {
        bool ok = true;
        while (ok && !text.empty()) {
            const size_t newline = text.find('\n');
            const std::string_view raw = text.substr(0, newline);
            // A last line without a newline takes all that is left, which ends the loop.
            text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
            ++line_;
            ok = readLine(raw);
        }
        // No further line closes the last region, so it is checked and added here.
        ok = ok && finishRegion();
        if (ok && atlas_.pages.empty()) ok = fail("names no page");
        if (!ok) {
            error = error_;
            return std::nullopt;
        }
        return std::move(atlas_);
    }

private:
    // Sorts a line by what came before and by its shape: blank ends a page, the first line after
    // that is an image name, indented lines are region properties, unindented lines with a colon
    // are page headers, and the rest are region names.
    bool readLine(std::string_view raw) {
        const std::string_view content = trim(raw);
        if (content.empty()) {
            // A blank line ends the page; the next line names another.
            if (!finishRegion()) return false;
            pageOpen_ = false;
            return true;
        }
        // The first line of a page is its file name whatever it looks like, so a colon or leading
        // blanks do not matter here. Several blank lines in a row are harmless.
        if (!pageOpen_) {
            atlas_.pages.push_back({std::string(content), {}, {}});
            pageOpen_ = true;
            pageHasRegions_ = false;
            return true;
        }
        // Taken from the raw line, because trimming has removed the indentation from content.
        const bool indented = raw.front() == ' ' || raw.front() == '\t';
        const size_t colon = content.find(':');
        if (indented) {
            if (!region_) return fail("property line " + inQuotes(content) + " before any region name");
            if (colon == std::string_view::npos) return fail(inQuotes(content) + " is not a 'key: value' line");
            return readRegionProperty(trim(content.substr(0, colon)), trim(content.substr(colon + 1)));
        }
        if (colon != std::string_view::npos) {
            if (region_ || pageHasRegions_)
                return fail("page header line " + inQuotes(content) + " after the page's regions");
            return readPageHeader(trim(content.substr(0, colon)), trim(content.substr(colon + 1)));
        }
        // The previous region must be stored before region_ is overwritten.
        if (!finishRegion()) return false;
        region_ = AtlasRegion{};
        region_->name = std::string(content);
        // An index rather than a pointer, since the page vector may move as it grows.
        region_->page = atlas_.pages.size() - 1;
        regionHas_ = {};
        // Kept because a fault of the whole region shows up only when a later line closes it.
        regionLine_ = line_;
        pageHasRegions_ = true;
        return true;
    }

    bool readPageHeader(std::string_view key, std::string_view value) {
        if (key == "size") {
            Vec2 s;
            // Only positive sizes are accepted, which keeps a declared size distinct from the
            // empty one that means "not declared".
            if (!parsePair(value, s) || s.x <= 0 || s.y <= 0)
                return fail("page size " + inQuotes(value) + " is not two positive numbers");
            atlas_.pages.back().declaredSize = {s.x, s.y};
            return true;
        }
        // Pixel format, filtering, wrapping and premultiplication are the renderer's business.
        if (key == "format" || key == "filter" || key == "repeat" || key == "pma") return true;
        return fail("unknown page header " + inQuotes(key));
    }

    bool readRegionProperty(std::string_view key, std::string_view value) {
        AtlasRegion& r = *region_;
        Vec2 pair;
        if (key == "rotate") {
            if (value != "true" && value != "false")
                return fail("rotate must be true or false, not " + inQuotes(value));
            r.rotated = value == "true";
            return true;
        }
        if (key == "index") {
            int index = 0;
            // The index is checked for form and then dropped; nothing is stored.
            if (!parseInteger(value, index)) return fail("index " + inQuotes(value) + " is not an integer");
            return true;
        }
        if (key != "xy" && key != "size" && key != "orig" && key != "offset")
            return fail("unknown region property " + inQuotes(key));
        if (!parsePair(value, pair)) return fail(std::string(key) + " " + inQuotes(value) + " is not two numbers");
        if (key == "xy") {
            r.rect.origin = pair;
            regionHas_.xy = true;
        } else if (key == "size") {
            // The size of the upright picture, even for a rotated region; checkPages and
            // regionTextureCorners swap the sides where they need the stored block.
            r.rect.size = {pair.x, pair.y};
            regionHas_.size = true;
        } else if (key == "orig") {
            r.original = {pair.x, pair.y};
            regionHas_.orig = true;
        } else {
            // Offset is optional and has no flag; without it the region's initial offset is used.
            r.offset = pair;
        }
        return true;
    }

    // Checks the region as a whole; its problems point at its name line.
    bool finishRegion() {
        // Callers need not know whether a region is open; with none there is nothing to do.
        if (!region_) return true;
        AtlasRegion& r = *region_;
        const std::string name = "region '" + r.name + "' ";
        if (!regionHas_.xy || !regionHas_.size) return failAt(regionLine_, name + "needs both xy and size");
        if (r.rect.origin.x < 0 || r.rect.origin.y < 0 || r.rect.size.width <= 0 || r.rect.size.height <= 0)
            return failAt(regionLine_, name + "has a negative place or an empty size");
        // Must come before the fit check, which needs the original size. Without orig the picture
        // is taken as untrimmed.
        if (!regionHas_.orig) r.original = r.rect.size;
        // A 30 wide picture at offset 4 needs an original at least 34 wide; with orig 32 the
        // region is refused.
        if (r.offset.x < 0 || r.offset.y < 0 || r.offset.x + r.rect.size.width > r.original.width ||
            r.offset.y + r.rect.size.height > r.original.height)
            return failAt(regionLine_, name + "does not fit inside its original size at its offset");
        // Names must be unique across all pages, because find() looks them up without a page.
        if (atlas_.find(r.name)) return failAt(regionLine_, name + "is listed twice");
        atlas_.regions.push_back(std::move(r));
        // Marks the region as closed; otherwise the next call would check it again and report it
        // as a duplicate.
        region_.reset();
        return true;
    }

    // Returns false so that a caller can report and leave in one statement.
    bool fail(const std::string& what) { return failAt(line_, what); }
    bool failAt(int line, const std::string& what) {
        error_ = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    // Which properties the open region has given, so that an absent one differs from one written
    // as zeros.
    struct Seen {
        bool xy = false, size = false, orig = false;
    };

    TextureAtlas atlas_;
    std::optional<AtlasRegion> region_;
    Seen regionHas_;
    bool pageOpen_ = false;
    bool pageHasRegions_ = false;
    // Raised before each line is read, so messages count from 1.
    int line_ = 0;
    int regionLine_ = 0;
    std::string error_;
};

// Checks the loaded images against what the atlas says of them.
bool checkPages(const TextureAtlas& atlas, std::string& error) {
    for (const AtlasPage& page : atlas.pages) {
        // Every page must have its texture by now; loadAtlas calls this only after all of them
        // have loaded.
        const Size real = page.texture->size();
        if (page.declaredSize != Size{} && page.declaredSize != real) {
            // Printed as floats: a declared size may be far beyond any int.
            const auto dimensions = [](Size s) {
                char text[64];
                std::snprintf(text, sizeof text, "%gx%g", double(s.width), double(s.height));
                return std::string(text);
            };
            error = "page " + inQuotes(page.file) + " is " + dimensions(real) + " but the atlas says " +
                    dimensions(page.declaredSize);
            return false;
        }
    }
    for (const AtlasRegion& r : atlas.regions) {
        // A 30x20 picture stored rotated covers 20x30 on the page.
        const Size stored = r.rotated ? Size{r.rect.size.height, r.rect.size.width} : r.rect.size;
        const Size page = atlas.pages[r.page].texture->size();
        if (r.rect.minX() + stored.width > page.width || r.rect.minY() + stored.height > page.height) {
            error = "region '" + r.name + "' lies outside its page";
            return false;
        }
    }
    return true;
}

}  // namespace

const AtlasRegion* TextureAtlas::find(std::string_view name) const {
    for (const AtlasRegion& r : regions)
        if (r.name == name) return &r;
    return nullptr;
}

std::optional<TextureAtlas> parseAtlas(std::string_view text, std::string& error) {
    return AtlasParser().run(text, error);
}

std::optional<TextureAtlas> loadAtlas(const std::string& atlasName) {
    const std::string path = sharedFiles().fullPath(atlasName);
    if (path.empty()) {
        warnOnce("atlas '%s' not found", atlasName.c_str());
        return std::nullopt;
    }
    std::optional<std::string> text = sharedFiles().readText(path);
    // No warning is needed here, since readText has logged one itself.
    if (!text) return std::nullopt;
    std::string error;
    std::optional<TextureAtlas> atlas = parseAtlas(*text, error);
    if (atlas) {
        // Pages lie beside the atlas file wherever the search found it.
        // Absolute, so that the texture cache does not search for it again.
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::absolute(path, ec).parent_path();
        for (AtlasPage& page : atlas->pages) {
            page.texture = sharedTextures().get((folder / page.file).string());
            if (!page.texture) {
                // A non-empty error is what marks failure from here on: it skips checkPages, whose
                // result also arrives through error, and leads to the warning below.
                error = "page image '" + page.file + "' is missing or not an image";
                break;
            }
        }
    }
    if (atlas && error.empty()) checkPages(*atlas, error);
    if (!error.empty()) {
        warnOnce("atlas '%s': %s", atlasName.c_str(), error.c_str());
        return std::nullopt;
    }
    return atlas;
}

// Corners come in the order bottom left, bottom right, top left, top right of the upright picture,
// with v growing downwards. pageSize must not be zero.
std::array<Vec2, 4> regionTextureCorners(const AtlasRegion& region, Size pageSize) {
    const Rect& r = region.rect;
    const float u0 = r.minX() / pageSize.width, v0 = r.minY() / pageSize.height;
    if (!region.rotated) {
        const float u1 = r.maxX() / pageSize.width, v1 = r.maxY() / pageSize.height;
        return {Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u0, v0}, Vec2{u1, v0}};
    }
    // Turned clockwise: the picture's left edge runs along the top of the stored block.
    const float u1 = (r.minX() + r.size.height) / pageSize.width, v1 = (r.minY() + r.size.width) / pageSize.height;
    return {Vec2{u0, v0}, Vec2{u0, v1}, Vec2{u1, v0}, Vec2{u1, v1}};
}

}  // namespace eng
