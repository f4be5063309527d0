/*
 * Turns the engine's active renderers into one draw list a frame and keeps the surface size,
 * insets and default font they rely on. draw() depends on its order of steps: collectVisible fills
 * visible_ and keys_ in parallel, updateOrder turns the keys into indices in order_, and the loop
 * follows those indices to let each renderer emit into list_, which then goes to the backend.
 */
#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include <engine/core/GameObject.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/Registry.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/ClipArea.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/render/Renderer.hpp>

namespace engine {

RenderSystem::RenderSystem(RenderBackend& backend, std::filesystem::path assetsFolder)
    : backend_(&backend), assetsFolder_(std::move(assetsFolder)) {}

Font* RenderSystem::defaultFont() {
    if (!fontLoaded_) {
        // Set before the attempt, so a missing or unusable font is searched for and logged once,
        // not on every call; later calls return null.
        fontLoaded_ = true;
        if (const auto path = findDefaultFont(assetsFolder_)) {
            font_ = Font::load(*path);
        } else {
            log::error("no font found; texts are not drawn");
        }
    }
    return font_.get();
}

void RenderSystem::setScreenSize(int width, int height) {
    // Each side is raised on its own, so 0 x 500 becomes 1 x 500 and the projection in draw()
    // never divides by zero.
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
}

void RenderSystem::setSafeInsets(const Screen::SafeInsets& insets) {
    const auto valid = [](float inset) {
        // NaN already fails the comparison with zero; isfinite is what stops infinity.
        return std::isfinite(inset) && inset > 0.0f ? inset : 0.0f;
    };
    safeInsets_ = {valid(insets.left), valid(insets.right), valid(insets.bottom),
                   valid(insets.top)};
}

void RenderSystem::collectVisible(const Camera* camera) {
    visible_.clear();
    keys_.clear();
    for (Renderer* renderer : Registry<Renderer>::in(&context())) {
        if (renderer->shown && renderer->drawsAnything() && renderer->isActiveAndEnabled() &&
            (camera || renderer->space == RenderSpace::Screen)) {
            std::optional<ClipRect> clip;
            if (renderer->space == RenderSpace::Screen) {
                clip = ClipArea::clipAt(renderer->transform());
                // An absent clip means unclipped and is kept; only a rectangle without area drops
                // the renderer.
                if (clip && (clip->width == 0 || clip->height == 0)) {
                    continue;  // clipped away whole
                }
            }
            const glm::mat4& model = renderer->transform().localToWorld();
            visible_.push_back({renderer, model, clip});
            // model[3] is the matrix's translation column, so depth is the world z of the
            // renderer's origin, not of its vertices.
            keys_.push_back(
                {renderer->space, renderer->sortingOrder, model[3].z, renderer->serial()});
        }
    }
}

void RenderSystem::updateOrder() {
    // Equal keys give the same permutation, so order_ still fits visible_ although its matrices
    // and clips are new. A move in x or y alone therefore costs no sort.
    if (keys_ == sortedBy_) {
        return;
    }
    sortedBy_ = keys_;
    order_.resize(keys_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) {
        order_[i] = i;
    }
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t left, std::uint32_t right) {
        const SortKey& a = keys_[left];
        const SortKey& b = keys_[right];
        if (a.space != b.space) {
            return a.space < b.space;
        }
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        // The larger z goes first: depth 5 is drawn before depth 2. Equal depths fall to the
        // serial, since std::sort does not keep ties in their original order.
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.serial < b.serial;
    });
}

void RenderSystem::draw() {
    list_.reset();
    pictureChanged_ = false;
    if (!backend_->consumesDrawList()) {
        // Cleared so that drawnCount() reports 0 rather than the count of an earlier frame.
        visible_.clear();
        return;
    }
    list_.pixelWidth = screenWidth_;
    list_.pixelHeight = screenHeight_;

    const Camera* camera = Camera::mainIn(&context());
    list_.clear = camera ? camera->backgroundColor : Color{0, 0, 0, 1};

    collectVisible(camera);
    updateOrder();

    // The identity is only a filler: without a camera collectVisible keeps screen renderers alone.
    const glm::mat4 world = camera ? camera->viewProjection() : glm::mat4(1.0f);
    // Maps pixels to device coordinates: on a 1080 x 1920 surface (0, 0) becomes (-1, -1) and
    // (540, 960) the centre.
    const glm::mat4 screen = glm::ortho(0.0f, static_cast<float>(list_.pixelWidth), 0.0f,
                                        static_cast<float>(list_.pixelHeight));
    DrawEmitter worldEmitter(list_, world);
    DrawEmitter screenEmitter(list_, screen);
    for (const std::uint32_t index : order_) {
        const Item& item = visible_[index];
        DrawEmitter& emitter =
            item.renderer->space == RenderSpace::World ? worldEmitter : screenEmitter;
        // The emitters are shared between items, so model and clip are set before each emit, even
        // to no clip; otherwise the previous item's would carry over.
        emitter.setModel(item.model);
        emitter.setClip(item.clip);
        item.renderer->emit(emitter);
    }
    pictureChanged_ = backend_->render(list_);
}

}  // namespace engine
