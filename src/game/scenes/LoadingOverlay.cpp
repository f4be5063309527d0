#include <engine/core/Scene.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <engine/ui/UIImage.hpp>
#include <engine/ui/UIRect.hpp>
#include <game/art/Art.hpp>
#include <game/scenes/LoadingOverlay.hpp>
#include <game/scenes/StartupLook.hpp>
#include <game/scenes/UiParts.hpp>
#include <game/screens/LoadingManager.hpp>

namespace game {

namespace {

// Over everything the game scene draws on the screen (its popups stop below 30).
constexpr int kOverlayOrder = 100;
constexpr int kCoverOrder = 120;

}  // namespace

void buildLoadingOverlay(engine::Scene& scene, const art::Art& art) {
    engine::GameObject& root = StartupLook::addCanvas(scene, "LoadingOverlay");
    auto& manager = root.addComponent<LoadingManager>();

    // The overlay, hidden until the manager shows it: the background, which also takes presses so
    // that they reach no button of the game under it, the logo and the bar.
    engine::GameObject& overlay = ui::element(scene, "Obj", root.transform(), {0, 0});
    auto& group = overlay.addComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;
    engine::UIImage& background =
        StartupLook::addScreenCover(scene, overlay.transform(), art, "Background", kOverlayOrder);
    background.gameObject().addComponent<engine::UIRect>().size = art.background->size;
    background.gameObject().addComponent<engine::Button>().pressedScale = 1.0f;
    StartupLook::addLogo(scene, overlay.transform(), art, kOverlayOrder + 1);
    // The bar goes on from where the loading screen's bar stopped, which is always full.
    engine::UIImage& bar =
        StartupLook::addProgressBar(scene, overlay.transform(), art, kOverlayOrder + 1);
    bar.fillAmount = StartupLook::kLoadingScreenReach;
    StartupLook::addLoadingLine(overlay.transform(), kOverlayOrder + 1);
    overlay.setActive(false);

    // The cover, opaque until the manager clears it.
    engine::UIImage& cover =
        StartupLook::addScreenCover(scene, root.transform(), art, "Fade", kCoverOrder);

    manager.Obj = engine::Ref<engine::CanvasGroup>(group);
    manager.Fade = engine::Ref<engine::UIImage>(cover);
    manager.Fill = engine::Ref<engine::UIImage>(bar);
}

}  // namespace game
