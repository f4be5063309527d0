// A self-running burst for effect objects: once created it plays a wave of coloured rings (copies
// of one sprite that start one after another, each keeping a colour of the list as its material's
// tint and growing from nothing while its own colour fades toward a half-transparent version of
// the source's) and a pop (a second object scaled up from nothing and back down, then
// destroyed), and destroys its whole object after a fixed time.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Scene.hpp>
#include <engine/math/Color.hpp>
#include <engine/render/SpriteRenderer.hpp>

namespace game {

class ExplosionEffect : public engine::ComponentOf<ExplosionEffect> {
  public:
    int duplicateXTimes = 5;
    float duplicateEachXSeconds = 0.2f;
    float secondsToCompleteScale = 0.65f;
    float secondsToCompleteEnlarge = 0.5f;
    // Sits on an object of its own (not the effect's object), since that object is copied.
    engine::Ref<engine::SpriteRenderer> spriteToDuplicate;
    std::vector<engine::Ref<engine::SpriteRenderer>> spritesGenerated;
    engine::Ref<engine::GameObject> tileToEnlarge;  // the pop's object
    engine::Color alphaColor{1, 1, 1, 0.5f};
    float destructionTime = 3.0f;
    std::vector<engine::Color> WaveColorList;
    int colorIndex = 0;
    glm::vec3 targetscale{1.0f};

    // Copies the sprite and starts the wave and the pop. Routines may start here: the engine
    // wakes only components of active objects, and a copy wakes after its whole subtree (the
    // sprite and the pop object with it) is in place.
    void awake() override;
    void update() override;

    // The next colour of the list, in turn (a copy's material tint); white when the list is
    // empty.
    engine::Color CycleThroughColorList();

  private:
    engine::Routine startEffect(std::vector<engine::Ref<engine::SpriteRenderer>> sprites);
    engine::Routine enlarge();
    engine::Routine duplicate(engine::Ref<engine::SpriteRenderer> sprite);
};

// Places a copy of the named burst template at a world position, where it runs by itself;
// nothing when no template has that name.
void spawnExplosion(engine::Scene& scene, std::string_view templateName, const glm::vec3& position);

}  // namespace game
