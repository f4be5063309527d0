/*
 * Keeps two scenes side by side, one that survives loads and one that each load replaces, and
 * passes the frame calls and lookups on to both, the persistent one first for frame calls and the
 * active one first for lookups. Loads go through build(), which fills a scene without waking it,
 * and activate(), which swaps it in and wakes it. Between beginFrame() and endOfFrame() a load is
 * only recorded, so the running scene is not destroyed under its own calls.
 */
#include <engine/core/Log.hpp>
#include <engine/core/SceneManager.hpp>

namespace engine {

// Both scenes exist from the start, so lookups and frame calls need no null check before the first
// load. Their index of -1 cannot match a registered scene, whose index starts at 0.
SceneManager::SceneManager(RoutineScheduler& routines)
    : routines_(&routines),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, routines)),
      active_(std::make_unique<Scene>("Empty", -1, routines)) {}

SceneManager::~SceneManager() {
    destroyAll();
}

void SceneManager::destroyAll() {
    active_.reset();
    persistent_.reset();
}

void SceneManager::registerScene(std::string name, SceneBuilder builder) {
    entries_.push_back({std::move(name), std::move(builder)});
}

// Linear search; the first registered entry wins if a name occurs twice.
const SceneManager::Entry* SceneManager::entry(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

bool SceneManager::loadScene(std::string_view name) {
    const Entry* e = entry(name);
    if (!e) {
        log::error("no scene named '" + std::string(name) + "'");
        return false;
    }
    if (inFrame_) {
        // A later request in the same frame overwrites this one, so only the last is loaded.
        pendingLoad_ = e->name;
    } else {
        activate(build(*e));
    }
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        log::error("no scene at build position " + std::to_string(buildIndex));
        return false;
    }
    return loadScene(entries_[static_cast<std::size_t>(buildIndex)].name);
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
    auto load = std::make_shared<SceneLoad>();
    if (!entry(name)) {
        log::error("no scene named '" + std::string(name) + "'");
        // Marked done and never queued, so code polling it does not wait forever.
        load->done_ = true;
        return load;
    }
    load->name_ = std::string(name);
    loads_.push_back(load);
    return load;
}

std::unique_ptr<Scene> SceneManager::build(const Entry& e) {
    // The index is the entry's position in entries_, so e must refer to an element of that vector,
    // not a copy: the third one registered gets 2.
    int index = static_cast<int>(&e - entries_.data());
    auto scene = std::make_unique<Scene>(e.name, index, *routines_);
    scene->beginBuild();
    e.builder(*scene);
    return scene;
}

void SceneManager::activate(std::unique_ptr<Scene> scene) {
    active_ = std::move(scene);  // the old scene's objects are destroyed here
    active_->wakeAll();
}

void SceneManager::dontDestroyOnLoad(GameObject& object) {
    object.scene().moveObjectTo(object, *persistent_);
}

GameObject* SceneManager::find(std::string_view name) const {
    if (GameObject* found = active_->find(name)) {
        return found;
    }
    return persistent_->find(name);
}

GameObject* SceneManager::findWithTag(std::string_view tag) const {
    if (GameObject* found = active_->findWithTag(tag)) {
        return found;
    }
    return persistent_->findWithTag(tag);
}

void SceneManager::beginFrame(double now) {
    inFrame_ = true;
    persistent_->setTime(now);
    active_->setTime(now);
}

void SceneManager::runStarts() {
    persistent_->runStarts();
    active_->runStarts();
}

void SceneManager::runUpdates() {
    persistent_->runUpdates();
    active_->runUpdates();
}

void SceneManager::runLateUpdates() {
    persistent_->runLateUpdates();
    active_->runLateUpdates();
}

void SceneManager::endOfFrame(double now) {
    persistent_->endOfFrame(now);
    active_->endOfFrame(now);
    inFrame_ = false;

    if (!pendingLoad_.empty()) {
        const Entry* e = entry(std::exchange(pendingLoad_, {}));
        activate(build(*e));
    }
    // One background load advances per frame: built in one frame, activated when allowed.
    if (!loads_.empty()) {
        // Only the front load advances: built in one frame, activated in a later one at the
        // earliest. While its activation is disallowed, those queued behind it wait too.
        SceneLoad& load = *loads_.front();
        if (!load.scene_) {
            load.scene_ = build(*entry(load.name_));
            load.progress_ = 0.9f;
        } else if (load.allowSceneActivation) {
            activate(std::move(load.scene_));
            load.progress_ = 1.0f;
            load.done_ = true;
            // Erased last, since the queue may hold the final reference to load.
            loads_.erase(loads_.begin());
        }
    }
}

}  // namespace engine
