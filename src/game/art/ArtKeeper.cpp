/*
 * Hands the art the current surface size in each late update, and from the second update with art
 * set paints one leftover picture at a time until paintNext() returns false.
 */
#include <engine/app/Engine.hpp>
#include <engine/render/RenderSystem.hpp>
#include <game/art/Art.hpp>
#include <game/art/ArtKeeper.hpp>

namespace game::art {

void ArtKeeper::update() {
    if (!art || restPainted_) {
        return;
    }
    if (firstFrameSeen_) {
        restPainted_ = !art->paintNext();
    }
    firstFrameSeen_ = true;
}

void ArtKeeper::lateUpdate() {
    if (art) {
        const engine::RenderSystem& renderer = engine::Engine::current().renderer();
        art->setScreenSize(renderer.screenWidth(), renderer.screenHeight());
    }
}

}  // namespace game::art
