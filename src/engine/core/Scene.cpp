/*
 * Owns a scene's game objects and takes their components from waking through starting and updating
 * to destruction. A woken component waits in pendingStart_ until runStarts() starts it and puts it
 * in the update lists, which the two passes walk in passOrder_. Destruction has two stages:
 * objects and components are first retired, staying in memory, and endOfFrame() later frees them,
 * so raw pointers held by a pass under way remain readable. Callbacks can re-enter nearly any
 * step, hence the copied lists, the walks by index and the flags set before a callback is made.
 */
#include <algorithm>

#include <engine/core/Routine.hpp>
#include <engine/core/Scene.hpp>

namespace engine {

namespace {

// Slack for rounding when a due time is compared with the frame's time: a delay of 0.2 asked for
// at 0.1 gives 0.30000000000000004, which must still count as due at 0.3.
constexpr double kTimeEpsilon = 1e-9;

// Lists the root and its descendants depth first, a parent before its children: A with children B
// and C, where B has a child D, gives A, B, D, C. Object is const when cloning, which leaves the
// original untouched.
template <class Object>
void collectSubtree(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) {
        collectSubtree<Object>(child->gameObject(), out);
    }
}

}  // namespace

// The scheduler is kept by pointer and must outlive the scene, because the destructor still stops
// routines through it.
Scene::Scene(std::string name, int buildIndex, RoutineScheduler& routines)
    : name_(std::move(name)), buildIndex_(buildIndex), routines_(&routines) {}

Scene::~Scene() {
    destroyAll();
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    // Each object has its own allocation, so the returned reference survives growth of objects_
    // and a move to another scene.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    ++liveObjects_;
    GameObject& object = *objects_.back();
    if (parent) {
        object.transform().setParent(parent, false);
    }
    return object;
}

// [SECTION] cloning

GameObject& Scene::instantiate(const GameObject& original, Transform* parent) {
    auto& registry = detail::ObjectRegistry::get();
    assert(!registry.cloneRemap && "clones do not nest");

    // Reserve every identity of the copy first, so that a Ref to any part of the subtree, copied
    // in any order, finds its new target.
    std::vector<const GameObject*> originals;
    collectSubtree(original, originals);
    detail::CloneRemap remap;
    for (const GameObject* object : originals) {
        remap.add(object->id(), registry.reserve());
        for (const auto& component : object->components()) {
            // The same test as in cloneSubtree(): a retired component is not copied, so it needs
            // no new identity.
            if (component->alive()) {
                remap.add(component->id(), registry.reserve());
            }
        }
    }

    std::vector<GameObject*> created;
    registry.cloneRemap = &remap;
    GameObject& copy = cloneSubtree(original, parent, created);
    // Cleared before anything wakes, because an awake() may call instantiate() itself and would
    // meet the assertion above.
    registry.cloneRemap = nullptr;

    // Waking waits until the whole subtree is copied, so that an awake() can reach any part of it.
    // In a scene still being built, wakeAll() does this later.
    if (!building_) {
        for (GameObject* object : created) {
            if (!object->activeInHierarchy()) {
                continue;
            }
            // By index, since awake() may add components to this object while the loop runs.
            for (std::size_t i = 0; i < object->components_.size(); ++i) {
                wake(*object->components_[i]);
            }
        }
    }
    return copy;
}

GameObject& Scene::instantiate(const GameObject& original, const glm::vec3& position, float angleZ,
                               Transform* parent) {
    GameObject& copy = instantiate(original, parent);
    copy.transform().setPosition(position);
    // Adds what is missing between the wanted world angle and the present one. Under a parent
    // turned by 30, a copy with local angle 10 stands at 40; asking for 90 adds 50, and local 60
    // gives 90 in the world.
    copy.transform().localEulerAngles.z += angleZ - copy.transform().worldAngleZ();
    return copy;
}

GameObject& Scene::cloneSubtree(const GameObject& original, Transform* parent,
                                std::vector<GameObject*>& created) {
    objects_.push_back(std::make_unique<GameObject>(*this, original));
    ++liveObjects_;
    GameObject& copy = *objects_.back();
    created.push_back(&copy);
    if (parent) {
        // Linked before the hierarchy flag is refreshed, since whether an object is active depends
        // on its parents too.
        copy.transform().parent_ = parent;
        parent->children_.push_back(&copy.transform());
    }
    copy.refreshHierarchyFlag();
    for (const auto& component : original.components()) {
        if (component->alive()) {
            copy.attach(component->clone(), false);
        }
    }
    for (const Transform* child : original.transform().children()) {
        cloneSubtree(child->gameObject(), &copy.transform(), created);
    }
    return copy;
}

// [SECTION] lifecycle

void Scene::registerComponent(Component& component) {
    // The counter only grows, so the passes follow the order of registration, whatever the order
    // in which components start.
    component.passOrder_ = nextPassOrder_++;
    components_.push_back(&component);
    // enable() may queue the same component again. runStarts() starts it at one entry and skips
    // the other because started_ is set.
    pendingStart_.emplace_back(&component);
}

void Scene::joinPasses(Component& component) {
    const auto byOrder = [](const Component* a, const Component* b) {
        return a->passOrder_ < b->passOrder_;
    };
    // Mostly the newest component of the scene: the end of the lists.
    if (!component.skipsUpdate_) {
        // The binary search keeps the list sorted: a component with order 3 that starts late goes
        // between 2 and 5, not at the end.
        updaters_.insert(std::upper_bound(updaters_.begin(), updaters_.end(), &component, byOrder),
                         &component);
    }
    if (!component.skipsLateUpdate_) {
        lateUpdaters_.insert(
            std::upper_bound(lateUpdaters_.begin(), lateUpdaters_.end(), &component, byOrder),
            &component);
    }
}

void Scene::removeComponent(Component& component) {
    // Entries in pendingStart_ may stay behind: runStarts() skips those whose component has moved
    // to another scene.
    std::erase(components_, &component);
    std::erase(updaters_, &component);
    std::erase(lateUpdaters_, &component);
}

void Scene::wake(Component& component) {
    if (building_) {
        return;  // wakeAll() wakes it once the scene is built
    }
    if (!component.awoken_) {
        // Set before the call, so that a wake() reached from inside awake() does not run it a
        // second time.
        component.awoken_ = true;
        component.awake();
    }
    // Tested after awake(), which may have disabled or destroyed the component or deactivated its
    // object. enableCalled_ keeps onEnable() from running twice without an onDisable() between.
    if (component.alive() && component.enabled_ && !component.enableCalled_ &&
        component.gameObject().activeInHierarchy()) {
        enable(component);
    }
}

void Scene::enable(Component& component) {
    // Set before onEnable(), so that a disable() reached from inside it still calls the matching
    // onDisable().
    component.enableCalled_ = true;
    if (!component.started_) {
        pendingStart_.emplace_back(&component);
    }
    component.onEnable();
}

void Scene::disable(Component& component) {
    if (component.enableCalled_) {
        component.enableCalled_ = false;
        component.onDisable();
    }
    // Comes after onDisable() to catch routines started there too, and runs even when onEnable()
    // was never called.
    routines_->stopRunningOn(component.id());
}

void Scene::wakeAll() {
    // Must come first: while building_ is set, wake() returns at once.
    building_ = false;
    // Over a copy: a component may move its object to another scene while it wakes. Components
    // added meanwhile wake as they are added.
    const std::vector<Component*> order = components_;
    for (Component* component : order) {
        if (component->alive() && component->gameObject().activeInHierarchy()) {
            wake(*component);
        }
    }
}

void Scene::runStarts() {
    // Swapping leaves pendingStart_ empty to collect what start() callbacks queue, which then
    // waits for the next call.
    startPass_.swap(pendingStart_);
    for (const Ref<Component>& ref : startPass_) {
        Component* component = ref.get();
        if (!component || component->started_) {
            continue;
        }
        if (&component->gameObject().scene() != this) {
            continue;  // moved to another scene, which starts it
        }
        if (!component->isActiveAndEnabled()) {
            continue;  // enable() queues it again once it is active and enabled
        }
        if (component->awoken_) {
            component->started_ = true;
            joinPasses(*component);  // before start(), which may move it to another scene
            component->start();
        } else {
            // Active but not yet awake: it goes to the new queue rather than the one being walked,
            // and is tried again in the next call.
            pendingStart_.push_back(ref);
        }
    }
    startPass_.clear();
}

// Both passes go over a copy taken as they begin: components added meanwhile wait for their
// start, and one that moves its object to another scene does not shift the others. A component
// found to have no update of its own leaves the pass's list after the pass.
void Scene::runUpdates() {
    pass_.assign(updaters_.begin(), updaters_.end());
    bool prune = false;
    for (Component* component : pass_) {
        // Tested at each component's turn, because an update() earlier in the pass may have
        // disabled or destroyed it.
        if (component->started_ && component->isActiveAndEnabled()) {
            component->update();
            prune = prune || component->skipsUpdate_;
        }
    }
    if (prune) {
        std::erase_if(updaters_,
                      [](const Component* component) { return component->skipsUpdate_; });
    }
}

void Scene::runLateUpdates() {
    // pass_ is shared with runUpdates(), so neither pass may be started from inside an update() or
    // lateUpdate().
    pass_.assign(lateUpdaters_.begin(), lateUpdaters_.end());
    bool prune = false;
    for (Component* component : pass_) {
        if (component->started_ && component->isActiveAndEnabled()) {
            component->lateUpdate();
            prune = prune || component->skipsLateUpdate_;
        }
    }
    if (prune) {
        std::erase_if(lateUpdaters_,
                      [](const Component* component) { return component->skipsLateUpdate_; });
    }
}

// [SECTION] destruction

void Scene::destroy(GameObject& object, double delay) {
    // Only a request without delay sets the flag and blocks repeats. An object due at 12 can still
    // be destroyed at 10; the entry for 12 then finds an empty Ref and does nothing.
    if (!object.alive() || (delay <= 0 && object.destroyRequested_)) {
        return;
    }
    if (delay <= 0) {
        object.destroyRequested_ = true;
    }
    pendingDestroy_.push_back({Ref<GameObject>(object), now_ + std::max(0.0, delay)});
}

void Scene::destroyImmediate(GameObject& root) {
    if (!root.alive()) {
        return;
    }
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    // Callbacks may add components to the objects going away: walk by index, and retire those
    // too.
    for (GameObject* object : subtree) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            if (Component& component = *object->components_[i]; component.alive()) {
                disable(component);
            }
        }
    }
    for (GameObject* object : subtree) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            // Asked again because a callback in the loop above may already have destroyed part of
            // the subtree. A component that never woke gets no onDestroy().
            if (component.alive()) {
                if (component.awoken_) {
                    component.onDestroy();
                }
                // After onDestroy: a routine it starts must not outlive the component.
                routines_->stopRunningOn(component.id());
                component.retire();
            }
        }
    }
    // Only the root is unlinked: the links below it join objects that are all retired together.
    root.transform().detachFromParent();
    for (GameObject* object : subtree) {
        if (object->alive()) {
            // Counted in the object's own scene, as an object moved after destroy() is still
            // queued in the scene it left. The alive() test keeps one retired by a nested call
            // from being counted twice.
            --object->scene_->liveObjects_;
            object->retire();
        }
    }
    needsCompaction_ = true;
}

void Scene::endOfFrame(double now) {
    // Set before the loop, so that delays asked for by callbacks during it count from this frame.
    now_ = now;
    // Destruction may ask for more destruction: loop until nothing due is left.
    for (std::size_t i = 0; i < pendingDestroy_.size();) {
        if (pendingDestroy_[i].at <= now + kTimeEpsilon) {
            // Copied out and erased before the call, because callbacks may append to
            // pendingDestroy_ and move its storage. The index stays put, as the next entry slides
            // into this place.
            Ref<GameObject> object = pendingDestroy_[i].object;
            pendingDestroy_.erase(pendingDestroy_.begin() + static_cast<std::ptrdiff_t>(i));
            if (object) {
                destroyImmediate(*object);
            }
        } else {
            ++i;
        }
    }
    if (!needsCompaction_) {
        return;
    }
    needsCompaction_ = false;
    const auto gone = [](const Component* component) { return !component->alive(); };
    // The pointer lists are pruned before objects_: freeing an object frees its components, and
    // the test reads them.
    std::erase_if(components_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    std::erase_if(pendingStart_, [](const Ref<Component>& ref) { return !ref; });
    std::erase_if(objects_, [](const auto& object) { return !object->alive(); });
}

void Scene::destroyAll() {
    // onDestroy may create objects: walk by index.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        // Roots only, since destroyImmediate() takes the children along. Objects created by
        // callbacks are appended and reached by this same loop.
        if (object.alive() && !object.transform().parent()) {
            destroyImmediate(object);
        }
    }
    pendingDestroy_.clear();
    components_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    pendingStart_.clear();
    objects_.clear();
    liveObjects_ = 0;
}

void Scene::moveObjectTo(GameObject& root, Scene& target) {
    if (&target == this || !root.alive()) {
        return;
    }
    // The parent stays behind in this scene, so the root has to leave it first.
    root.transform().setParent(nullptr);
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    for (GameObject* object : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(),
                               [object](const auto& owned) { return owned.get() == object; });
        // Only ownership changes hands and the object keeps its address. Every object of the
        // subtree must be in objects_, for the search result is used unchecked.
        target.objects_.push_back(std::move(*it));
        objects_.erase(it);
        --liveObjects_;
        ++target.liveObjects_;
        object->scene_ = &target;
        for (const auto& component : object->components_) {
            removeComponent(*component);
            // Renumbered to follow what the target already has: with its counter at 7, two
            // components numbered 2 and 5 here become 7 and 8 if visited in that order.
            component->passOrder_ = target.nextPassOrder_++;
            target.components_.push_back(component.get());
            // A started component goes on updating in the target without a second start(); the
            // others queue there for their first.
            if (component->started_) {
                target.joinPasses(*component);
            } else {
                target.pendingStart_.emplace_back(component.get());
            }
        }
    }
}

// [SECTION] lookups

GameObject* Scene::find(std::string_view name) const {
    // Scans in the order objects joined the scene, so among active objects sharing a name the
    // earliest wins.
    for (const auto& object : objects_) {
        if (object->name == name && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->tag == tag && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (const auto& object : objects_) {
        if (object->tag == tag && object->activeInHierarchy()) {
            // Appends without clearing, so what the caller already has in out is kept.
            out.push_back(object.get());
        }
    }
}

std::size_t Scene::objectCount() const {
    // Not objects_.size(), which also counts retired objects until endOfFrame() frees them.
    return liveObjects_;
}

}  // namespace engine
