/*
 * Starts a headless engine before each test and shuts it down after, with derived tests moving
 * time on through frames().
 */
#pragma once
// A headless stage with a running scene and layer, stepped frame by frame.

#include <gtest/gtest.h>

#include "engine/action/action_runner.h"
#include "engine/backend/headless_runner.h"
#include "engine/stage/stage.h"

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner_ = std::make_unique<eng::HeadlessRunner>(eng::Size{768, 1365});
        scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer);
        eng::sharedStage().runScene(scene);
    }
    void TearDown() override { runner_.reset(); }

    void frames(long n) { runner_->stepFrames(n); }
    eng::HeadlessRunner& runner() { return *runner_; }

    // Plain pointers that hold no reference: a test that replaces the scene and reads it
    // afterwards needs its own Ref.
    eng::Scene* scene = nullptr;
    eng::Layer* layer = nullptr;

private:
    std::unique_ptr<eng::HeadlessRunner> runner_;
};
