// Two engines in one process: each sees only its own objects, renderers, cameras, buttons,
// colliders, services, instances and screen, and a handle never crosses from one to the other.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Instance.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/physics/Physics2D.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/render/Screen.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <engine/render/null/NullRenderBackend.hpp>
#include <engine/tween/Tween.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/UIRect.hpp>

namespace {

using engine::BoxCollider2D;
using engine::Camera;
using engine::Engine;
using engine::GameObject;
using engine::Ref;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr glm::vec2 kScreenCentre{540, 960};

class Singleton : public engine::ComponentOf<Singleton> {
  public:
    // One variable for the whole process, yet it answers for the engine that is active: claimed in
    // one engine, it still tests false in another that has not claimed its own.
    static inline engine::Instance<Singleton> instance;
    void awake() override { instance.claim(this); }
};

// Whether a handle resolved in each of the frames its component saw.
class RefWatcher : public engine::ComponentOf<RefWatcher> {
  public:
    Ref<GameObject> watched;
    std::vector<bool> seen;
    // Runs inside the engine's frame, so it records what the handle says while that engine is
    // active, whichever engine was active outside.
    void update() override { seen.push_back(static_cast<bool>(watched)); }
};

// An engine with a main camera, `sprites` sprites, a collider at `colliderAt`, and a canvas with
// a button over the centre of the screen that counts its clicks; built while it is active.
struct Stage {
    // Made before the constructor's body needs it, and becomes the active engine as it is made. It
    // owns the objects that the raw pointers below name, so they must not be used once it is gone.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Camera* camera = nullptr;
    GameObject* firstSprite = nullptr;
    BoxCollider2D* collider = nullptr;
    engine::Button* button = nullptr;
    engine::Canvas* canvas = nullptr;
    int clicks = 0;

    Stage(int sprites, glm::vec3 colliderAt) {
        // The cast is unchecked and relies on an engine without a config drawing through the null
        // backend.
        static_cast<engine::NullRenderBackend&>(engine->renderBackend()).recordDrawLists = true;
        const engine::ContextScope scope = engine->activate();
        engine::Scene& scene = engine->world().scenes.active();
        GameObject& eye = scene.createObject("Main Camera");
        eye.tag = "MainCamera";
        // Ten units back from the plane of the sprites, so a screen point with a depth of 10 lands
        // at z = 0.
        eye.transform().localPosition = {0, 0, -10};
        camera = &eye.addComponent<Camera>();

        auto look = std::make_shared<engine::Sprite>();
        for (int i = 0; i < sprites; ++i) {
            GameObject& object = scene.createObject("sprite");
            object.addComponent<engine::SpriteRenderer>().sprite = look;
            // Stays null when the stage has no sprites, so tests that use it ask for at least one.
            firstSprite = firstSprite ? firstSprite : &object;
        }

        GameObject& box = scene.createObject("box");
        box.transform().localPosition = colliderAt;
        collider = &box.addComponent<BoxCollider2D>();

        GameObject& root = scene.createObject("Canvas");
        canvas = &root.addComponent<engine::Canvas>();
        GameObject& pressable = scene.createObject("button", &root.transform());
        pressable.addComponent<engine::UIRect>().size = {200, 100};
        button = &pressable.addComponent<engine::Button>();
        // The call holds this stage's address, so a stage has to stay where it was built: after a
        // move the clicks would be counted in the old object.
        button->onClick.push_back([this] { ++clicks; });
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->frame(kFrameSeconds);
        }
    }
    // Press and release each get a frame of their own, so the button sees the pointer go down in
    // one frame and come up in the next.
    void tapCentre() {
        engine->input().pushPointerButton(true, kScreenCentre);
        runFrames(1);
        engine->input().pushPointerButton(false, kScreenCentre);
        runFrames(1);
    }
    // How many sprites its last frame drew (the button has no image, so draws nothing).
    std::size_t drawn() { return engine->renderer().drawnCount(); }
};

// [SECTION] what each engine sees

TEST(TwoEngines, EachFrameDrawsOnlyItsOwnEnginesSprites) {
    Stage a(2, {0, 0, 0});
    Stage b(3, {0, 0, 0});
    b.runFrames(1);
    EXPECT_EQ(b.drawn(), 3u);
    a.runFrames(1);
    EXPECT_EQ(a.drawn(), 2u);
    // Drawing b again after a shows that a's frame neither added to nor replaced what b draws.
    b.runFrames(1);
    EXPECT_EQ(b.drawn(), 3u);
}

TEST(TwoEngines, AClickInOneDoesNotPressTheOthersButtonAtTheSamePlace) {
    Stage a(0, {0, 0, 0});
    Stage b(0, {0, 0, 0});
    a.runFrames(1);
    b.runFrames(1);

    b.tapCentre();
    EXPECT_EQ(b.clicks, 1);
    EXPECT_EQ(a.clicks, 0);
    // Asked outside any frame or scope, this answers for b, the engine made last. The same point
    // gives a's button once a is activated below.
    EXPECT_EQ(engine::Button::topmostAt(kScreenCentre), b.button);

    a.tapCentre();
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(b.clicks, 1);
    const engine::ContextScope scope = a.engine->activate();
    EXPECT_EQ(engine::Button::topmostAt(kScreenCentre), a.button);
}

TEST(TwoEngines, PointQueriesAndTheMainCameraAreThoseOfTheActiveEngine) {
    Stage a(0, {0, 0, 0});
    Stage b(0, {10, 0, 0});  // made last: active

    // The colliders lie at different places, so each point can hit in one engine only. A query
    // that looked through both engines would find a's box here.
    EXPECT_EQ(engine::Physics2D::overlapPoint({0, 0, 0}), nullptr);
    EXPECT_EQ(engine::Physics2D::overlapPoint({10, 0, 0}), b.collider);
    EXPECT_EQ(Camera::main(), b.camera);
    {
        const engine::ContextScope scope = a.engine->activate();
        EXPECT_EQ(engine::Physics2D::overlapPoint({0, 0, 0}), a.collider);
        EXPECT_EQ(engine::Physics2D::overlapPoint({10, 0, 0}), nullptr);
        // The list is compared whole, so a collider of b's in it would fail the test even with a's
        // present.
        std::vector<BoxCollider2D*> colliders;
        engine::Physics2D::activeColliders(colliders);
        EXPECT_EQ(colliders, std::vector<BoxCollider2D*>{a.collider});
        EXPECT_EQ(Camera::main(), a.camera);
    }
    EXPECT_EQ(Camera::main(), b.camera);
}

TEST(TwoEngines, ServicesAndInstancesAreThoseOfTheActiveEngine) {
    Stage a(0, {0, 0, 0});
    Singleton* first = nullptr;
    {
        const engine::ContextScope scope = a.engine->activate();
        // The component claims the instance in its awake, which has run by the time addComponent
        // returns, so no frame is needed before the instance is read.
        first = &a.engine->world().scenes.active().createObject("one").addComponent<Singleton>();
    }
    Stage b(0, {0, 0, 0});
    EXPECT_FALSE(Singleton::instance);  // b's own is not claimed yet
    Singleton& second =
        b.engine->world().scenes.active().createObject("one").addComponent<Singleton>();

    EXPECT_EQ(&Engine::current(), b.engine.get());
    EXPECT_EQ(&engine::World::current(), &b.engine->world());
    EXPECT_EQ(&engine::TweenManager::current(), &b.engine->tweens());
    EXPECT_EQ(Singleton::instance.get(), &second);

    const engine::ContextScope scope = a.engine->activate();
    EXPECT_EQ(&Engine::current(), a.engine.get());
    EXPECT_EQ(&engine::World::current(), &a.engine->world());
    EXPECT_EQ(&engine::RenderSystem::current(), &a.engine->renderer());
    EXPECT_EQ(Singleton::instance.get(), first);
}

TEST(TwoEngines, ATweenRunsInTheEngineOfItsObjectWhicheverIsActive) {
    Stage a(1, {0, 0, 0});
    Stage b(0, {0, 0, 0});
    engine::Tweens::moveTo(*a.firstSprite, {1, 0, 0}, 0.1);  // b is active
    EXPECT_EQ(a.engine->tweens().count(), 1u);
    EXPECT_EQ(b.engine->tweens().count(), 0u);
    // Ten frames are more than the 6 that 0.1 seconds needs. Only a is run, so the object arrives
    // only if the tween went to a's manager.
    a.runFrames(10);
    EXPECT_FLOAT_EQ(a.firstSprite->transform().position().x, 1.0f);
}

TEST(TwoEngines, OnesScreenSizeDoesNotChangeTheOthersCameraOrCanvas) {
    Stage a(0, {0, 0, 0});
    Stage b(0, {0, 0, 0});
    b.engine->setScreenSize(540, 960);

    EXPECT_EQ(engine::Screen::width(), 540);
    EXPECT_EQ(b.camera->pixelWidth(), 540);
    // The new width and height are half of 1080 by 1920, the size a still has, so b's canvas
    // scales by one half.
    EXPECT_FLOAT_EQ(b.canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(a.camera->pixelWidth(), 1080);
    EXPECT_EQ(a.camera->pixelHeight(), 1920);
    EXPECT_FLOAT_EQ(a.canvas->scaleFactor(), 1.0f);
    // The right edge of the view: half its height, 5 units, times 1080 / 1920 makes 2.8125.
    // Measured against b's width of 540, pixel 1080 would lie a full screen beyond the edge, at
    // three times that distance.
    EXPECT_FLOAT_EQ(a.camera->screenToWorldPoint({1080, 1920, 10}).x, 2.8125f);

    const engine::ContextScope scope = a.engine->activate();
    EXPECT_EQ(engine::Screen::width(), 1080);
    // The static call resizes the active engine's screen, here a's, and must leave b at 540.
    engine::Screen::setSize(720, 1280);
    EXPECT_EQ(a.camera->pixelWidth(), 720);
    EXPECT_EQ(b.camera->pixelWidth(), 540);
}

// [SECTION] handles across engines

TEST(TwoEngines, ARefToOnesObjectTestsFalseWhileTheOtherIsActiveAndTrueInItsOwnFrames) {
    Stage a(1, {0, 0, 0});
    RefWatcher* watcher = nullptr;
    Ref<GameObject> ref;
    {
        const engine::ContextScope scope = a.engine->activate();
        // The handle is taken while a is active, which ties it to a; the watcher gets a copy to
        // test from inside a's frames.
        ref = a.firstSprite;
        watcher = &a.engine->world().scenes.active().createObject("w").addComponent<RefWatcher>();
        watcher->watched = ref;
    }
    Stage b(1, {0, 0, 0});

    // Both engines made the same objects in the same order: only the engine tells them apart.
    EXPECT_EQ(ref.id().index, Ref<GameObject>(b.firstSprite).id().index);
    // b has a living object in the same slot, so a lookup by slot alone would return b's sprite.
    // The handle has to give null instead.
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ref == Ref<GameObject>(b.firstSprite));
    // Run while b is active outside: each frame activates a for its own length, so the watcher
    // finds its object both times.
    a.runFrames(2);
    EXPECT_EQ(watcher->seen, (std::vector<bool>{true, true}));
    EXPECT_FALSE(ref);  // b is active again after a's frames
    const engine::ContextScope scope = a.engine->activate();
    EXPECT_EQ(ref.get(), a.firstSprite);
}

TEST(TwoEngines, DestroyingOneLeavesTheOtherWorkingAndActive) {
    Stage a(2, {0, 0, 0});
    // The lambda is called at once and keeps the scope to this one line, so the scope has ended
    // before b is made.
    const Ref<GameObject> ref = [&] {
        const engine::ContextScope scope = a.engine->activate();
        return Ref<GameObject>(a.firstSprite);
    }();
    {
        // b draws and takes a click before it is destroyed at the end of this block, so it goes
        // after real use and not just after being made.
        Stage b(3, {0, 0, 0});
        b.runFrames(1);
        b.tapCentre();
    }

    EXPECT_EQ(&Engine::current(), a.engine.get());
    EXPECT_TRUE(ref);
    a.runFrames(1);
    EXPECT_EQ(a.drawn(), 2u);
    a.tapCentre();
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(Camera::main(), a.camera);
}

TEST(TwoEngines, ARefKeptAfterItsEngineIsGoneTestsFalseAndNeverFindsALaterEnginesObject) {
    Ref<GameObject> ref;
    {
        Engine gone;
        ref = gone.world().scenes.active().createObject("kept");
        ASSERT_TRUE(ref);
    }
    EXPECT_FALSE(engine::Engine::exists());
    // With no engine at all, testing a handle is still allowed and gives false.
    EXPECT_FALSE(ref);

    // A later engine hands out the same slot and generation; the handle still names the old one.
    Engine later;
    GameObject& occupant = later.world().scenes.active().createObject("occupant");
    // Confirms that the slot really is used again; without that, the null result below would say
    // nothing about telling engines apart.
    EXPECT_EQ(Ref<GameObject>(occupant).id().index, ref.id().index);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ref == Ref<GameObject>(occupant));
}

// [SECTION] which engine is active

TEST(TwoEngines, EnginesDestroyedOutOfOrderHandTheActivityToOneThatLives) {
    auto a = std::make_unique<Engine>();
    auto b = std::make_unique<Engine>();
    auto c = std::make_unique<Engine>();
    EXPECT_EQ(&Engine::current(), c.get());

    b.reset();  // the middle one: c stays active, and falls back to a
    EXPECT_EQ(&Engine::current(), c.get());
    c.reset();
    EXPECT_EQ(&Engine::current(), a.get());

    // d is made while a is active, so a is the one d would fall back to. With a gone first,
    // destroying d must leave no engine and no world active.
    auto d = std::make_unique<Engine>();
    a.reset();  // not the active one: d stays active, and falls back to none
    EXPECT_EQ(&Engine::current(), d.get());
    d.reset();
    EXPECT_FALSE(Engine::exists());
    EXPECT_FALSE(engine::World::exists());
}

TEST(TwoEngines, AFrameAndAScopeGiveTheActivityBackToTheEngineActiveBefore) {
    Stage a(0, {0, 0, 0});
    Stage b(0, {0, 0, 0});
    a.runFrames(1);
    EXPECT_EQ(&Engine::current(), b.engine.get());
    {
        const engine::ContextScope outer = a.engine->activate();
        {
            const engine::ContextScope inner = b.engine->activate();
            EXPECT_EQ(&Engine::current(), b.engine.get());
        }
        EXPECT_EQ(&Engine::current(), a.engine.get());
        // b's frame runs inside a's scope and must give the activity back to a, the engine active
        // just before it, not to the engine made last.
        b.runFrames(1);
        EXPECT_EQ(&Engine::current(), a.engine.get());
    }
    // Scopes end in the reverse of the order they began, so after the inner gave way to a, the
    // outer restores b.
    EXPECT_EQ(&Engine::current(), b.engine.get());
}

}  // namespace
