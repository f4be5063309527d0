// Scenes: loading by name and by build position, loading in the background with held activation,
// objects that survive loads, and lookups among active objects.

#include <memory>
#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <engine/core/SceneManager.hpp>

#include "support/EngineFixture.hpp"

namespace {

using engine::ComponentOf;
using engine::GameObject;
using engine::Ref;
using engine::Scene;
using test::LifecycleProbe;
using test::Trace;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Keeps its own object across scene loads as soon as it wakes.
class Keeper : public ComponentOf<Keeper> {
  public:
    // Runs while the scene is still being built, so the object leaves that scene in the middle of
    // its load.
    void awake() override { engine::World::current().scenes.dontDestroyOnLoad(gameObject()); }
};

class Loading : public test::EngineFixture {
  protected:
    void SetUp() override {
        // The order of registration sets the build positions: Logo 0, Menu 1, Game 2. The tests
        // load and compare by these numbers.
        for (const char* name : {"Logo", "Menu", "Game"}) {
            // name is captured by value, because the function runs at a later load, when the loop
            // variable is gone. The pointer stays valid since it refers to a string literal.
            world().scenes.registerScene(name, [this, name](Scene& scene) {
                scene.createObject(std::string(name) + " object")
                    .addComponent<LifecycleProbe>(&trace, name);
            });
        }
    }
    engine::SceneManager& scenes() { return world().scenes; }
};

TEST_F(Loading, ASceneByNameOrBuildPositionOutsideAFrameReplacesTheActiveOneAtOnce) {
    ASSERT_TRUE(scenes().loadScene("Menu"));
    EXPECT_EQ(scene().name(), "Menu");
    EXPECT_EQ(scene().buildIndex(), 1);
    EXPECT_NE(scene().find("Menu object"), nullptr);

    ASSERT_TRUE(scenes().loadScene(2));
    EXPECT_EQ(scene().name(), "Game");
    EXPECT_EQ(scene().buildIndex(), 2);
    // Searches through the manager, not just the active scene, so the old object is gone
    // everywhere.
    EXPECT_EQ(scenes().find("Menu object"), nullptr);
    // The old scene is taken down completely before the first object of the new one wakes. No
    // "start" appears, as no frame has run.
    EXPECT_THAT(trace, ElementsAre("Menu awake", "Menu onEnable", "Menu onDisable",
                                   "Menu onDestroy", "Game awake", "Game onEnable"));
}

TEST_F(Loading, AnUnknownSceneIsRefusedAndKeepsTheActiveOne) {
    ASSERT_TRUE(scenes().loadScene("Logo"));
    EXPECT_FALSE(scenes().loadScene("Nowhere"));
    // Three scenes are registered, so 3 is the first position past the end; -1 tests the other
    // side.
    EXPECT_FALSE(scenes().loadScene(3));
    EXPECT_FALSE(scenes().loadScene(-1));
    // An unknown name still yields a load object, already done, so a caller that polls it does not
    // wait for ever.
    EXPECT_TRUE(scenes().loadSceneAsync("Nowhere")->isDone());
    runFrames(2);
    EXPECT_EQ(scene().name(), "Logo");
}

// Asks for a scene change in its first update.
class SceneChanger : public ComponentOf<SceneChanger> {
  public:
    // The active scene must not change inside this call, since the component whose update is
    // running belongs to it.
    void update() override { engine::World::current().scenes.loadScene("Game"); }
};

TEST_F(Loading, DuringAFrameTakesEffectAtItsEnd) {
    ASSERT_TRUE(scenes().loadScene("Menu"));
    // Held as a Ref because the object is destroyed by the frame below and the test asks about it
    // afterwards.
    Ref<GameObject> menuObject = scene().find("Menu object");
    menuObject->addComponent<SceneChanger>();
    trace.clear();

    runFrames(1, &trace);

    EXPECT_FALSE(menuObject);
    EXPECT_EQ(scene().name(), "Game");
    // The old scene finishes its whole frame, lateUpdate included, before its objects go and the
    // new ones wake.
    EXPECT_THAT(trace,
                ElementsAre("frame 1", "Menu start", "Menu update", "Menu lateUpdate",
                            "Menu onDisable", "Menu onDestroy", "Game awake", "Game onEnable"));
}

TEST_F(Loading, InTheBackgroundWaitsAtNinetyPercentWhileActivationIsHeld) {
    ASSERT_TRUE(scenes().loadScene("Logo"));
    trace.clear();
    std::shared_ptr<engine::SceneLoad> load = scenes().loadSceneAsync("Game");
    // Set before the first frame runs, so the load has no chance to activate the scene earlier.
    load->allowSceneActivation = false;
    EXPECT_EQ(load->progress(), 0.0f);

    runFrames(10);
    // Ten frames do not take it past 0.9; the remaining tenth stands for the activation that is
    // being held.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(scene().name(), "Logo");
    // Not even an awake of the new scene may appear while it is held.
    EXPECT_THAT(trace, Not(Contains(StartsWith("Game"))));

    trace.clear();
    load->allowSceneActivation = true;
    runFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(scene().name(), "Game");
    // The old scene still gets its update in the frame that activates the new one, and the change
    // follows at its end.
    EXPECT_THAT(trace, ElementsAre("Logo update", "Logo lateUpdate", "Logo onDisable",
                                   "Logo onDestroy", "Game awake", "Game onEnable"));
}

TEST_F(Loading, KeepsObjectsMarkedToSurviveAndTheyKeepRunning) {
    ASSERT_TRUE(scenes().loadScene("Logo"));
    GameObject& kept = scene().createObject("kept");
    GameObject& keptChild = scene().createObject("kept child", &kept.transform());
    keptChild.addComponent<LifecycleProbe>(&trace, "kept");
    // Only the root is marked. The child has to move with it, which the checks on keptChild show.
    scenes().dontDestroyOnLoad(kept);
    Ref<GameObject> keptRef = kept, childRef = keptChild;

    ASSERT_TRUE(scenes().loadScene("Menu"));
    trace.clear();
    runFrames(1);

    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(&kept.scene(), &scenes().persistent());
    EXPECT_EQ(&keptChild.scene(), &scenes().persistent());
    EXPECT_EQ(scenes().find("kept child"), &keptChild);
    // The object is found through the manager but no longer through the active scene.
    EXPECT_EQ(scene().find("kept child"), nullptr);
    // Each phase covers both scenes before the next begins, with the persistent objects first:
    // both starts, then both updates, then both late updates.
    EXPECT_THAT(trace, ElementsAre("kept start", "Menu start", "kept update", "Menu update",
                                   "kept lateUpdate", "Menu lateUpdate"));
}

TEST_F(Loading, AComponentMayKeepItsObjectWhileItsSceneWakes) {
    world().scenes.registerScene("Kept", [this](Scene& scene) {
        // This object leaves the scene during its own awake, while the same function goes on to
        // create the next object.
        scene.createObject("keeper").addComponent<Keeper>();
        scene.createObject("after").addComponent<LifecycleProbe>(&trace, "after");
    });
    ASSERT_TRUE(scenes().loadScene("Kept"));
    // The object created after the move must still wake and be enabled in the usual way.
    EXPECT_THAT(trace, ElementsAre("after awake", "after onEnable"));

    ASSERT_TRUE(scenes().loadScene("Menu"));
    EXPECT_NE(scenes().find("keeper"), nullptr);
}

// Keeps its own object across scene loads from its first update.
class UpdateKeeper : public ComponentOf<UpdateKeeper> {
  public:
    // Runs in each update, so in the second frame it marks an object that has already been moved.
    void update() override { engine::World::current().scenes.dontDestroyOnLoad(gameObject()); }
};

TEST_F(Loading, AComponentMayKeepItsObjectFromItsUpdateWithoutDisturbingTheOthers) {
    // Created first, so its move takes place before a and b have had their update in the same
    // frame.
    scene().createObject("keeper").addComponent<UpdateKeeper>();
    scene().createObject("a").addComponent<LifecycleProbe>(&trace, "a");
    scene().createObject("b").addComponent<LifecycleProbe>(&trace, "b");
    trace.clear();

    runFrames(2, &trace);

    EXPECT_EQ(&scenes().find("keeper")->scene(), &scenes().persistent());
    // Removing an entry from a list being walked could skip a or update b twice. Each must appear
    // once per phase in both frames.
    EXPECT_THAT(trace, ElementsAre("frame 1", "a start", "b start", "a update", "b update",
                                   "a lateUpdate", "b lateUpdate", "frame 2", "a update",
                                   "b update", "a lateUpdate", "b lateUpdate"));
}

// [SECTION] lookups

using Lookups = test::EngineFixture;

struct HideCase {
    const char* name;
    // A plain function pointer is enough, since none of the lambdas captures anything.
    void (*hide)(Scene&, GameObject& object, GameObject& parent);
};

void PrintTo(const HideCase& c, std::ostream* out) {
    *out << c.name;
}

class LookupHide : public test::EngineFixture, public testing::WithParamInterface<HideCase> {};

TEST_P(LookupHide, FindsActiveObjectsOnly) {
    GameObject& parent = scene().createObject("parent");
    GameObject& object = scene().createObject("Skill", &parent.transform());
    object.tag = "Dice";
    LifecycleProbe& probe = object.addComponent<LifecycleProbe>(&trace, "p");
    // Each lookup must work beforehand, or finding nothing afterwards would prove nothing.
    ASSERT_EQ(scene().find("Skill"), &object);
    ASSERT_EQ(scene().findWithTag("Dice"), &object);
    ASSERT_EQ(scene().findObjectOfType<LifecycleProbe>(), &probe);

    // The object may be destroyed by this call, so from here on the test uses lookups and not the
    // references.
    GetParam().hide(scene(), object, parent);

    EXPECT_EQ(scene().find("Skill"), nullptr);
    EXPECT_EQ(scene().findWithTag("Dice"), nullptr);
    EXPECT_EQ(scene().findObjectOfType<LifecycleProbe>(), nullptr);
    std::vector<GameObject*> tagged;
    scene().findAllWithTag("Dice", tagged);
    EXPECT_THAT(tagged, IsEmpty());
    EXPECT_EQ(world().scenes.find("Skill"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EachWayToHide, LookupHide,
    testing::Values(HideCase{"WhenTheObjectIsInactive",
                             [](Scene&, GameObject& o, GameObject&) { o.setActive(false); }},
                    HideCase{"WhenItsParentIsInactive",
                             [](Scene&, GameObject&, GameObject& p) { p.setActive(false); }},
                    HideCase{"WhenItWasDestroyedAtOnce",
                             [](Scene& s, GameObject& o, GameObject&) { s.destroyImmediate(o); }}),
    [](const testing::TestParamInfo<HideCase>& info) { return info.param.name; });

TEST_F(Lookups, FindAnObjectAgainOnceItIsReactivated) {
    GameObject& object = scene().createObject("Skill");
    object.setActive(false);
    GameObject& other = scene().createObject("Skill");
    // The first object shares the name but is inactive, so the search must pass over it and go on
    // to the second.
    EXPECT_EQ(scene().find("Skill"), &other);
    other.setActive(false);
    object.setActive(true);
    // Now the roles are swapped: the first is active again and the second is hidden.
    EXPECT_EQ(scene().find("Skill"), &object);
}

TEST_F(Lookups, CountOnlyTheObjectsNotYetDestroyedWhereverTheyMove) {
    GameObject& parent = scene().createObject("parent");
    scene().createObject("child", &parent.transform());
    scene().instantiate(parent);
    // The copy includes the child, so two objects become four.
    EXPECT_EQ(scene().objectCount(), 4u);

    scene().destroyImmediate(parent);
    // The original and its child stop counting at once, which leaves the copy and its child.
    EXPECT_EQ(scene().objectCount(), 2u) << "before the frame reclaims them";
    GameObject& kept = scene().createObject("kept");
    world().scenes.dontDestroyOnLoad(kept);
    // kept raised the count to 3 and its move lowers it to 2 again, while the persistent scene
    // gains one.
    EXPECT_EQ(scene().objectCount(), 2u);
    EXPECT_EQ(world().scenes.persistent().objectCount(), 1u);

    // The original is destroyed, so this finds the copy, which has kept the name.
    scene().destroy(*scene().find("parent"));
    runFrames(1);
    EXPECT_EQ(scene().objectCount(), 0u);
    world().scenes.persistent().destroyImmediate(kept);
    EXPECT_EQ(world().scenes.persistent().objectCount(), 0u);
}

}  // namespace
