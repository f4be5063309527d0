// Builds the pieces of a friends list: photo frames copied from a template under a parent, and
// badges set on a row's first three entries.
#pragma once

#include <vector>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Instance.hpp>
#include <engine/core/Object.hpp>
#include <engine/render/Sprite.hpp>

namespace game {

class InitScript : public engine::ComponentOf<InitScript> {
  public:
    static inline engine::Instance<InitScript> Instance;

    engine::Ref<engine::GameObject> photoFrame;  // the template copied by AddPhotoFrame
    engine::Ref<engine::GameObject> parent;
    std::vector<engine::SpriteRef> sprite;  // the badges, first place first

    void awake() override { Instance.claim(this); }

    // A copy of the template as a child of parent at local scale 1; empty when either is missing.
    engine::Ref<engine::GameObject> AddPhotoFrame();
    // Sets the picture of the object named "Badge" under each of the first three children of p
    // to the matching entry of sprite; a child, badge, picture or entry that is missing is skipped.
    void DrawBadge(engine::GameObject* p);
};

}  // namespace game
