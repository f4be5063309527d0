// Starts the first game once the scene has started (board built, camera fitted, compound at its
// spot), as the loading overlay does when it closes.
#pragma once

#include <engine/core/Component.hpp>

namespace game {

class FirstGameStarter : public engine::ComponentOf<FirstGameStarter> {
  public:
    void start() override;
};

}  // namespace game
