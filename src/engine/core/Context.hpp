// The state of one engine instance that components reach without a pointer of their own: its
// object identities, its lists of components by kind (renderers, cameras, buttons, colliders,
// ...), its services and its components' `instance` slots. Each Engine owns one, so that two
// engines in one process never see each other's objects.
//
// One context is active at a time on a thread, like a current GL context: Ref<T>, X::current(),
// Registry<T>::all() and Instance<T> read through it. A context makes itself active when it is
// made and gives the activity back when it goes; ContextScope activates one for a span of code.
// Objects belong to the context that was active when they were made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <engine/core/ObjectRegistry.hpp>

namespace engine {

class Context;

namespace detail {

// A fresh index for a kind of service, list or instance slot; each is asked for once per kind.
std::size_t newSlot();

// A way back to a context that may be gone by the time it is followed.
class ContextLink {
  public:
    ContextLink() = default;
    explicit ContextLink(Context* context);
    // The context, or null when it is gone (or there was none).
    Context* get() const { return alive_.expired() ? nullptr : context_; }

  private:
    Context* context_ = nullptr;
    std::weak_ptr<const bool> alive_;
};

}  // namespace detail

class Context {
  public:
    // Becomes the active context; the one active before comes back when this one is destroyed.
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The active context of this thread, or null.
    static Context* active() { return active_; }
    // The active context; throws std::logic_error when there is none.
    static Context& require();

    detail::ObjectRegistry& objects() { return objects_; }
    const detail::ObjectRegistry& objects() const { return objects_; }

    // The live components of type T of this context, in creation order (see Registry<T>).
    template <class T>
    std::vector<T*>& list() {
        const std::size_t slot = listSlot<T>();
        if (slot >= lists_.size()) {
            lists_.resize(slot + 1);
        }
        if (!lists_[slot]) {
            lists_[slot] = std::make_unique<List<T>>();
        }
        return static_cast<List<T>&>(*lists_[slot]).items;
    }
    template <class T>
    const std::vector<T*>& list() const {
        static const std::vector<T*> none;
        const std::size_t slot = listSlot<T>();
        return slot < lists_.size() && lists_[slot]
                   ? static_cast<const List<T>&>(*lists_[slot]).items
                   : none;
    }

    // The service in a slot (see Current<T>), or null.
    void* service(std::size_t slot) const {
        return slot < services_.size() ? services_[slot] : nullptr;
    }
    void setService(std::size_t slot, void* service);

    // The identity held in an instance slot (see Instance<T>); empty when none was claimed.
    ObjectId instance(std::size_t slot) const {
        return slot < instances_.size() ? instances_[slot] : ObjectId{};
    }
    void setInstance(std::size_t slot, ObjectId id);

    // Increasing numbers for ordering things by creation (renderers, buttons).
    std::uint64_t nextSerial() { return ++serials_; }

  private:
    friend class ContextScope;
    friend class detail::ContextLink;

    struct ListBase {
        virtual ~ListBase() = default;
    };
    template <class T>
    struct List : ListBase {
        std::vector<T*> items;
    };
    template <class T>
    static std::size_t listSlot() {
        static const std::size_t slot = detail::newSlot();
        return slot;
    }

    // The only mutable state shared beyond one engine (besides the log sink): which engine the
    // code running on this thread works for. Thread-local so that engines on different threads
    // do not disturb each other.
    static inline thread_local Context* active_ = nullptr;

    detail::ObjectRegistry objects_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    detail::ContextLink previous_;
    std::vector<std::unique_ptr<ListBase>> lists_;
    std::vector<void*> services_;
    std::vector<ObjectId> instances_;
    std::uint64_t serials_ = 0;
};

// Makes a context active for the lifetime of the scope, then restores the one active before (or
// none, when that one is gone by then).
class [[nodiscard]] ContextScope {
  public:
    explicit ContextScope(Context& context);
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

  private:
    detail::ContextLink previous_;
};

}  // namespace engine
