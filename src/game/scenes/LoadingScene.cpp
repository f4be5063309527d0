#include <engine/app/Engine.hpp>
#include <engine/core/Scene.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <engine/ui/UIImage.hpp>
#include <game/scenes/LoadingScene.hpp>
#include <game/scenes/StartupLook.hpp>
#include <game/screens/LoadingSceneManager.hpp>
#include <game/shared/LanguageHelper.hpp>

namespace game {

void buildLoadingScene(engine::Scene& scene, const art::Art& art) {
    // The game controller loads the language table; this scene comes before it, and reads the
    // same language (the one the program was told, else the locale's).
    LanguageHelper::SetLanguage(engine::Engine::current().deviceLanguage());

    StartupLook::addCameraAndBackground(scene, art);
    engine::GameObject& canvas = StartupLook::addCanvas(scene, "Canvas");
    StartupLook::addLogo(scene, canvas.transform(), art, 10);
    engine::UIImage& bar = StartupLook::addProgressBar(scene, canvas.transform(), art, 10,
                                                       StartupLook::kLoadingScreenReach);
    StartupLook::addLoadingLine(canvas.transform(), 10);

    engine::GameObject& manager = scene.createObject("LoadingSceneManager");
    manager.addComponent<LoadingSceneManager>().LoadingProgressBar =
        engine::Ref<engine::CanvasGroup>(bar.gameObject().addComponent<engine::CanvasGroup>());
}

}  // namespace game
