// Every asset the game names is in the generated resource tree and loads in
// the engine the way the game loads it, without a warning.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/base/ref_counted.h"
#include "engine/media/animation.h"
#include "engine/media/bitmap_font.h"
#include "engine/media/particle_data.h"
#include "engine/media/shared_files.h"
#include "engine/media/skeleton_data.h"
#include "engine/media/sprite_frame.h"
#include "engine/media/texture.h"
#include "tests/content/asset_list.h"
#include "tests/support/captured_warnings.h"

namespace {

// The sheets the loading screen adds, in its order.
const char* const kSheets[] = {"animations/bubblenewbirst",  "animations/newlightining", "animations/electric-ball",
                               "animations/bubbleseteffect", "animations/boombastic-wh", "animations/blastcircular",
                               "animations/Bubbles",         "animations/glare-reveal",  "Panel/Panels"};

// Loads the sheets and the animation file afresh for each test, while the asset list is read once
// and shared by the suite. The warning capture is a member, so it exists before SetUp runs and the
// loading done there falls under the tests' warning checks too.
class GeneratedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() { list_ = new AssetList(readAssetList(QUILLMERE_CONTENT_LIST)); }
    static void TearDownTestSuite() { delete list_; }

    // The resource root and search paths come first because the loads below give only relative
    // names. Sheets go in before the animation file, whose frames the tests expect to be the very
    // objects held by the sprite frame cache.
    void SetUp() override {
        eng::setSharedResourceRoot(QUILLMERE_RESOURCE_DIR);
        eng::sharedFiles().addSearchPath("spine");
        eng::sharedFiles().addSearchPath("Locked");
        for (const char* sheet : kSheets)
            sheetFrames_ +=
                eng::sharedSpriteFrames().addSheet(std::string(sheet) + ".plist", std::string(sheet) + ".png");
        eng::sharedAnimations().addFile("animations/animations.plist");
    }
    // These caches are shared by the whole process, so they are emptied to keep one test's assets
    // from hiding a failed load in the next. The queue is drained last, after the clears have let
    // go of their objects.
    void TearDown() override {
        eng::sharedSpriteFrames().clear();
        eng::sharedAnimations().clear();
        eng::sharedFonts().clear();
        eng::sharedTextures().clear();
        eng::clearSkeletonCache();
        eng::sharedParticleFiles().clear();
        // Objects made unowned during the test go with the end of its "frame".
        eng::ReleaseQueue::drain();
    }

    // The effects test takes an empty result as a missing file.
    static std::string path(const std::string& name) { return eng::sharedFiles().fullPath(name); }

    static AssetList* list_;
    CapturedWarnings warnings_;
    // Sum of what addSheet returned over all the sheets.
    size_t sheetFrames_ = 0;
};

AssetList* GeneratedContent::list_ = nullptr;

TEST_F(GeneratedContent, SheetsAndAnimationFileLoadWithoutWarnings) {
    EXPECT_GT(sheetFrames_, 100u);
    EXPECT_TRUE(warnings_.empty()) << warnings_.listing();
}

TEST_F(GeneratedContent, ImageFilesExistAndDecode) {
    for (const std::string& name : list_->images) {
        eng::Texture* t = eng::sharedTextures().get(name);
        ASSERT_NE(t, nullptr) << name;
        // A texture object alone does not prove that the picture was decoded, so its pixels are
        // checked separately.
        EXPECT_NE(t->pixels(), nullptr) << name << " does not decode";
        EXPECT_GT(t->size().width, 0) << name;
    }
    EXPECT_TRUE(warnings_.empty()) << warnings_.listing();
}

TEST_F(GeneratedContent, NamedFramesAreInTheSheets) {
    for (const std::string& name : list_->frames) EXPECT_NE(eng::sharedSpriteFrames().frame(name), nullptr) << name;
}

TEST_F(GeneratedContent, BubbleFramesFillOneCellCentred) {
    for (const std::string& name : list_->bubbles) {
        eng::SpriteFrame* f = eng::sharedSpriteFrames().frame(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->originalSize().width, 56) << name;
        EXPECT_EQ(f->originalSize().height, 56) << name;
        EXPECT_EQ(f->offset().x, 0) << name;
        EXPECT_EQ(f->offset().y, 0) << name;
        EXPECT_FALSE(f->isRotated()) << name;
    }
}

TEST_F(GeneratedContent, BigBubblesReachOverTheirNeighbours) {
    // Neighbour centres lie 57 units away: a cover must reach past them.
    for (const char* name : {"bottomforhexagon.png", "reapercell.png", "base.png"}) {
        eng::SpriteFrame* f = eng::sharedSpriteFrames().frame(name);
        ASSERT_NE(f, nullptr) << name;
        // 57 is the way to the neighbour's centre and 28 is half of a 56 unit bubble, so the cover
        // must be at least 2 * 85 = 170 wide, and by the same sum 2 * 78 = 156 high.
        EXPECT_GE(f->originalSize().width, 2 * (57 + 28)) << name;
        EXPECT_GE(f->originalSize().height, 2 * (50 + 28)) << name;
    }
}

TEST_F(GeneratedContent, AnimationsHaveAllTheirFrames) {
    for (const NamedAnimation& a : list_->animations) {
        eng::Animation* anim = eng::sharedAnimations().animation(a.name);
        ASSERT_NE(anim, nullptr) << a.name;
        EXPECT_GE(anim->frames().size(), 2u) << a.name;
        EXPECT_GT(anim->delayPerFrame(), 0.0f) << a.name;
        EXPECT_LT(anim->duration(), 1.5f) << a.name << " plays too long for its moment";
        if (!a.frame.empty()) {
            eng::SpriteFrame* f = eng::sharedSpriteFrames().frame(a.frame);
            const auto& frames = anim->frames();
            // Compared by address: the animation must hold the cache's own frame, and an equal
            // copy would not count.
            EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [f](const auto& r) { return r.get() == f; }))
                << a.name << " lacks " << a.frame;
        }
    }
    // Here the position matters as well: the burst must start with this frame, not merely contain
    // it.
    EXPECT_EQ(eng::sharedAnimations().animation("bubbleburst")->frames().front().get(),
              eng::sharedSpriteFrames().frame("bubblenewbirst01.png"));
    EXPECT_TRUE(warnings_.empty()) << warnings_.listing();
}

TEST_F(GeneratedContent, FontsHaveGlyphsForTheirTexts) {
    for (const NamedFont& font : list_->fonts) {
        eng::BitmapFont* f = eng::sharedFonts().get(font.file);
        ASSERT_NE(f, nullptr) << font.file;
        EXPECT_NE(f->texture()->pixels(), nullptr) << font.file;
        // 32 to 126 is the whole printable ASCII range, wanted in each font whatever texts the
        // list gives for it.
        for (uint32_t c = 32; c <= 126; ++c) EXPECT_NE(f->glyph(c), nullptr) << font.file << " lacks " << c;
        for (const std::string& text : font.texts)
            for (char ch : text) {
                // Without the cast, a byte above 0x7F could be negative as a char and turn into a
                // huge glyph code.
                const auto c = static_cast<unsigned char>(ch);
                const eng::Glyph* g = f->glyph(c);
                ASSERT_NE(g, nullptr) << font.file << ": '" << text << "'";
                // A space may have an empty picture, but it must still move the pen on, so the
                // advance check below has no exception.
                if (c != ' ') {
                    EXPECT_GT(g->rect.size.width, 0) << font.file << ": '" << c << "'";
                }
                EXPECT_GT(g->xAdvance, 0) << font.file << ": '" << c << "'";
            }
        EXPECT_GE(f->lineHeight(), 30) << font.file << " is too small to read";
    }
    EXPECT_TRUE(warnings_.empty()) << warnings_.listing();
}

TEST_F(GeneratedContent, SkeletonsLoadAndKnowTheirAnimations) {
    for (const NamedSkeleton& s : list_->skeletons) {
        // The animation pointers found below point into this data, so the shared pointer is held
        // for the whole pass.
        std::shared_ptr<const eng::SkeletonData> data = eng::loadSkeleton(s.json, s.atlas, 1.0f);
        ASSERT_NE(data, nullptr) << s.json << warnings_.listing();
        EXPECT_GE(data->slots.size(), 5u) << s.json;
        for (const std::string& anim : s.animations) {
            const eng::SkeletonAnimation* a = data->findAnimation(anim);
            ASSERT_NE(a, nullptr) << s.json << " lacks " << anim;
            EXPECT_GT(a->duration, 0.2f) << s.json << " " << anim;
        }
    }
    EXPECT_TRUE(warnings_.empty()) << warnings_.listing();
}

TEST_F(GeneratedContent, ParticleSystemsLoad) {
    for (const NamedParticles& p : list_->particles) {
        std::optional<eng::ParticleData> data = eng::readParticleFile(p.file);
        ASSERT_TRUE(data) << p.file << warnings_.listing();
        // Compared both ways: an effect that should end but runs on fails just like an endless one
        // that stops.
        EXPECT_EQ(data->isEndless(), p.endless) << p.file;
        EXPECT_GT(data->maxParticles, 0) << p.file;
        EXPECT_NE(eng::sharedTextures().get(data->textureName), nullptr) << p.file;
    }
    EXPECT_TRUE(warnings_.empty()) << warnings_.listing();
}

// ---- sounds ------------------------------------------------------------------

struct Decoded {
    // Stays 0 when an Ogg file cannot be opened; the effects test asserts on it before dividing by
    // it.
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;  // interleaved
};

// Binary mode keeps the bytes and the length exact, which the size check in decodeWav relies on. A
// file that cannot be opened gives an empty string.
std::string readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads the header at fixed offsets, so it takes only the plain 44-byte layout, with "data" at
// byte 36 straight after the format fields. A file with another chunk in between fails the check.
Decoded decodeWav(const std::string& file) {
    const std::string b = readBytes(file);
    Decoded d;
    // Little-endian reads. The uint8_t cast stops bytes from 0x80 up being sign-extended over the
    // other bits: 44 AC gives 0x44 | 0xAC << 8 = 0xAC44, which is 44100.
    auto u16 = [&](size_t at) { return unsigned(uint8_t(b[at])) | unsigned(uint8_t(b[at + 1])) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(b.substr(0, 4), "RIFF") << file;
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ") << file;
    EXPECT_EQ(u16(20), 1u) << file << " is not PCM";
    EXPECT_EQ(u16(34), 16u) << file << " is not 16-bit";
    EXPECT_EQ(b.substr(36, 4), "data") << file;
    d.channels = int(u16(22));
    d.rate = long(u32(24));
    const size_t bytes = u32(40);
    // The data must run exactly to the end of the file, because the loop below reads up to
    // b.size() and would take trailing bytes for sound.
    EXPECT_EQ(bytes + 44, b.size()) << file;
    // Going through int16_t restores the sign: 0x8000 becomes -32768 and so -1.0, while 0x7FFF
    // gives just under 1.0. The bound at + 1 leaves out an odd last byte.
    for (size_t at = 44; at + 1 < b.size(); at += 2) d.samples.push_back(float(int16_t(u16(at))) / 32768.0f);
    return d;
}

// The raw bytes serve only for the two signature checks; the library then opens the file again by
// name to decode it.
Decoded decodeOgg(const std::string& file) {
    Decoded d;
    const std::string b = readBytes(file);
    EXPECT_EQ(b.substr(0, 4), "OggS") << file;
    EXPECT_NE(b.find("\x01vorbis"), std::string::npos) << file << " is not Vorbis";
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        ADD_FAILURE() << file << " does not decode";
        return d;
    }
    // The index -1 asks for the stream at the current position.
    d.channels = ov_info(&vf, -1)->channels;
    d.rate = ov_info(&vf, -1)->rate;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns the samples per channel, which may be fewer than the 4096 asked for. 0 means the
        // end and a negative value an error; both stop the loop and keep what was decoded so far.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        // The library hands out one array per channel, so the samples are woven together here into
        // the same order as in a WAV file. They are copied before the next read, which may reuse
        // the buffers.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < d.channels; ++c) d.samples.push_back(pcm[c][i]);
    }
    // Also closes the file that ov_fopen opened.
    ov_clear(&vf);
    return d;
}

// Whatever does not end in ".wav" is treated as Ogg, and decodeOgg's signature check then fails
// for other formats.
Decoded decode(const std::string& file) {
    return file.size() > 4 && file.substr(file.size() - 4) == ".wav" ? decodeWav(file) : decodeOgg(file);
}

float peakOf(const Decoded& d) {
    float p = 0;
    for (float s : d.samples) p = std::max(p, std::fabs(s));
    return p;
}

TEST_F(GeneratedContent, EffectsAreShortAudibleAndNeverClip) {
    // Length and loudness together tell the effects apart.
    std::set<std::pair<size_t, int>> fingerprints;
    for (const std::string& name : list_->sounds) {
        const std::string file = path(name);
        ASSERT_FALSE(file.empty()) << name;
        const Decoded d = decode(file);
        ASSERT_GT(d.channels, 0) << name;
        EXPECT_EQ(d.rate, 44100) << name;
        // The sample count covers all channels, so it is divided by them first: 44100 stereo
        // samples at 44100 Hz last 0.5 seconds, not 1.
        const double seconds = double(d.samples.size()) / double(d.channels) / double(d.rate);
        EXPECT_GT(seconds, 0.05) << name;
        EXPECT_LT(seconds, 3.0) << name << " is too long for an effect";
        const float peak = peakOf(d);
        EXPECT_GT(peak, 0.3f) << name << " is too quiet";
        EXPECT_LT(peak, 0.99f) << name << " clips";
        double energy = 0;
        for (float v : d.samples) energy += double(v) * v;
        // The loudness is the root mean square in whole thousandths, so 0.1234 is kept as 123. Two
        // effects with the same sample count and the same rounded loudness fall together in the
        // set.
        fingerprints.insert({d.samples.size(), int(std::sqrt(energy / double(d.samples.size())) * 1000)});
    }
    // A set smaller than the list means that at least two effects shared a fingerprint.
    EXPECT_EQ(fingerprints.size(), list_->sounds.size()) << "some effects look like copies of each other";
}

TEST_F(GeneratedContent, MusicIsALongSeamlessLoop) {
    const Decoded d = decode(path(list_->music));
    // The index sums below assume two interleaved channels, so any other count must end the test
    // here.
    ASSERT_EQ(d.channels, 2);
    const size_t frames = d.samples.size() / 2;
    EXPECT_GE(double(frames) / double(d.rate), list_->musicSeconds);
    EXPECT_LT(peakOf(d), 0.99f);
    // The jump from the last frame back to the first is no larger than the
    // steps the music takes anyway: no click at the seam.
    std::vector<float> steps;
    // Steps between neighbouring samples of the left channel, which is at the even places.
    for (size_t i = 1; i < frames; ++i) steps.push_back(std::fabs(d.samples[i * 2] - d.samples[(i - 1) * 2]));
    // Finds the step that 99.9 percent of the others do not exceed, without a full sort: of 10000
    // steps it is index 9990, with nine after it. Taking the largest step instead would let one
    // click inside the music excuse a click at the seam.
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
    const float usual = steps[steps.size() * 999 / 1000];
    // Each channel's last sample is compared with its own first one, both against the limit taken
    // from the left channel.
    for (int c = 0; c < 2; ++c)
        EXPECT_LE(std::fabs(d.samples[size_t(c)] - d.samples[(frames - 1) * 2 + size_t(c)]), usual) << "channel " << c;
}

// ---- physics outline ---------------------------------------------------------

TEST_F(GeneratedContent, PortalOutlineHoldsConvexPolygonsInsideThePicture) {
    const std::optional<std::string> text = eng::sharedFiles().readText(list_->outline);
    ASSERT_TRUE(text);
    rapidjson::Document doc;
    doc.Parse(text->c_str());
    ASSERT_FALSE(doc.HasParseError());
    ASSERT_TRUE(doc.HasMember("rigidBodies") && doc["rigidBodies"].IsArray());
    // Points into doc, so doc has to outlive its use.
    const rapidjson::Value* body = nullptr;
    for (const auto& b : doc["rigidBodies"].GetArray())
        if (b.HasMember("name") && std::string(b["name"].GetString()) == list_->outlineBody) body = &b;
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE((*body)["polygons"].IsArray());
    ASSERT_FALSE((*body)["polygons"].Empty());
    eng::Texture* picture = eng::sharedTextures().get("baseportal.png");
    ASSERT_NE(picture, nullptr);
    // Both coordinates are measured in picture widths, so x runs to 1 and y to height / width: a
    // picture of 200 by 100 would allow y up to 0.5.
    const double heightInWidths = picture->size().height / picture->size().width;
    for (const auto& poly : (*body)["polygons"].GetArray()) {
        ASSERT_GE(poly.Size(), 3u);
        double turn = 0;
        for (rapidjson::SizeType i = 0; i < poly.Size(); ++i) {
            const auto& a = poly[i];
            // The remainder wraps round to the start, so the corners at the closing edge are
            // tested too: with 4 points, i = 3 takes points 3, 0 and 1.
            const auto& b = poly[(i + 1) % poly.Size()];
            const auto& c = poly[(i + 2) % poly.Size()];
            const double x = a["x"].GetDouble(), y = a["y"].GetDouble();
            EXPECT_GE(x, 0.0);
            EXPECT_LE(x, 1.0);
            EXPECT_GE(y, 0.0);
            EXPECT_LE(y, heightInWidths);
            // Cross product of the edges a to b and b to c; its sign tells which way the outline
            // turns at b. For (0,0), (1,0), (1,1) it is 1 * 1 - 0 * 0 = 1, and the mirrored turn
            // gives -1.
            const double cross = (b["x"].GetDouble() - x) * (c["y"].GetDouble() - b["y"].GetDouble()) -
                                 (b["y"].GetDouble() - y) * (c["x"].GetDouble() - b["x"].GetDouble());
            // The first corner sets the direction, so either winding is accepted.
            if (turn == 0) turn = cross;
            // The product is positive only when both turns have the same sign. Three points in a
            // line give 0 and fail as well, so an outline may not carry spare points along an
            // edge.
            EXPECT_GT(cross * turn, 0) << "a polygon of the outline is not convex";
        }
    }
}

}  // namespace
