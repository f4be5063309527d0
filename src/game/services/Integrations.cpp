/*
 * Keeps one string table per engine and reads and writes it by key.
 */
#include <utility>

#include <engine/core/PerEngine.hpp>
#include <game/services/Integrations.hpp>

namespace game {

namespace {

engine::PerEngine<Integrations> perEngine;

}  // namespace

Integrations& Integrations::Instance() {
    return perEngine.get();
}

std::string Integrations::GetGlobalParam(std::string_view key,
                                         std::string_view defaultValue) const {
    const auto found = globalParams.find(key);
    // Both branches are views, so the result is copied once into a string that stays valid when
    // the entry is later replaced.
    return std::string(found != globalParams.end() ? std::string_view(found->second)
                                                   : defaultValue);
}

void Integrations::SetGlobalParam(std::string key, std::string value) {
    globalParams.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace game
