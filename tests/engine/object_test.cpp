// Objects and components: Ref handles, cloning, templates, the lifecycle calls and objects made
// while no engine is active.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <engine/core/Instance.hpp>
#include <engine/core/Registry.hpp>
#include <engine/core/Resources.hpp>
#include <engine/physics/Physics2D.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/render/Renderer.hpp>
#include <engine/render/null/NullRenderBackend.hpp>

#include "support/EngineFixture.hpp"

namespace {

using engine::ComponentOf;
using engine::GameObject;
using engine::Ref;
using test::LifecycleProbe;
using test::Trace;
using testing::ElementsAre;
using testing::IsEmpty;

// [SECTION] Ref

using ARef = test::EngineFixture;

TEST_F(ARef, TestsFalseAtOnceAfterDestroyImmediate) {
    GameObject& object = scene().createObject("object");
    Ref<GameObject> ref = object;
    // Checked first because a Ref that was empty from the start would also pass the checks after
    // the destroy.
    ASSERT_TRUE(ref);
    // The destroy is complete when this call returns, so the Ref must read empty without a frame
    // being run. From here on the test asks only the Ref, not the plain reference.
    scene().destroyImmediate(object);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

// Destroys its target in update() and reports, in lateUpdate(), whether the Ref still holds.
class DeferredDestroyer : public ComponentOf<DeferredDestroyer> {
  public:
    Ref<GameObject> target;
    // Starts false so that the test fails if lateUpdate() is not reached at all.
    bool heldInLateUpdate = false;
    void update() override {
        // The guard keeps later frames from dereferencing the Ref once the target is gone.
        if (target) {
            gameObject().scene().destroy(*target);
        }
    }
    // Runs after update() in the same frame, which puts it between the request to destroy and the
    // moment the destroy is carried out.
    void lateUpdate() override { heldInLateUpdate = static_cast<bool>(target); }
};

TEST_F(ARef, HoldsUntilTheEndOfTheFrameAfterADeferredDestroy) {
    GameObject& target = scene().createObject("target");
    DeferredDestroyer& destroyer =
        scene().createObject("destroyer").addComponent<DeferredDestroyer>();
    // The Ref is filled in after addComponent() returns but before the first frame, so update()
    // finds a target the first time it runs.
    destroyer.target = target;
    Ref<GameObject> ref = target;

    runFrames(1);

    // The destroyer sits on an object of its own, so its component outlives the target and can
    // still be read here.
    EXPECT_TRUE(destroyer.heldInLateUpdate);
    EXPECT_FALSE(ref);
}

TEST_F(ARef, TestsFalseOnceTheDelayOfADelayedDestroyHasElapsed) {
    GameObject& object = scene().createObject("object");
    Ref<GameObject> ref = object;
    scene().destroy(object, 0.5);

    // The two runs close in on the delay from both sides. At 60 frames a second, 29 frames make
    // about 0.483 s, short of 0.5, and the 30th reaches it.
    runFrames(29);
    EXPECT_TRUE(ref);
    runFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(ARef, ToADestroyedObjectDoesNotSeeTheNextObjectInItsSlot) {
    GameObject& old = scene().createObject("old");
    Ref<GameObject> stale = old;
    scene().destroyImmediate(old);

    GameObject& reusing = scene().createObject("reusing");

    // Without a shared index the next check would prove little, since the stale Ref would then
    // point at a slot nobody had taken over.
    ASSERT_EQ(reusing.id().index, stale.id().index);
    EXPECT_FALSE(stale);
    // A new Ref to the same slot holds, so the emptiness belongs to the old handle and not to the
    // slot.
    EXPECT_TRUE(Ref<GameObject>(reusing));
}

TEST_F(ARef, ToAComponentTestsFalseWhenItsObjectIsDestroyed) {
    GameObject& parent = scene().createObject("parent");
    GameObject& child = scene().createObject("child", &parent.transform());
    Ref<LifecycleProbe> probe = child.addComponent<LifecycleProbe>(&trace, "child");
    // Only the parent is named, yet the child and its component go with it, so a Ref two steps
    // away from the destroyed object has to notice.
    scene().destroyImmediate(parent);
    EXPECT_FALSE(probe);
}

// [SECTION] cloning

class Holder : public ComponentOf<Holder> {
  public:
    int number = 0;
    std::string word;
    // These three are pointed at objects and components inside the tree being cloned, so a clone
    // must have them redirected to its own counterparts.
    Ref<GameObject> self;
    Ref<GameObject> child;
    Ref<LifecycleProbe> childProbe;
    // Points at an object that is not part of the cloned tree, so a clone must keep the same
    // target.
    Ref<GameObject> outside;
    // Holds a Ref whose object is already destroyed, to check that cloning does not bring it back
    // to life.
    Ref<GameObject> stale;
};

using Cloning = test::EngineFixture;

TEST_F(Cloning, CopiesFieldsNamesTagsAndTransforms) {
    GameObject& original = scene().createObject("Die");
    original.tag = "Dice";
    original.transform().localPosition = {1, 2, 3};
    original.transform().localEulerAngles.z = 90;
    Holder& holder = original.addComponent<Holder>();
    holder.number = 7;
    holder.word = "seven";
    // The child shows that the copy is deep: it must get a face of its own, with the name and
    // local position kept.
    scene().createObject("Face", &original.transform()).transform().localPosition = {0, 1, 0};

    GameObject& copy = scene().instantiate(original);

    EXPECT_NE(copy.id(), original.id());
    EXPECT_EQ(copy.name, "Die");
    EXPECT_EQ(copy.tag, "Dice");
    EXPECT_EQ(copy.transform().localPosition, glm::vec3(1, 2, 3));
    EXPECT_EQ(copy.transform().localEulerAngles.z, 90);
    Holder* copied = copy.getComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    // Equal fields alone would also fit a component shared by both objects, so the addresses are
    // compared too.
    EXPECT_NE(copied, &holder);
    EXPECT_EQ(copied->number, 7);
    EXPECT_EQ(copied->word, "seven");
    // An assertion rather than an expectation, because the next line indexes the first child.
    ASSERT_EQ(copy.transform().children().size(), 1u);
    const GameObject& face = copy.transform().children()[0]->gameObject();
    EXPECT_EQ(face.name, "Face");
    EXPECT_EQ(face.transform().localPosition, glm::vec3(0, 1, 0));
}

TEST_F(Cloning, RemapsRefsIntoTheClonedSubtreeAndKeepsRefsOutsideIt) {
    GameObject& outside = scene().createObject("outside");
    GameObject& original = scene().createObject("root");
    GameObject& child = scene().createObject("child", &original.transform());
    LifecycleProbe& childProbe = child.addComponent<LifecycleProbe>(&trace, "child");
    Holder& holder = original.addComponent<Holder>();
    holder.self = original;
    holder.child = child;
    holder.childProbe = childProbe;
    holder.outside = outside;

    GameObject& copy = scene().instantiate(original);

    const Holder& copied = *copy.getComponent<Holder>();
    GameObject& copiedChild = copy.transform().children()[0]->gameObject();
    // Each Ref that led into the original tree now leads to the matching part of the copy: root to
    // root, child to child, and probe to the probe on the copied child.
    EXPECT_EQ(copied.self.get(), &copy);
    EXPECT_EQ(copied.child.get(), &copiedChild);
    EXPECT_EQ(copied.childProbe.get(), copiedChild.getComponent<LifecycleProbe>());
    EXPECT_NE(copied.childProbe.get(), &childProbe);
    EXPECT_EQ(copied.outside.get(), &outside);
    // Redirecting the copy's Refs must leave the original's own Refs as they were.
    EXPECT_EQ(holder.child.get(), &child);
}

TEST_F(Cloning, LeavesARefToADestroyedObjectEmptyWhenTheCloneReusesItsSlot) {
    GameObject& gone = scene().createObject("gone");
    Ref<GameObject> stale = gone;
    scene().destroyImmediate(gone);
    GameObject& original = scene().createObject("root");
    // The original must sit in the slot the stale Ref names. A remap that matched on the index
    // alone would then mistake the stale Ref for one to the original and redirect it to the copy.
    ASSERT_EQ(original.id().index, stale.id().index);
    original.addComponent<Holder>().stale = stale;

    GameObject& copy = scene().instantiate(original);

    EXPECT_FALSE(copy.getComponent<Holder>()->stale);
}

TEST_F(Cloning, PlacesTheCopyAtAPositionAndAngleUnderAParent) {
    GameObject& parent = scene().createObject("parent");
    parent.transform().localPosition = {10, 0, 0};
    GameObject& original = scene().createObject("original");

    // The position and angle are given in world space. With the parent at x = 10, a world x of 12
    // is stored as a local x of 12 - 10 = 2, while y and z stay as they are.
    GameObject& copy = scene().instantiate(original, {12, 3, 0}, 45, &parent.transform());

    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    EXPECT_EQ(copy.transform().position(), glm::vec3(12, 3, 0));
    EXPECT_EQ(copy.transform().localPosition, glm::vec3(2, 3, 0));
    EXPECT_FLOAT_EQ(copy.transform().worldAngleZ(), 45);
}

TEST_F(Cloning, OfAnInactiveObjectStaysAsleepUntilActivated) {
    GameObject& original = scene().createObject("original");
    // Switched off before the probe is added, so the original logs nothing and every trace entry
    // below comes from the copy.
    original.setActive(false);
    original.addComponent<LifecycleProbe>(&trace, "p");

    GameObject& copy = scene().instantiate(original);
    EXPECT_THAT(trace, IsEmpty());
    copy.setActive(true);
    // Activation wakes the copy inside the call. There is no start entry because no frame has run.
    EXPECT_THAT(trace, ElementsAre("p awake", "p onEnable"));
}

// [SECTION] templates

using Templates = test::EngineFixture;

// The smallest concrete renderer. Its emit() adds nothing, yet a visible one is expected to raise
// drawnCount() to 1, so the count does not depend on what is emitted.
class TemplateRenderer : public ComponentOf<TemplateRenderer, engine::Renderer> {
  public:
    TemplateRenderer() { space = engine::RenderSpace::Screen; }
    void emit(engine::DrawEmitter&) const override {}
};

TEST_F(Templates, NeverRunWhileTheirClonesWakeInTheActiveScene) {
    engine.resources().registerTemplate("Die", [this](GameObject& root) {
        // The value is set after addComponent() has returned, which makes it a test of when the
        // clone's awake() runs.
        root.addComponent<LifecycleProbe>(&trace, "die").value = 3;
    });

    GameObject* die = engine.resources().load("Die");
    ASSERT_NE(die, nullptr);
    EXPECT_EQ(die->name, "Die");
    // The second load returns the same object, so callers share one template and must clone it
    // rather than use it up.
    EXPECT_EQ(engine.resources().load("Die"), die);
    EXPECT_EQ(engine.resources().load("Nothing"), nullptr);
    // Two frames go by with the template loaded, and neither its waking calls nor its updates may
    // appear in the trace.
    runFrames(2);
    EXPECT_THAT(trace, IsEmpty());

    GameObject& copy = scene().instantiate(*die);
    EXPECT_EQ(&copy.scene(), &scene());
    // The clone's fields are copied before its awake() runs, so awake() already sees 3.
    EXPECT_EQ(copy.getComponent<LifecycleProbe>()->valueSeenInAwake, 3);
    runFrames(1);
    EXPECT_THAT(trace, ElementsAre("die awake", "die onEnable", "die start", "die update",
                                   "die lateUpdate"));
}

TEST_F(Templates, PicturesAreDrawnOnceUntilForgotten) {
    int drawn = 0;
    engine.resources().registerPicture("Promo", [&drawn] {
        ++drawn;
        // Two pixels by one at four bytes each gives the 8 bytes of the vector.
        return engine::Image{2, 1, std::vector<std::uint8_t>(8, 255)};
    });
    ASSERT_NE(engine.resources().loadPicture("Promo"), nullptr);
    EXPECT_EQ(engine.resources().loadPicture("Promo")->width, 2);
    // Two loads but one call of the drawing function: the second load was answered from the kept
    // picture.
    EXPECT_EQ(drawn, 1);
    // Forgetting drops the picture but not its registration, so the next load draws again and the
    // count goes to 2. Forgetting an unknown name does nothing.
    engine.resources().forgetPicture("Promo");
    engine.resources().forgetPicture("Nothing");
    ASSERT_NE(engine.resources().loadPicture("Promo"), nullptr);
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(engine.resources().loadPicture("Nothing"), nullptr);
}

TEST_F(Templates, AreNeitherDrawnNorHitByPointQueries) {
    recordDrawLists();
    engine.resources().registerTemplate("Tile", [](GameObject& root) {
        root.addComponent<TemplateRenderer>();
        root.addComponent<engine::BoxCollider2D>();
    });
    GameObject& tile = *engine.resources().load("Tile");

    runFrames(1);
    // These zero results mean something only together with the second half, where a clone with the
    // same components is both drawn and hit.
    EXPECT_EQ(engine.renderer().drawnCount(), 0u);
    EXPECT_EQ(engine::Physics2D::overlapPoint({0, 0, 0}), nullptr);

    GameObject& copy = scene().instantiate(tile);
    runFrames(1);
    // One and not two: the template still exists beside its clone but is not counted.
    EXPECT_EQ(engine.renderer().drawnCount(), 1u);
    // Both colliders have default placement, so the pointer comparison shows that the query found
    // the clone's and not the template's.
    EXPECT_EQ(engine::Physics2D::overlapPoint({0, 0, 0}),
              copy.getComponent<engine::BoxCollider2D>());
}

// [SECTION] lifecycle

using Lifecycle = test::EngineFixture;

TEST_F(Lifecycle, DeactivatingCallsOnDisableAndActivatingCallsOnEnable) {
    GameObject& parent = scene().createObject("parent");
    GameObject& child = scene().createObject("child", &parent.transform());
    child.addComponent<LifecycleProbe>(&trace, "child");
    // Uses up awake, onEnable and start, so that the trace after the clear shows only what the
    // switching causes.
    runFrames(1);
    trace.clear();

    parent.setActive(false);
    runFrames(1, &trace);
    parent.setActive(true);
    runFrames(1, &trace);

    // The child's own flag is not touched; it follows its parent. Both calls come before the frame
    // marker that follows them, so they run inside setActive(). Frame 2 has no updates, and
    // re-enabling repeats neither awake nor start.
    EXPECT_THAT(trace, ElementsAre("child onDisable", "frame 2", "child onEnable", "frame 3",
                                   "child update", "child lateUpdate"));
}

TEST_F(Lifecycle, AnObjectCreatedInactiveWakesWhenFirstActivated) {
    GameObject& object = scene().createObject("object");
    // Must come before addComponent(), which would otherwise wake the probe at once.
    object.setActive(false);
    object.addComponent<LifecycleProbe>(&trace, "p");
    runFrames(1, &trace);
    object.setActive(true);
    runFrames(1, &trace);

    // Waking happens inside setActive(), but start waits for the next frame and comes just before
    // the first update.
    EXPECT_THAT(trace, ElementsAre("frame 1", "p awake", "p onEnable", "frame 2", "p start",
                                   "p update", "p lateUpdate"));
}

TEST_F(Lifecycle, DestroyImmediateDisablesAndDestroysInsideTheCall) {
    GameObject& object = scene().createObject("object");
    object.addComponent<LifecycleProbe>(&trace, "p");
    // Drops the awake and onEnable entries that addComponent() caused on the active object.
    trace.clear();

    scene().destroyImmediate(object);

    EXPECT_THAT(trace, ElementsAre("p onDisable", "p onDestroy"));
}

TEST_F(Lifecycle, DeferredDestroyRunsOnDestroyAtTheEndOfTheFrame) {
    GameObject& object = scene().createObject("object");
    object.addComponent<LifecycleProbe>(&trace, "p");
    runFrames(1);
    trace.clear();

    scene().destroy(object);
    runFrames(1, &trace);

    // The object is already marked for destruction when the frame begins, yet it still gets its
    // full update and lateUpdate first.
    EXPECT_THAT(trace,
                ElementsAre("frame 2", "p update", "p lateUpdate", "p onDisable", "p onDestroy"));
}

TEST_F(Lifecycle, AComponentThatNeverWokeGetsNoOnDestroy) {
    GameObject& object = scene().createObject("object");
    object.setActive(false);
    object.addComponent<LifecycleProbe>(&trace, "p");
    scene().destroyImmediate(object);
    // The teardown calls mirror the waking ones: with no awake and no onEnable before it, the
    // destroy logs neither onDisable nor onDestroy.
    EXPECT_THAT(trace, IsEmpty());
}

class Singleton : public ComponentOf<Singleton> {
  public:
    // A static outlives the engine of each test, so the tests rely on it emptying together with
    // the component that claimed it.
    static inline engine::Instance<Singleton> instance;
    // On an active object awake() runs inside addComponent(), so the claim stands as soon as that
    // call returns.
    void awake() override { instance.claim(this); }
};

TEST_F(Lifecycle, AnInstanceEmptiesWhenItsComponentIsDestroyed) {
    GameObject& object = scene().createObject("singleton");
    Singleton& singleton = object.addComponent<Singleton>();
    ASSERT_EQ(Singleton::instance.get(), &singleton);

    scene().destroy(object);
    // The destroy is deferred, so the claim holds until the frame has ended.
    EXPECT_TRUE(Singleton::instance);
    runFrames(1);
    EXPECT_FALSE(Singleton::instance);
}

TEST_F(Lifecycle, AnInstanceCanBeClaimedAgainAfterItsComponentIsGone) {
    GameObject& first = scene().createObject("first");
    first.addComponent<Singleton>();
    scene().destroyImmediate(first);

    Singleton& second = scene().createObject("second").addComponent<Singleton>();
    // The first claim must be gone by now, or the second component could not take its place.
    EXPECT_EQ(Singleton::instance.get(), &second);
}

// [SECTION] objects of no engine

// A component used as a plain value while no engine is active, as pure rules are tested.
TEST(AnObjectOfNoEngine, HasNoIdentityAndNoEngineListsOrClaimsIt) {
    // Both components are made before the engine, so they have no context, and being declared
    // first they also outlive it.
    TemplateRenderer renderer;
    Singleton singleton;
    EXPECT_EQ(renderer.context(), nullptr);
    EXPECT_FALSE(Ref<TemplateRenderer>(renderer));

    engine::Engine engine;
    // The cast relies on a default engine using the null backend; with another backend it would be
    // undefined behaviour.
    static_cast<engine::NullRenderBackend&>(engine.renderBackend()).recordDrawLists = true;
    // Starting an engine does not adopt components that already exist: the Ref stays empty and the
    // registry lists no renderer.
    EXPECT_FALSE(Ref<TemplateRenderer>(renderer));
    EXPECT_TRUE(engine::Registry<engine::Renderer>::all().empty());
    // Called by hand, since no engine will do it. A claim by a component without an identity
    // leaves the instance empty.
    singleton.awake();
    EXPECT_FALSE(Singleton::instance);
    engine.frame(test::kFrameSeconds);
    EXPECT_EQ(engine.renderer().drawnCount(), 0u);
}

}  // namespace
