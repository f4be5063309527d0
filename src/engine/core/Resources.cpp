/*
 * Keeps a builder under each name, runs it when the name is first asked for and returns the stored
 * result after that. Template objects are made in a private scene that stays in its building
 * state, while pictures are owned through a map. Text assets are not cached: each call reads the
 * file again.
 */
#include <cassert>

#include <engine/core/Log.hpp>
#include <engine/core/Resources.hpp>
#include <engine/core/Scene.hpp>
#include <engine/platform/ReadFile.hpp>
#include <engine/render/RenderBackend.hpp>

namespace engine {

namespace {
// Text assets are small tables (a language table is a few hundred bytes): anything larger is
// not one of ours.
constexpr std::size_t kMaxTextBytes = 256 * 1024;
}  // namespace

Resources::Resources(std::filesystem::path assetsFolder, RoutineScheduler& routines)
    : assetsFolder_(std::move(assetsFolder)),
      templates_(std::make_unique<Scene>("Resources", -1, routines)) {
    templates_->beginBuild();  // never woken: templates do not run
}

Resources::~Resources() = default;

void Resources::registerTemplate(std::string name, TemplateBuilder builder) {
    // A new builder for a name that load() has already built has no effect on later loads, since
    // built_ is looked up first.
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
    // The entry is added only after the builder returns. A builder may load other templates, but
    // one that always loads its own name would recurse without end.
    built_.emplace(std::string(name), &root);
    return &root;
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    ReadFileResult read =
        readRegularFile(assetsFolder_ / (std::string(path) + ".txt"), kMaxTextBytes);
    if (!read.ok()) {
        if (!read.missing) {
            log::warning("the text asset " + read.error);
        }
        return std::nullopt;
    }
    return std::move(read.bytes);
}

void Resources::registerPicture(std::string name, PictureBuilder builder) {
    // The drawn image goes with the old builder, so the next loadPicture() uses the new one. It
    // has to come before the name is moved from.
    pictures_.erase(name);
    pictureBuilders_[std::move(name)] = std::move(builder);
}

const Image* Resources::loadPicture(std::string_view name) {
    if (const auto drawn = pictures_.find(name); drawn != pictures_.end()) {
        return drawn->second.get();
    }
    const auto builder = pictureBuilders_.find(name);
    if (builder == pictureBuilders_.end()) {
        return nullptr;
    }
    auto picture = std::make_unique<Image>(builder->second());
    // Taken before ownership passes to the map. The image lives on the heap, so this address holds
    // while other pictures are added.
    const Image* kept = picture.get();
    pictures_.emplace(std::string(name), std::move(picture));
    return kept;
}

void Resources::forgetPicture(std::string_view name) {
    if (const auto drawn = pictures_.find(name); drawn != pictures_.end()) {
        pictures_.erase(drawn);
    }
}

}  // namespace engine
