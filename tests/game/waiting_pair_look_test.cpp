// The waiting pair as it is drawn: turned upright it stands inside its tray, drawn smaller, while
// its dice stay where a drop reads them; lifted or dropped it is drawn at full size; and the
// turning ring keeps clear of the board and of the store button, at several window shapes.
#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include <engine/app/Engine.hpp>
#include <engine/core/Scene.hpp>
#include <engine/input/Input.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <engine/ui/UIRect.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/compound/WaitingPairLook.hpp>
#include <game/tools/InGameGUI.hpp>

#include "GameTestSupport.hpp"

namespace {

using gametest::boardHolds;

// A box in the world: its lower-left and upper-right corners.
struct Box {
    glm::vec2 min, max;
    bool contains(const Box& inner) const {
        return inner.min.x >= min.x && inner.min.y >= min.y && inner.max.x <= max.x &&
               inner.max.y <= max.y;
    }
};

// Where a sprite renderer's picture is drawn in the world (its object turned by no angle).
Box drawnBox(const engine::SpriteRenderer& renderer) {
    const glm::vec3 centre = renderer.transform().position();
    const glm::vec2 half =
        0.5f * renderer.sprite->size * glm::vec2(renderer.transform().lossyScale());
    return {glm::vec2(centre) - half, glm::vec2(centre) + half};
}

const engine::SpriteRenderer& spriteOf(const char* name) {
    const engine::GameObject* object = engine::World::current().scenes.active().find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->getComponent<engine::SpriteRenderer>();
}

struct Size {
    int width, height;
};
// A phone's shapes and the reference.
constexpr Size kSizes[] = {{540, 960}, {1080, 1920}, {1170, 2532}, {720, 1280}};

class WaitingPair : public gametest::DriverTest {
  protected:
    void SetUp() override {
        DriverTest::SetUp();
        driver.setNext({1, 2});
        driver.runUntilIdle();
    }
    game::DiceCompound& compound() { return *game::DiceCompound::instance; }
    const game::WaitingPairLook& look() {
        return *compound().gameObject().getComponent<game::WaitingPairLook>();
    }
    const engine::SpriteRenderer& face(std::size_t die) {
        return *compound().dices[die]->spriteImage;
    }
    void resize(Size size) {
        driver.engine().setScreenSize(size.width, size.height);
        driver.runSeconds(0.2);
    }
    void turn() {
        driver.tap();
        driver.runSeconds(0.5);
    }
    // Both faces drawn as they are: at their own size, on their dice.
    testing::AssertionResult facesAsTheyAre(const std::vector<engine::Ref<game::Dice>>& dice) {
        for (const engine::Ref<game::Dice>& die : dice) {
            const engine::Transform& at = die->spriteImage->transform();
            if (at.localScale != glm::vec3(1.0f) || at.localPosition.x != 0.0f ||
                at.localPosition.y != 0.0f) {
                return testing::AssertionFailure() << "a face is drawn smaller or beside its die";
            }
        }
        return testing::AssertionSuccess();
    }
};

}  // namespace

TEST_F(WaitingPair, turned_upright_it_is_drawn_inside_its_tray_while_its_dice_stay_a_tile_apart) {
    for (const Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        resize(size);
        const Box tray = drawnBox(spriteOf("SpawnSpot"));
        ASSERT_TRUE(facesAsTheyAre(compound().dices));
        EXPECT_TRUE(tray.contains(drawnBox(face(0))) && tray.contains(drawnBox(face(1))))
            << "the level pair";

        turn();
        EXPECT_FLOAT_EQ(look().drawnScale(), look().uprightScale);
        // Inside, and clear of its rim by a little.
        const Box inner{tray.min + 0.05f, tray.max - 0.05f};
        EXPECT_TRUE(inner.contains(drawnBox(face(0))));
        EXPECT_TRUE(inner.contains(drawnBox(face(1))));
        // The drop reads the dice, which stand one tile spacing apart, the second above.
        const glm::vec3 between = compound().dices[1]->transform().position() -
                                  compound().dices[0]->transform().position();
        EXPECT_NEAR(between.x, 0.0f, 1e-4f);
        EXPECT_NEAR(between.y, 0.9f, 1e-4f);

        for (int i = 0; i < 3; ++i) {
            turn();
        }
        EXPECT_TRUE(facesAsTheyAre(compound().dices)) << "level again after a full turn";
    }
}

TEST_F(WaitingPair, lifted_it_is_drawn_at_full_size_and_lands_where_an_upright_pair_lands) {
    turn();
    driver.holdDrop(2, 2);
    driver.runSeconds(0.3);
    EXPECT_EQ(look().drawnScale(), 1.0f);
    EXPECT_TRUE(facesAsTheyAre(compound().dices));
    const std::vector<engine::Ref<game::Dice>> dropped = compound().dices;
    driver.release();
    driver.runUntilIdle();
    EXPECT_TRUE(boardHolds({".....", "..2..", "..1..", ".....", "....."}));
    EXPECT_TRUE(facesAsTheyAre(dropped));
}

TEST_F(WaitingPair, dropped_by_the_keyboard_while_upright_its_dice_land_drawn_as_they_are) {
    turn();
    ASSERT_EQ(look().drawnScale(), look().uprightScale);
    const std::vector<engine::Ref<game::Dice>> dropped = compound().dices;
    // The cursor shows on the centre tile, where the first die goes.
    driver.key(engine::Key::Right);
    driver.key(engine::Key::Left);
    driver.key(engine::Key::Enter);
    driver.runUntilIdle();
    EXPECT_TRUE(boardHolds({".....", "..2..", "..1..", ".....", "....."}));
    EXPECT_TRUE(facesAsTheyAre(dropped));
}

TEST_F(WaitingPair, the_turning_ring_keeps_clear_of_the_board_and_of_the_store_button) {
    for (const Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        resize(size);
        const engine::Camera& camera = *engine::Camera::main();
        const engine::SpriteRenderer& ring = spriteOf("RotateIndicator");
        // The ring's picture, however it turns, lies within the circle through its corners'
        // midpoints: half its side.
        const float radius = 0.5f * ring.sprite->size.x * ring.transform().lossyScale().x;
        const glm::vec3 centre = ring.transform().position();
        const Box board = drawnBox(spriteOf("BoardFrame"));
        EXPECT_GT(board.min.y - (centre.y + radius), 0.0f) << "the ring reaches the board";

        const auto& store = game::InGameGUI::instance->storeButton->gameObject();
        const auto& rect = *store.getComponent<engine::UIRect>();
        const float storeTop = store.transform().transformPoint({0.0f, rect.localMax().y, 0.0f}).y;
        const float ringBottom = camera.worldToScreenPoint(centre - glm::vec3(0, radius, 0)).y;
        EXPECT_GT(ringBottom - storeTop, 0.0f) << "the ring reaches the store button";
    }
}
