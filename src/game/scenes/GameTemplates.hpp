// The object templates the game loads by name: the die ("Dice") and the bomb token ("f8").
#pragma once

namespace engine {
class Resources;
}

namespace game {

namespace art {
class Art;
}

void registerGameTemplates(engine::Resources& resources, const art::Art& art);

}  // namespace game
