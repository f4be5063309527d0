// The social hooks: the per-engine parameter table, the friends list's photo frames and badges,
// and routines run on a temporary object.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Scene.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <engine/ui/UIImage.hpp>
#include <game/services/InitScript.hpp>
#include <game/services/Integrations.hpp>
#include <game/services/RankManager.hpp>
#include <game/services/TemporaryRoutine.hpp>

#include "game/GameSceneFixture.hpp"
#include "support/EngineFixture.hpp"

namespace {

using game::Integrations;

// Checks three hooks one at a time: the parameter table that Integrations keeps for the running
// engine, the photo frames and badges that an InitScript handles in the scene, and a routine given
// to a temporary object. The table and the script are reached through static instances, so a test
// needs its engine alive before it asks for them. The routine tests read a trace of words to see
// how far the routine got.
class SocialHooksTest : public test::EngineFixture {};

TEST_F(SocialHooksTest, a_global_param_answers_its_default_until_set_and_the_latest_value_after) {
    Integrations& integrations = Integrations::Instance();
    EXPECT_EQ(&integrations, &Integrations::Instance());
    integrations.Init();
    EXPECT_EQ(integrations.GetGlobalParam("appId", "none"), "none");
    integrations.SetGlobalParam("appId", "first");
    integrations.SetGlobalParam("appId", "second");
    EXPECT_EQ(Integrations::Instance().GetGlobalParam("appId", "none"), "second");
    Integrations::Instance().SetGlobalParam("empty", "");
    EXPECT_EQ(Integrations::Instance().GetGlobalParam("empty", "none"), "");
}

TEST(Integrations, each_engine_starts_with_an_empty_table) {
    {
        // The inner scope ends the first engine before the second is made, so Instance(), which
        // takes no engine, can only mean the one alive. The value set for the first must not be
        // found in the second.
        engine::Engine first;
        Integrations::Instance().SetGlobalParam("appId", "first");
    }
    engine::Engine second;
    EXPECT_EQ(Integrations::Instance().GetGlobalParam("appId", "none"), "none");
}

// A photo frame template with three places, each holding a "Badge" picture, made in the scene.
class InitScriptTest : public test::EngineFixture {
  protected:
    engine::GameObject& list = scene().createObject("List");
    engine::GameObject& frame = scene().createObject("PhotoFrame");
    game::InitScript& script = scene().createObject("Init").addComponent<game::InitScript>();
    // Three separate objects with equal contents: the tests compare the pointers, so a badge in
    // the wrong place shows.
    std::vector<engine::SpriteRef> badges{std::make_shared<engine::Sprite>(),
                                          std::make_shared<engine::Sprite>(),
                                          std::make_shared<engine::Sprite>()};

    // A row of `places` children; those listed in `withBadge` hold a Badge picture.
    engine::GameObject& row(int places, std::vector<bool> withBadge) {
        engine::GameObject& owner = scene().createObject("Row");
        for (int i = 0; i < places; ++i) {
            engine::GameObject& place = scene().createObject("Place", &owner.transform());
            if (withBadge[static_cast<std::size_t>(i)]) {
                scene().createObject("Badge", &place.transform()).addComponent<engine::UIImage>();
            }
        }
        return owner;
    }
    static engine::SpriteRef badgeOf(engine::GameObject& owner, std::size_t place) {
        engine::Transform* badge = owner.transform().children()[place]->find("Badge");
        // The picture was added as a UIImage and is looked up here as a SpriteRenderer, which has
        // to find it. The place must exist and hold a Badge, so place 1 of the row with gaps is
        // not asked for.
        return badge->gameObject().getComponent<engine::SpriteRenderer>()->sprite;
    }
};

TEST_F(InitScriptTest, the_instance_is_the_scene_s_init_script) {
    // No frame has run, so adding the component is enough to set the instance.
    EXPECT_EQ(game::InitScript::Instance.get(), &script);
}

TEST_F(GameSceneTest, the_game_scene_has_the_init_script_beside_the_leaderboard_hook) {
    ASSERT_TRUE(game::InitScript::Instance);
    ASSERT_TRUE(game::RankManager::instance);
    EXPECT_EQ(&game::InitScript::Instance->gameObject(),
              &game::RankManager::instance->gameObject());
}

TEST_F(InitScriptTest, a_photo_frame_is_a_copy_of_the_template_under_the_parent_at_scale_one) {
    // An uneven scale, so that a copy that kept the template's would be noticed.
    frame.transform().localScale = {3.0f, 2.0f, 1.0f};
    script.photoFrame = frame;
    script.parent = list;
    const engine::Ref<engine::GameObject> copy = script.AddPhotoFrame();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), &frame);
    EXPECT_EQ(copy->name, "PhotoFrame");
    EXPECT_EQ(copy->transform().parent(), &list.transform());
    EXPECT_EQ(copy->transform().localScale, glm::vec3(1.0f));
    EXPECT_EQ(list.transform().children().size(), 1u);
}

TEST_F(InitScriptTest, a_photo_frame_without_its_template_or_parent_is_not_made) {
    EXPECT_FALSE(script.AddPhotoFrame());
    script.photoFrame = frame;
    EXPECT_FALSE(script.AddPhotoFrame());
    script.parent = list;
    // The reference is set but its object is gone, which has to count as no parent. The objects
    // are counted after this, to show that no copy is left behind in the scene.
    scene().destroyImmediate(list);
    const std::size_t objects = scene().objectCount();
    EXPECT_FALSE(script.AddPhotoFrame());
    EXPECT_EQ(scene().objectCount(), objects);
}

TEST_F(InitScriptTest, the_first_three_places_get_their_badges) {
    script.sprite = badges;
    engine::GameObject& four = row(4, {true, true, true, true});
    script.DrawBadge(&four);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(badgeOf(four, i), badges[i]) << "place " << i;
    }
    EXPECT_EQ(badgeOf(four, 3), nullptr);
}

TEST_F(InitScriptTest, a_missing_place_badge_or_entry_is_skipped) {
    // Places and entries are paired by number: place 1 has no Badge, but its entry is not passed
    // on, and place 2, with no entry 2, stays without a sprite.
    script.sprite = {badges[0], badges[1]};
    engine::GameObject& gaps = row(3, {true, false, true});
    script.DrawBadge(&gaps);
    EXPECT_EQ(badgeOf(gaps, 0), badges[0]);
    EXPECT_EQ(badgeOf(gaps, 2), nullptr) << "no third entry";

    engine::GameObject& one = row(1, {true});
    script.DrawBadge(&one);
    EXPECT_EQ(badgeOf(one, 0), badges[0]);
    script.DrawBadge(nullptr);
}

// A routine that waits a frame, reports, and waits for ever when told to.
engine::Routine report(test::Trace* trace, bool forever) {
    trace->push_back("started");
    co_await engine::nextFrame();
    trace->push_back("resumed");
    // With `forever` the routine does not end by itself, so the object stays until a test destroys
    // it.
    while (forever) {
        co_await engine::nextFrame();
    }
}

TEST_F(SocialHooksTest, a_temporary_object_runs_its_routine_across_a_scene_change_then_goes) {
    world().scenes.registerScene("Other", [](engine::Scene&) {});
    const auto object = game::runOnTemporaryObject("Temporary", report(&trace, false));
    ASSERT_TRUE(object);
    EXPECT_EQ(trace, test::Trace{"started"});
    // Being in the persistent scene is what lets the object outlive the loadScene below, in the
    // middle of its routine.
    EXPECT_EQ(&object->scene(), &world().scenes.persistent());
    world().scenes.loadScene("Other");
    runFrames(1);
    EXPECT_EQ(trace, (test::Trace{"started", "resumed"}));
    EXPECT_FALSE(object) << "destroyed at the end of the frame its routine ended in";
}

TEST_F(SocialHooksTest, destroying_the_temporary_object_stops_its_routine) {
    const auto object = game::runOnTemporaryObject("Temporary", report(&trace, true));
    object->scene().destroyImmediate(*object);
    // A live routine would add "resumed" in the first of these frames.
    runFrames(3);
    EXPECT_EQ(trace, test::Trace{"started"});
}

}  // namespace
