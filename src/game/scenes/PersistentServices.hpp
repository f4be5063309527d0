// The objects that live across every scene, made once at boot: the toast view (drawn over any
// scene on a canvas of its own) and the developer screenshot key.
#pragma once

namespace engine {
class SceneManager;
}

namespace game {

class ToastView;

namespace art {
class Art;
}

// Makes them in the active scene and keeps them across scene changes; returns the toast view.
ToastView& createPersistentServices(engine::SceneManager& scenes, const art::Art& art);

}  // namespace game
