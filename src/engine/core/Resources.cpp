#include <cassert>
#include <fstream>
#include <sstream>

#include <engine/core/Resources.hpp>
#include <engine/core/Scene.hpp>

namespace engine {

Resources::Resources(std::filesystem::path assetsFolder, RoutineScheduler& routines)
    : assetsFolder_(std::move(assetsFolder)),
      templates_(std::make_unique<Scene>("Resources", -1, routines)) {
    templates_->beginBuild();  // never woken: templates do not run
}

Resources::~Resources() = default;

void Resources::registerTemplate(std::string name, TemplateBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

GameObject* Resources::load(std::string_view name) {
    if (auto it = built_.find(name); it != built_.end()) {
        return it->second;
    }
    auto builder = builders_.find(name);
    if (builder == builders_.end()) {
        return nullptr;
    }
    // The template's objects belong to this engine, whichever is active.
    ContextScope scope(context());
    GameObject& root = templates_->createObject(std::string(name));
    builder->second(root);
    built_.emplace(std::string(name), &root);
    return &root;
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    std::filesystem::path file = assetsFolder_ / (std::string(path) + ".txt");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
