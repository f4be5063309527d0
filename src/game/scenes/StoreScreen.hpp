// The store's layout: a panel that waits below the screen and slides up over the board (and over
// the game-over popup) with its default clip, and down again with "O2". On its card: the title,
// the rewarded offer, the paged view of the tools and a close button.
#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class Store;

namespace art {
class Art;
}

Store& buildStoreScreen(engine::Scene& scene, engine::Transform& canvas, const art::Art& art);

}  // namespace game
