// The template "AdManager": the advertising object that Boot brings into being before the first
// scene. It carries the advertising gateway with the configured service, unit ids and pacing,
// and, on a canvas of its own drawn over everything, the house ads' cards and banner.
#pragma once

namespace engine {
class Resources;
}

namespace game {

namespace art {
class Art;
}
struct GameSettings;

void registerAdManagerTemplate(engine::Resources& resources, const art::Art& art,
                               const GameSettings& settings);

}  // namespace game
