/*
 * Fills the game-over panel. At its start it picks a portrait cut of the held screenshot, uploads
 * the whole picture as a texture and shows only the cut through the sprite's texture coordinates.
 * Each frame then copies the score handler's current values into the texts and the level ring, so
 * the panel keeps no figures of its own. Restarting goes through the game manager, after which the
 * screen manager brings back the in-game display.
 */
#include <string>

#include <engine/render/RenderSystem.hpp>
#include <engine/render/Sprite.hpp>
#include <game/board/GameManager.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/GameOverGUI.hpp>
#include <game/services/ScreenshotHandler.hpp>
#include <game/shared/NumberText.hpp>
#include <game/shared/SoundManager.hpp>

namespace game {

namespace {

// A sprite of the cut of a picture, owning the texture made for it: the texture goes when the
// last holder of the sprite lets it go (one kept past its engine frees nothing: the backend and
// its textures are gone already).
engine::SpriteRef cutSprite(const engine::Image& picture, const ScreenshotCut& cut) {
    engine::RenderBackend& backend = engine::RenderSystem::current().backend();
    const engine::TextureId texture =
        backend.createTexture(picture.width, picture.height, picture.rgba.data(), true);
    auto sprite = std::shared_ptr<engine::Sprite>(new engine::Sprite, [](engine::Sprite* gone) {
        if (engine::RenderSystem::exists()) {
            engine::RenderSystem::current().backend().destroyTexture(gone->texture);
        }
        delete gone;
    });
    sprite->name = "screenshot";
    sprite->texture = texture;
    // For a 1080 × 2400 picture with a 1080 × 1920 cut at (0, 0), v runs from 1 - 1920/2400 = 0.2
    // to 1, the lower four fifths of the picture.
    const auto w = static_cast<float>(picture.width);
    const auto h = static_cast<float>(picture.height);
    // The picture's rows run from the top, the cut's y from the bottom.
    sprite->uv = {static_cast<float>(cut.x) / w, 1.0f - static_cast<float>(cut.y + cut.height) / h,
                  static_cast<float>(cut.x + cut.width) / w, 1.0f - static_cast<float>(cut.y) / h};
    sprite->size = {static_cast<float>(GameOverGUI::kScreenshotWidth),
                    static_cast<float>(GameOverGUI::kScreenshotHeight)};
    sprite->pivot = {0.5f, 0.5f};
    return sprite;
}

}  // namespace

std::optional<ScreenshotCut> GameOverGUI::screenshotRect(int width, int height) {
    if (width >= kScreenshotWidth && height >= kScreenshotHeight) {
        return ScreenshotCut{0, 0, kScreenshotWidth, kScreenshotHeight};
    }
    ScreenshotCut cut;
    // Cross-multiplying compares the shapes without rounding. 1080 × 1800 is too wide, as 1080 *
    // 1920 exceeds 1800 * 1080: the height stays, the width becomes 1800 * 1080 / 1920 = 1012,
    // rounded down, and x is (1080 - 1012) / 2 = 34.
    if (width * kScreenshotHeight <= height * kScreenshotWidth) {
        cut.width = width;
        cut.height = width * kScreenshotHeight / kScreenshotWidth;
    } else {
        cut.height = height;
        cut.width = height * kScreenshotWidth / kScreenshotHeight;
    }
    // The integer division can round a side down to 0: a 1 × 1 picture keeps height 1 but gets
    // width 1080 / 1920 = 0.
    if (cut.width <= 0 || cut.height <= 0) {
        return std::nullopt;
    }
    cut.x = (width - cut.width) / 2;
    cut.y = (height - cut.height) / 2;
    return cut;
}

void GameOverGUI::start() {
    const ScreenshotHandler* grabber = ScreenshotHandler::instance.get();
    if (!grabber || !grabber->screenshot || !screenshotImage) {
        return;
    }
    const engine::Image* screenshot = grabber->screenshot.get();
    auto* image = screenshotImage->getComponent<engine::UIImage>();
    const std::optional<ScreenshotCut> cut = screenshotRect(screenshot->width, screenshot->height);
    // The texture is made only when an image is there to hold its sprite, whose lifetime the
    // texture shares.
    if (image && cut) {
        image->sprite = cutSprite(*screenshot, *cut);
    }
}

void GameOverGUI::update() {
    const ScoreHandler* handler = ScoreHandler::instance.get();
    if (!handler) {
        return;
    }
    setNumber(coinsText, handler->specialPoints);
    // Level and ring both derive from the lifetime score, not from the ended game's, so they
    // agree.
    setNumber(levelText, LevelHandler::GetLevelByExp(handler->lifetimeScore));
    setNumber(mergedText, handler->secondaryScore);
    setNumber(scoreText, handler->score);
    if (levelCircleFilled) {
        levelCircleFilled->fillAmount = LevelHandler::fillValueByExp(handler->lifetimeScore);
    }
}

void GameOverGUI::Activate() {
    gameObject().setActive(true);
}

void GameOverGUI::Deactivate() {
    gameObject().setActive(false);
}

void GameOverGUI::OnRestartButtonClick() {
    if (GameManager::instance) {
        GameManager::instance->RestartGame(1);
    }
    Deactivate();
    if (GUIManager::instance) {
        GUIManager::instance->ShowInGameGUI();
    }
}

void GameOverGUI::OnHomeButtonClick() {
    Deactivate();
    playSoundEffect(0);
}

}  // namespace game
