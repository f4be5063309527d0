/*
 * Builds the splash from the shared start-up pieces and gives the manager a reference to the
 * logo's canvas group.
 */
#include <engine/core/Scene.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <game/scenes/SplashScene.hpp>
#include <game/scenes/StartupLook.hpp>
#include <game/screens/SplashManager.hpp>

namespace game {

void buildSplashScene(engine::Scene& scene, const art::Art& art, bool logoShown) {
    StartupLook::addCameraAndBackground(scene, art);
    engine::GameObject& canvas = StartupLook::addCanvas(scene, "Canvas");
    engine::GameObject& logo = StartupLook::addLogo(scene, canvas.transform(), art, 10);
    // Transparent from the start: the manager fades it in from its first frame.
    auto& group = logo.addComponent<engine::CanvasGroup>();
    // The group sits on the logo's parent object, so one alpha covers the dice and the name
    // together.
    group.alpha = 0.0f;

    engine::GameObject& manager = scene.createObject("SplashManager");
    auto& splash = manager.addComponent<SplashManager>();
    splash.CanvasGroup = engine::Ref<engine::CanvasGroup>(group);
    // The alpha starts at 0 either way; this flag tells the manager which case it has.
    splash.LogoShown = logoShown;
}

}  // namespace game
