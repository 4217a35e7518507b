// Reading particle files: defaults, the blend mode, where the texture is
// looked for, and the cache.

#include <gtest/gtest.h>

#include "tests/engine/particles/particle_fixture.h"

using eng::ParticleData;

namespace {

// Runs the base plist with the changes through both parsing steps, without touching a file. It
// uses EXPECT because the fatal ASSERT macros only work in functions returning void; each failure
// carries the parser's error text.
ParticleData parsed(const Keys& changes) {
    std::string error;
    std::optional<eng::PlistValue> root = eng::parsePropertyList(particlePlist(changes), error);
    EXPECT_TRUE(root) << error;
    std::optional<ParticleData> data = eng::parseParticleData(*root, error);
    EXPECT_TRUE(data) << error;
    return data.value_or(ParticleData{});
}

}  // namespace

TEST(ParticleDataTest, AbsentKeysTakeTheirDefaults) {
    // An empty value makes particlePlist leave the key out, so the rate and duration are truly
    // absent here. The values starting with '<' go in as written, which also shows that a number
    // is accepted from an integer or a string element.
    const ParticleData d = parsed({{"emissionRate", ""},
                                   {"duration", ""},
                                   {"maxParticles", "<integer>40</integer>"},
                                   {"particleLifespan", "<string>2</string>"}});
    EXPECT_EQ(d.maxParticles, 40);
    // With no rate in the file it is derived: 40 particles over a lifespan of 2 seconds gives 20 a
    // second.
    EXPECT_FLOAT_EQ(d.emissionRate, 20) << "maxParticles / particleLifespan";
    EXPECT_TRUE(d.isEndless());
    EXPECT_EQ(d.finishSize.value, ParticleData::kSameAsStart);
    EXPECT_EQ(d.finishColor, (eng::ParticleColor{1, 1, 1, 1}));
    EXPECT_EQ(d.startColorVariance, (eng::ParticleColor{0, 0, 0, 0}));
    EXPECT_FALSE(d.additive);
}

TEST(ParticleDataTest, EveryKeyLandsInItsField) {
    // A value and its variance differ in every pair, as do the x and y parts, so a swapped
    // assignment shows up. Each of the four colour groups is checked through one channel, a
    // different one each time.
    const ParticleData d = parsed({{"duration", "1.5"},
                                   {"particleLifespanVariance", "0.5"},
                                   {"speed", "120"},
                                   {"speedVariance", "20"},
                                   {"angle", "45"},
                                   {"angleVariance", "10"},
                                   {"gravityx", "3"},
                                   {"gravityy", "-9"},
                                   {"sourcePositionVariancex", "7"},
                                   {"sourcePositionVariancey", "8"},
                                   {"startParticleSizeVariance", "2"},
                                   {"finishParticleSize", "30"},
                                   {"finishParticleSizeVariance", "4"},
                                   {"rotationStart", "15"},
                                   {"rotationStartVariance", "5"},
                                   {"rotationEnd", "90"},
                                   {"rotationEndVariance", "6"},
                                   {"startColorRed", "0.25"},
                                   {"startColorVarianceAlpha", "0.1"},
                                   {"finishColorBlue", "0.5"},
                                   {"finishColorVarianceGreen", "0.2"}});
    EXPECT_FLOAT_EQ(d.duration, 1.5f);
    EXPECT_FLOAT_EQ(d.lifespan.variance, 0.5f);
    EXPECT_FLOAT_EQ(d.speed.value, 120);
    EXPECT_FLOAT_EQ(d.speed.variance, 20);
    EXPECT_FLOAT_EQ(d.angle.value, 45);
    EXPECT_FLOAT_EQ(d.angle.variance, 10);
    EXPECT_EQ(d.gravity, eng::Vec2(3, -9));
    EXPECT_EQ(d.sourcePositionVariance, eng::Vec2(7, 8));
    EXPECT_FLOAT_EQ(d.startSize.variance, 2);
    EXPECT_FLOAT_EQ(d.finishSize.value, 30);
    EXPECT_FLOAT_EQ(d.finishSize.variance, 4);
    EXPECT_FLOAT_EQ(d.rotationStart.value, 15);
    EXPECT_FLOAT_EQ(d.rotationStart.variance, 5);
    EXPECT_FLOAT_EQ(d.rotationEnd.value, 90);
    EXPECT_FLOAT_EQ(d.rotationEnd.variance, 6);
    EXPECT_FLOAT_EQ(d.startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(d.startColorVariance.a, 0.1f);
    EXPECT_FLOAT_EQ(d.finishColor.b, 0.5f);
    EXPECT_FLOAT_EQ(d.finishColorVariance.g, 0.2f);
}

struct BlendCase {
    Keys keys;
    bool additive;
};

TEST(ParticleDataTest, BlendModeComesFromTheFile) {
    // An explicit blendAdditive wins: the third row says 0 and stays non-additive although its
    // destination is 1. Without that key the function pair decides, and here a destination of 1
    // counts as additive with source 770 or 1 but not with 774. With neither key the result is not
    // additive.
    const BlendCase cases[] = {
        {{{"blendAdditive", "<integer>1</integer>"}}, true},
        {{{"blendAdditive", "<true/>"}}, true},
        {{{"blendAdditive", "<integer>0</integer>"}, {"blendFuncDestination", "1"}}, false},
        {{{"blendFuncSource", "770"}, {"blendFuncDestination", "1"}}, true},
        {{{"blendFuncSource", "1"}, {"blendFuncDestination", "1"}}, true},
        {{{"blendFuncSource", "770"}, {"blendFuncDestination", "771"}}, false},
        {{{"blendFuncSource", "774"}, {"blendFuncDestination", "1"}}, false},
        {{}, false},
    };
    for (const BlendCase& c : cases) {
        std::string keys;
        // Joins the case's keys into the failure message, since the cases have no names of their
        // own.
        for (const auto& [k, v] : c.keys) keys += k + "=" + v + " ";
        EXPECT_EQ(parsed(c.keys).additive, c.additive) << keys;
    }
}

TEST(ParticleDataTest, CountsBeyondAnIntAreRefusedWithoutConversion) {
    // The conversion itself is what a float-cast-overflow sanitizer (clang's
    // -fsanitize=undefined) would stop at; the refusal is what anyone sees.
    for (const char* count : {"1e30", "-1e30", "3e9", "100001"}) {
        // The first three counts do not fit a 32-bit int, whose largest value is 2147483647.
        // 100001 does fit and lies just one past the limit, so it tests the range check itself.
        std::string error;
        std::optional<eng::PlistValue> root = eng::parsePropertyList(particlePlist({{"maxParticles", count}}), error);
        ASSERT_TRUE(root) << error;
        EXPECT_FALSE(eng::parseParticleData(*root, error)) << count;
        EXPECT_NE(error.find("'maxParticles' must lie in 0..100000"), std::string::npos) << count << ": " << error;
    }
}

// These tests read through the resource folder, so they need the fixture; the ones above parse
// text in memory and use plain TEST.
class ParticleFileTest : public ParticleTest {};

TEST_F(ParticleFileTest, TheTextureIsLookedForNextToTheFile) {
    writeParticles("effects/pop.plist", {{"textureFileName", "spark.png"}});
    std::optional<ParticleData> d = eng::readParticleFile("effects/pop.plist");
    ASSERT_TRUE(d);
    // The name in the file is taken relative to the file's own folder: "spark.png" in
    // "effects/pop.plist" becomes "effects/spark.png". No such image is written, so reading the
    // data does not depend on the texture being there.
    EXPECT_EQ(d->textureName, "effects/spark.png");
}

TEST_F(ParticleFileTest, AFileIsReadOnceAndShared) {
    writeParticles("pop.plist", {{"maxParticles", "12"}});
    std::shared_ptr<const ParticleData> first = eng::sharedParticleFiles().get("pop.plist");
    // Changes the file on disk behind the cache. A second read would give 99, so getting 12 and
    // the same pointer proves that the first result was reused.
    writeParticles("pop.plist", {{"maxParticles", "99"}});
    std::shared_ptr<const ParticleData> second = eng::sharedParticleFiles().get("pop.plist");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->maxParticles, 12);
    // The system points at the cached object itself rather than a copy of it.
    EXPECT_EQ(eng::ParticleSystem::create("pop.plist")->data(), first.get());
}

TEST_F(ParticleFileTest, AFailedFileIsTriedAgain) {
    // A failure must not be remembered: the same name succeeds as soon as the file exists, with no
    // clearing of the cache in between.
    EXPECT_FALSE(eng::sharedParticleFiles().get("late.plist"));
    writeParticles("late.plist");
    EXPECT_TRUE(eng::sharedParticleFiles().get("late.plist"));
}
