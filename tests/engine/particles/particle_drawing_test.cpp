// Particle systems on screen: one draw call each, colour, opacity and blend
// reaching the pixels, turned particles, and a burst beside a fountain.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/scene/color_layer.h"
#include "tests/engine/particles/particle_fixture.h"

using eng::ParticleSystem;

class ParticleDrawingTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        // White leaves the particle's own colour unchanged when the two are multiplied, so the
        // expected pixels can be worked out from the colour keys alone.
        writeSolidPng("white.png", 8, 8, {255, 255, 255, 255});
        // Left half red, right half blue: shows which way a particle turned.
        writePng("halves.png", 16, 16, [](int x, int) {
            return x < 8 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 255};
        });
    }
    // Pixel at world (x, y) of a fresh screenshot.
    SDL_Color at(float x, float y) {
        // The same file is overwritten by each call, and every call takes a new screenshot, so two
        // checks in a row do not share a picture.
        const std::string shot = (root / "shot.png").string();
        EXPECT_TRUE(runner().saveScreenshot(shot));
        // World y runs up and image y runs down, so the row is counted from the bottom of a
        // picture 1365 pixels high: world y 300 is row 1364 - 300 = 1064. One world unit is taken
        // as one pixel.
        return pixelAt(shot, int(x), 1365 - 1 - int(y));
    }
    // Allows 2 steps of difference per channel for rounding in the blending. Alpha is not
    // compared.
    static void expectColor(SDL_Color c, int r, int g, int b, const std::string& what) {
        EXPECT_NEAR(c.r, r, 2) << what;
        EXPECT_NEAR(c.g, g, 2) << what;
        EXPECT_NEAR(c.b, b, 2) << what;
    }
    // The share of pixels in a world rectangle that pass the test.
    static double share(const std::string& png, eng::Rect world, const std::function<bool(SDL_Color)>& test) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        int passed = 0, all = 0;
        for (int y = int(world.minY()); y < int(world.maxY()); ++y)
            for (int x = int(world.minX()); x < int(world.maxX()); ++x, ++all) {
                const auto* p = static_cast<uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
                passed += test(SDL_Color{p[0], p[1], p[2], p[3]});
            }
        SDL_FreeSurface(s);
        return all ? double(passed) / all : 0;
    }
    // One still particle, 60 units wide, at (300, 300).
    static Keys still(const std::string& texture) {
        return {{"maxParticles", "1"}, {"startParticleSize", "60"}, {"textureFileName", texture}};
    }
};

TEST_F(ParticleDrawingTest, EachSystemIsOneDrawCall) {
    // At 60 frames a second, ten frames of 600 a second give 100 particles, which is also the base
    // cap.
    addSystem({{"emissionRate", "600"}, {"speed", "100"}, {"angleVariance", "180"}}, {200, 400});
    frames(10);
    ASSERT_TRUE(runner().saveScreenshot((root / "calls.png").string()));
    EXPECT_EQ(runner().lastDrawCalls(), 1) << "100 particles, one call";
    addSystem({{"emissionRate", "600"}, {"blendAdditive", "1"}}, {500, 400});
    frames(10);
    ASSERT_TRUE(runner().saveScreenshot((root / "calls.png").string()));
    EXPECT_EQ(runner().lastDrawCalls(), 2);
}

struct LookCase {
    const char* what;
    const char* additive;
    uint8_t opacity;  // of the system's parent
    int r, g, b;      // over a backdrop of (0, 0, 100)
};

TEST_F(ParticleDrawingTest, ColourOpacityAndBlendReachThePixels) {
    // The particle's colour is (255, 128, 0). An opacity of 128 is about one half, so normal
    // blending gives red 128, green 64 and half of the backdrop's blue, 50. Adding puts the same
    // halves on top of the backdrop, whose blue stays at 100.
    const LookCase cases[] = {
        {"opaque", "0", 255, 255, 128, 0},
        {"half through the parent", "0", 128, 128, 64, 50},
        {"added at half", "1", 128, 128, 64, 100},
    };
    layer->addChild(eng::ColorLayer::create({0, 0, 100, 255}));
    for (const LookCase& c : cases) {
        Keys keys = still("white.png");
        // insert leaves keys that are already in the map alone, so this works only because still()
        // sets none of them.
        keys.insert({{"blendAdditive", c.additive},
                     {"startColorGreen", "0.5"},
                     {"startColorBlue", "0"},
                     {"finishColorGreen", "0.5"},
                     {"finishColorBlue", "0"}});
        ParticleSystem* system = addSystem(keys);
        // addSystem has already put the system into the layer, so it is taken out before it goes
        // under the holder. The opacity is set on the holder to prove that a parent's opacity
        // reaches the particles.
        system->removeFromParent();
        eng::Node* holder = eng::Node::create();
        holder->setOpacity(c.opacity);
        holder->addChild(system);
        layer->addChild(holder);
        frames(1);
        expectColor(at(300, 300), c.r, c.g, c.b, c.what);
        // The particle reaches 30 units from its centre, so a point 35 units away must show the
        // bare backdrop.
        expectColor(at(300 + 35, 300), 0, 0, 100, std::string(c.what) + ": outside the particle");
        holder->removeFromParent();
    }
}

struct TurnCase {
    const char* degrees;
    float redX, redY;  // where the red half lies, from the centre
};

TEST_F(ParticleDrawingTest, ParticlesTurnClockwise) {
    // Red starts on the left. A clockwise quarter turn carries the left side to the top, which is
    // +15 because world y runs up. 15 is halfway from the centre to the edge, well inside one half
    // of the image.
    const TurnCase cases[] = {{"0", -15, 0}, {"90", 0, 15}, {"180", 15, 0}, {"-90", 0, -15}};
    for (const TurnCase& c : cases) {
        Keys keys = still("halves.png");
        // Start and finish are equal, so the angle does not drift during the particle's life.
        keys.insert({{"rotationStart", c.degrees}, {"rotationEnd", c.degrees}});
        ParticleSystem* system = addSystem(keys);
        frames(1);
        const std::string what = std::string("turned ") + c.degrees;
        expectColor(at(300 + c.redX, 300 + c.redY), 255, 0, 0, what + ": red");
        expectColor(at(300 - c.redX, 300 - c.redY), 0, 0, 255, what + ": blue opposite");
        system->removeFromParent();
    }
}

// A burst of sparks added over an endless fountain, as the game uses them.
// With QUILLMERE_SHOTS_DIR set the picture is kept there as particles.png.
TEST_F(ParticleDrawingTest, ABurstBesideAFountain) {
    layer->addChild(eng::ColorLayer::create({12, 14, 40, 255}));
    // 160 a second living about 1.6 seconds makes some 256 particles, so the cap of 400 is never
    // what limits the column.
    const Keys fountain = {{"duration", "-1"},
                           {"maxParticles", "400"},
                           {"emissionRate", "160"},
                           {"particleLifespan", "1.6"},
                           {"particleLifespanVariance", "0.2"},
                           {"speed", "620"},
                           {"speedVariance", "60"},
                           {"angle", "90"},
                           {"angleVariance", "9"},
                           {"gravityy", "-700"},
                           {"sourcePositionVariancex", "8"},
                           {"startParticleSize", "26"},
                           {"finishParticleSize", "12"},
                           {"startColorRed", "0.45"},
                           {"startColorGreen", "0.75"},
                           {"startColorBlue", "1"},
                           {"finishColorRed", "0.15"},
                           {"finishColorGreen", "0.35"},
                           {"finishColorBlue", "1"},
                           {"finishColorAlpha", "0"}};
    // 1600 a second for 0.1 seconds is exactly the cap of 160, so the whole burst comes out at
    // once and then stops.
    const Keys burst = {{"duration", "0.1"},
                        {"maxParticles", "160"},
                        {"emissionRate", "1600"},
                        {"particleLifespan", "0.9"},
                        {"particleLifespanVariance", "0.3"},
                        {"speed", "300"},
                        {"speedVariance", "120"},
                        {"angleVariance", "180"},
                        {"gravityy", "-250"},
                        {"startParticleSize", "30"},
                        {"startParticleSizeVariance", "8"},
                        {"finishParticleSize", "4"},
                        {"rotationEnd", "360"},
                        {"rotationEndVariance", "180"},
                        {"startColorRed", "1"},
                        {"startColorGreen", "0.7"},
                        {"startColorBlue", "0.2"},
                        {"finishColorRed", "1"},
                        {"finishColorGreen", "0.15"},
                        {"finishColorBlue", "0"},
                        {"finishColorAlpha", "0"},
                        {"blendFuncSource", "770"},
                        {"blendFuncDestination", "1"}};
    addSystem(fountain, {230, 250});
    // Two seconds is longer than the longest fountain life of 1.8, so the column has reached its
    // steady state before the burst starts.
    frames(120);
    // Held by a Ref because the system leaves its parent when it finishes and is still asked for
    // its parent afterwards.
    eng::Ref<ParticleSystem> sparks = addSystem(burst, {540, 800});
    // A third of a second in, emission is over but even the shortest-lived spark, at 0.6 seconds,
    // is still there to be seen.
    frames(20);

    const char* dir = std::getenv("QUILLMERE_SHOTS_DIR");
    const std::string shot = dir ? std::string(dir) + "/particles.png" : (root / "particles.png").string();
    ASSERT_TRUE(runner().saveScreenshot(shot));
    EXPECT_EQ(runner().lastDrawCalls(), 3) << "the backdrop, then one call per system";
    EXPECT_GT(share(shot, {440, 700, 200, 200}, [](SDL_Color c) { return c.r > 150 && c.r > c.b; }), 0.1)
        << "warm sparks around the burst";
    EXPECT_GT(share(shot, {200, 250, 60, 200}, [](SDL_Color c) { return c.b > 150 && c.b > c.r; }), 0.2)
        << "a blue column above the fountain";
    // The limits lie above the backdrop's red of 12 and blue of 40, so a single particle pixel in
    // this strip would fail the test.
    EXPECT_EQ(share(shot, {0, 1200, 768, 165}, [](SDL_Color c) { return c.r > 20 || c.b > 50; }), 0)
        << "nothing near the top";

    // Together with the 20 frames before, this makes about 1.8 seconds. The last spark is born at
    // 0.1 and lives at most 1.2, so the burst must have ended by then.
    frames(90);
    EXPECT_EQ(sparks->parent(), nullptr) << "the burst is over and gone";
}
