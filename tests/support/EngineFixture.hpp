// A running engine for a test (null backends, a throwaway data folder, the default seed), frames
// of 1/60 s, and small recording helpers that the engine tests share. Each test's engine has its
// own objects, instances and screen size, so nothing a test sets needs putting back.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/render/null/NullRenderBackend.hpp>

namespace test {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

// What happened, in order, as the tests' components and routines report it.
using Trace = std::vector<std::string>;

class EngineFixture : public testing::Test {
  protected:
    // Declared before the engine: components still report while the engine shuts down.
    Trace trace;
    engine::Engine engine;

    engine::World& world() { return engine.world(); }
    engine::Scene& scene() { return engine.world().scenes.active(); }
    long long frameCount() { return engine.world().time.frameCount; }
    // Has the null backend take every frame's draw list and keep the last one (frames build none
    // otherwise), for tests of what is drawn.
    engine::NullRenderBackend& recordDrawLists() {
        auto& backend = static_cast<engine::NullRenderBackend&>(engine.renderBackend());
        backend.recordDrawLists = true;
        return backend;
    }

    // Runs frames of 1/60 s; with a trace, each frame is announced in it as "frame N".
    void runFrames(int count, Trace* trace = nullptr) {
        for (int i = 0; i < count; ++i) {
            if (trace) {
                trace->push_back("frame " + std::to_string(frameCount() + 1));
            }
            engine.frame(kFrameSeconds);
        }
    }
};

// A component that reports each lifecycle call as "<label> <call>". The trace comes with the
// constructor so that awake(), which may run inside addComponent, can report too.
class LifecycleProbe : public engine::ComponentOf<LifecycleProbe> {
  public:
    LifecycleProbe(Trace* trace, std::string label) : trace_(trace), label_(std::move(label)) {}

    int value = 0;  // a field that builders and clones set
    int valueSeenInAwake = -1;

    void awake() override {
        valueSeenInAwake = value;
        record("awake");
    }
    void onEnable() override { record("onEnable"); }
    void start() override { record("start"); }
    void update() override { record("update"); }
    void lateUpdate() override { record("lateUpdate"); }
    void onDisable() override { record("onDisable"); }
    void onDestroy() override { record("onDestroy"); }

  private:
    void record(const char* call) { trace_->push_back(label_ + " " + call); }

    Trace* trace_;
    std::string label_;
};

}  // namespace test
