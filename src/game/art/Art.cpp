#include <string>

#include <game/art/AdArt.hpp>
#include <game/art/Art.hpp>
#include <game/art/BoardArt.hpp>
#include <game/art/Canvas.hpp>
#include <game/art/DiceArt.hpp>
#include <game/art/IconArt.hpp>
#include <game/art/ShareArt.hpp>
#include <game/art/UiArt.hpp>

namespace game::art {

namespace {

constexpr int kDiceFacePixels = 256;
constexpr float kDiceFaceSize = 0.8f;
constexpr glm::vec2 kIconSize{96, 96};

engine::SpriteRef upload(engine::RenderBackend& backend, const Canvas& canvas, std::string name,
                         glm::vec2 size) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->texture =
        backend.createTexture(canvas.width(), canvas.height(), canvas.image().rgba.data(), true);
    sprite->size = size;
    return sprite;
}

}  // namespace

Art::Art(engine::RenderBackend& backend)
    : background(upload(backend, drawBackground(), "background", {1, 1})),
      boardFrame(upload(backend, drawBoardFrame(), "boardFrame", {1, 1})),
      boardShadow(upload(backend, drawBoardShadow(), "boardShadow", {1, 1})),
      tile(upload(backend, drawTile(), "tile", {0.9f, 0.9f})),
      rotateIndicator(upload(backend, drawRotateIndicator(), "rotateIndicator", {2.2f, 2.2f})),
      bombToken(upload(backend, drawBombToken(), "bombToken", {0.8f, 0.8f})),
      particle(upload(backend, drawParticle(), "particle", {0.6f, 0.6f})),
      ring(upload(backend, drawRing(), "ring", {0.9f, 0.9f})),
      rowHighlight(upload(backend, drawRowHighlight(), "rowHighlight", {4.5f, 0.9f})),
      spawnSpot(upload(backend, drawSpawnSpot(), "spawnSpot", {2.2f, 1.2f})),
      card(upload(backend, drawCard(), "card", {860, 980})),
      tallCard(upload(backend, drawCard(860, 1120), "tallCard", {860, 1120})),
      wideCard(upload(backend, drawCard(720, 560), "wideCard", {720, 560})),
      storeCard(upload(backend, drawCard(960, 1300), "storeCard", {960, 1300})),
      button(upload(backend, drawButton(), "button", {420, 140})),
      toolButton(upload(backend, drawButton(340, 140), "toolButton", {340, 140})),
      listButton(upload(backend, drawButton(680, 130), "listButton", {680, 130})),
      roundButton(upload(backend, drawRoundButton(), "roundButton", {150, 150})),
      topBar(upload(backend, drawTopBar(), "topBar", {1040, 170})),
      dimmer(upload(backend, drawDimmer(), "dimmer", {4, 4})),
      pauseIcon(upload(backend, drawIcon(Icon::pause), "pauseIcon", kIconSize)),
      playIcon(upload(backend, drawIcon(Icon::play), "playIcon", kIconSize)),
      restartIcon(upload(backend, drawIcon(Icon::restart), "restartIcon", kIconSize)),
      soundOnIcon(upload(backend, drawIcon(Icon::soundOn), "soundOnIcon", kIconSize)),
      soundOffIcon(upload(backend, drawIcon(Icon::soundOff), "soundOffIcon", kIconSize)),
      hammerIcon(upload(backend, drawIcon(Icon::hammer), "hammerIcon", kIconSize)),
      trashIcon(upload(backend, drawIcon(Icon::trash), "trashIcon", kIconSize)),
      storeIcon(upload(backend, drawIcon(Icon::store), "storeIcon", kIconSize)),
      homeIcon(upload(backend, drawIcon(Icon::home), "homeIcon", kIconSize)),
      shareIcon(upload(backend, drawIcon(Icon::share), "shareIcon", kIconSize)),
      gearIcon(upload(backend, drawIcon(Icon::gear), "gearIcon", kIconSize)),
      mailIcon(upload(backend, drawIcon(Icon::mail), "mailIcon", kIconSize)),
      starIcon(upload(backend, drawIcon(Icon::star), "starIcon", kIconSize)),
      moreGamesIcon(upload(backend, drawIcon(Icon::moreGames), "moreGamesIcon", kIconSize)),
      closeIcon(upload(backend, drawIcon(Icon::close), "closeIcon", kIconSize)),
      coinIcon(upload(backend, drawIcon(Icon::coin), "coinIcon", kIconSize)),
      cupIcon(upload(backend, drawIcon(Icon::cup), "cupIcon", kIconSize)),
      bombIcon(upload(backend, drawIcon(Icon::bomb), "bombIcon", kIconSize)),
      badge(upload(backend, drawBadge(), "badge", {56, 56})),
      adStrip(upload(backend, drawAdStrip(), "adStrip", {1040, 120})),
      countdownRing(upload(backend, drawCountdownRing(), "countdownRing", {300, 300})),
      tipArrow(upload(backend, drawTipArrow(), "tipArrow", kIconSize)),
      toastCapLeft(upload(backend, drawToastCap(true), "toastCapLeft", {60, 120})),
      toastCapRight(upload(backend, drawToastCap(false), "toastCapRight", {60, 120})),
      soundEffects(soundEffectsOnDemand()) {
    for (int value = 1; value <= kDiceFaceCount; ++value) {
        diceFaces[static_cast<std::size_t>(value - 1)] =
            upload(backend, drawDiceFace(value, kDiceFacePixels), "dice" + std::to_string(value),
                   {kDiceFaceSize, kDiceFaceSize});
    }
}

}  // namespace game::art
