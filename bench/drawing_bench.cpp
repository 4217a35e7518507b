// The cost of drawing one frame: 600 sprites from three sheets, with labels
// and particle systems, drawn offscreen. Reports draw calls per frame.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/backend/headless_runner.h"
#include "engine/media/shared_files.h"
#include "engine/media/sprite_frame.h"
#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace {

// A sheet of 16 frames of 32 x 32 in one colour family, written to disk.
void writeSheet(const std::filesystem::path& dir, const std::string& name, SDL_Color colour) {
    // 128 x 128 pixels hold the 16 frames as four rows of four.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, 255));
    IMG_SavePNG(s, (dir / (name + ".png")).c_str());
    SDL_FreeSurface(s);
    // The stream closes when the function returns, so the whole list is on disk before the
    // benchmark loads the sheet.
    std::ofstream plist(dir / (name + ".plist"));
    plist << "<plist><dict><key>frames</key><dict>";
    // Frame names are the sheet name and the index. Frame 6 lies in column 2 of row 1, so its
    // rectangle starts at {64,32}.
    for (int i = 0; i < 16; ++i)
        plist << "<key>" << name << i << "</key><dict><key>frame</key><string>{{" << (i % 4) * 32 << "," << (i / 4) * 32
              << "},{32,32}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
              << "<key>sourceSize</key><string>{32,32}</string></dict>";
    plist << "</dict></dict></plist>";
}

// Writes a plain white font whose glyphs are 4 pixel wide strips for codes 32 to 95, filling the
// 256 pixel width exactly. 'A', code 65, starts at x = 132. Lowercase letters lie outside that
// range, so label text must keep to capitals, digits and the signs among them.
void writeFont(const std::filesystem::path& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    IMG_SavePNG(s, (dir / "font.png").c_str());
    SDL_FreeSurface(s);
    std::ofstream fnt(dir / "font.fnt");
    fnt << "common lineHeight=16 base=12 pages=1\npage id=0 file=\"font.png\"\n";
    for (int c = 32; c < 96; ++c)
        fnt << "char id=" << c << " x=" << (c - 32) * 4 << " y=0 width=4 height=12 xoffset=0 yoffset=2 xadvance=5\n";
}

// Writes a white 8 x 8 image and the particle description that names it. The description goes
// through a temporary stream, which closes the file at the end of that statement.
void writeParticles(const std::filesystem::path& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    IMG_SavePNG(s, (dir / "spark.png").c_str());
    SDL_FreeSurface(s);
    std::ofstream(dir / "sparks.plist")
        << "<plist><dict><key>maxParticles</key><integer>200</integer><key>duration</key><real>-1</real>"
           "<key>particleLifespan</key><real>1</real><key>speed</key><real>80</real><key>angle</key><real>90</real>"
           "<key>angleVariance</key><real>40</real><key>startParticleSize</key><real>8</real>"
           "<key>textureFileName</key><string>spark.png</string><key>blendAdditive</key><integer>1</integer>"
           "</dict></plist>";
}

}  // namespace

// Writes its own sheets, font and particles, builds one scene from them and times a step plus an
// offscreen draw. The runner lives in an inner block so that it is gone before the shared caches
// are cleared and the folder is deleted.
static void BM_DrawSixHundredSpritesWithLabelsAndParticles(benchmark::State& state) {
    // The process id keeps two runs at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("quillmere-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    writeSheet(dir, "red", {200, 40, 40, 255});
    writeSheet(dir, "green", {40, 200, 40, 255});
    writeSheet(dir, "blue", {40, 40, 200, 255});
    writeFont(dir);
    writeParticles(dir);
    eng::setSharedResourceRoot(dir.string());
    {
        eng::HeadlessRunner runner({768, 1365});
        // The sheets must be added before the sprites below look their frames up by name.
        for (const char* sheet : {"red", "green", "blue"})
            eng::sharedSpriteFrames().addSheet(std::string(sheet) + ".plist", std::string(sheet) + ".png");
        eng::Scene* scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer);
        eng::sharedStage().runScene(scene);
        // Sprites of one sheet together, as a grid layer holds them.
        const char* sheets[3] = {"red", "green", "blue"};
        // i / 200 picks the sheet and i % 16 the frame; i / 200 stays below 3 only while there are
        // at most 600 sprites. Sprite 250 is green10 at x = 10 * 32 + 16 = 336 and y = 10 * 50 +
        // 40 = 540. The 24 columns span the full width of 768.
        for (int i = 0; i < 600; ++i) {
            eng::Sprite* s = eng::Sprite::fromFrameName(std::string(sheets[i / 200]) + std::to_string(i % 16));
            s->setPosition(float(i % 24) * 32 + 16, float(i / 24) * 50 + 40);
            layer->addChild(s);
        }
        // The labels stand at y = 1300, past the last sprite row at 1240.
        for (int i = 0; i < 10; ++i) {
            eng::Label* label = eng::Label::create("SCORE 1234", "font.fnt");
            label->setPosition(100 + float(i) * 60, 1300);
            layer->addChild(label);
        }
        for (int i = 0; i < 5; ++i) {
            eng::ParticleSystem* p = eng::ParticleSystem::create("sparks.plist");
            p->setPosition(130 + float(i) * 130, 120);
            layer->addChild(p);
        }
        // Untimed steps give the particle systems time to emit, so that timing does not start on
        // empty ones.
        runner.stepFrames(60);
        for (auto _ : state) {
            runner.stepFrames(1);
            runner.renderOffscreen();
        }
        // This is the count of the last frame drawn, not an average over the iterations.
        state.counters["draw_calls"] = runner.lastDrawCalls();
    }
    // Both caches are shared by the whole process and would otherwise keep entries for files that
    // are about to be deleted.
    eng::sharedSpriteFrames().clear();
    eng::sharedTextures().clear();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DrawSixHundredSpritesWithLabelsAndParticles)->Unit(benchmark::kMillisecond);
