// The settings screen's layout: a card over the dimmed board with the title, the master sound
// switch, the contact, rating and game page links and a close button, each labelled, and its
// opening and closing clips. Hidden until the gear opens it.
#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class SettingsGUI;

namespace art {
class Art;
}

SettingsGUI& buildSettingsScreen(engine::Scene& scene, engine::Transform& canvas,
                                 const art::Art& art);

}  // namespace game
