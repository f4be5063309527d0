/*
 * Waits in hammer mode for a press, finds the tile under it and asks GameManager::play to strike
 * it; the burst, the sound and the payment follow only if the action is accepted. The mode flag
 * lives in InGameGUI, where this code reads and clears it. Each way out of the mode here, whether
 * a pick, a miss, Escape or a cancel, goes through resetState().
 */
#include <engine/app/Engine.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/Resources.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/physics/Physics2D.hpp>
#include <engine/render/Camera.hpp>
#include <engine/ui/Button.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/GridTile.hpp>
#include <game/dice/DieSorting.hpp>
#include <game/merge/ShatterEffect.hpp>
#include <game/shared/SoundManager.hpp>
#include <game/tools/Hammer.hpp>
#include <game/tools/InGameGUI.hpp>
#include <game/tools/ToolDisplay.hpp>

namespace game {

void Hammer::update() {
    const InGameGUI* display = InGameGUI::instance.get();
    // The frame in which hammer mode began is skipped, so the press that started it is not also
    // taken as the pick.
    if (!display || !display->useHammer || display->allDice.empty() ||
        display->hammerModeFrame == engine::World::current().time.frameCount) {
        return;
    }
    const engine::Input& input = engine::Engine::current().input();
    if (input.keyDown(engine::Key::Escape)) {
        resetState();
        return;
    }
    if (input.pointerDown()) {
        const glm::vec2 pointer = input.pointerPosition();
        // A press on the cancel button only leaves hammer mode: whatever lies under it is no pick.
        if (display->cancelHammer &&
            engine::Button::topmostAt(pointer) == display->cancelHammer.get()) {
            resetState();
            return;
        }
        RayCast({pointer.x, pointer.y, 0.0f});
    }
}

void Hammer::cancel() {
    // Without this check, a call outside hammer mode would still run the resume and the die
    // reordering in resetState().
    if (InGameGUI::instance && InGameGUI::instance->useHammer) {
        resetState();
    }
}

void Hammer::RayCast(const glm::vec3& clickPosition) {
    if (engine::Camera* camera = engine::Camera::main()) {
        tempClickPosition = camera->screenToWorldPoint(clickPosition);
        engine::BoxCollider2D* hit =
            engine::Physics2D::overlapPoint({tempClickPosition.x, tempClickPosition.y, 0.0f});
        tempCollider2D = engine::Ref<engine::BoxCollider2D>(hit);
        GridTile* tile = hit ? hit->gameObject().getComponent<GridTile>() : nullptr;
        const engine::GameObject* effect = engine::Resources::current().load("effe");
        // A die without an effect template ends the pick before play() is called, so nothing is
        // removed or paid.
        if (tile && tile->placedDice && !effect) {
            engine::log::error("点击区域错误");
        } else if (tile && tile->placedDice) {
            GameManager& manager = *GameManager::instance;
            const rules::StepResult& result = manager.play(rules::Action::hammer(tile->position()));
            if (result.events.accepted()) {
                engine::Scene& scene = gameObject().scene();
                engine::GameObject& burst =
                    scene.instantiate(*effect, tile->transform().position());
                burst.transform().localScale = {3.0f, 3.0f, 0.0f};
                // The shards need the die's value and picture, so this must run before
                // tile->Reset() below.
                auto* shatter = burst.getComponent<ShatterEffect>();
                if (shatter && tile->placedDice && tile->placedDice->spriteImage) {
                    shatter->breakDie(tile->tileValue, tile->placedDice->spriteImage->sprite);
                }
                burst.setActive(true);
                scene.destroy(burst, 1.0);
                tile->Reset();
                playSoundEffect(2);
                InGameGUI& display = *InGameGUI::instance;
                // coinsSpent is what this pick cost, while hammerPrice in the resulting state is
                // the price from now on.
                display.spendCoins(result.events.coinsSpent, display.hammerButton);
                manager.HammerPrice = result.state.hammerPrice;
                display.RefreshCoins();
            }
        }
    }
    // Reached after a miss or a refusal too, which is what limits hammer mode to one press.
    resetState();
}

void Hammer::resetState() {
    InGameGUI& display = *InGameGUI::instance;
    if (display.UIMask) {
        display.UIMask->setActive(false);
    }
    GameManager& manager = *GameManager::instance;
    // The bomb's count is shown again only if a charge is held; at zero it is hidden.
    if (manager.skillCount < 1) {
        if (display.skillCount) {
            display.skillCount->gameObject().setActive(false);
        }
    } else {
        ToolDisplay::setSkillChildShown(true);
    }
    manager.resume(PauseReason::Hammer);
    display.useHammer = false;
    std::vector<engine::GameObject*> dice;
    // Dice are looked up by tag in the scene, not taken from the display's own list.
    gameObject().scene().findAllWithTag("Dice", dice);
    for (engine::GameObject* die : dice) {
        DieSorting::setDieSortingOrder(*die, DieSorting::kPlacedDieOrder);
    }
}

}  // namespace game
