/*
 * Glides a scroll view to one of several evenly spaced pages and lights the matching dot. The end
 * of a drag picks the page from the shared index, stores its position as the target and redraws
 * the dots; update then moves the view toward that target on frames without a drag. The page
 * positions come from update too, so a drag that ends before they exist changes no page.
 */
#include <algorithm>

#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <game/screens/SliderController.hpp>

namespace game {

void SliderController::start() {
    rect = engine::Ref<engine::ScrollRect>(gameObject().getComponent<engine::ScrollRect>());
    points.clear();  // a clone re-takes its own dots
    if (const engine::GameObject* point = gameObject().scene().find("Point")) {
        const auto& dots = point->transform().children();
        for (std::size_t i = 0; i < 3 && i < dots.size(); ++i) {
            points.emplace_back(&dots[i]->gameObject());
        }
    }
    markDots(0);
    if (engine::ScrollRect* view = rect.get()) {
        const engine::Ref<SliderController> self(this);
        view->onBeginDrag.push_back([self](glm::vec2 pointer) {
            if (self) {
                self->OnBeginDrag(pointer);
            }
        });
        view->onEndDrag.push_back([self](glm::vec2 pointer) {
            if (self) {
                self->OnEndDrag(pointer);
            }
        });
    }
}

void SliderController::update() {
    engine::ScrollRect* view = rect.get();
    if (!view) {
        return;
    }
    rebuildPages();
    if (!isDrag && !pages.empty()) {
        const float dt = static_cast<float>(engine::World::current().time.deltaTime);
        // Covers a fraction of the remaining distance: with dt 0.02 and smooting 4, t is 0.08, so
        // a view going from 0 to 1 reaches 0.08, then 0.1536. The clamp stops a long frame from
        // overshooting: dt 0.5 gives 2, cut to 1, which lands on the target.
        const float t = std::clamp(dt * smooting, 0.0f, 1.0f);
        const float p = view->horizontalNormalizedPosition();
        view->setHorizontalNormalizedPosition(p + (targethorizontal - p) * t);
    }
}

void SliderController::rebuildPages() {
    const engine::GameObject* content = rect ? rect->content.get() : nullptr;
    if (!content) {
        return;
    }
    std::size_t active = 0;
    for (const engine::Transform* child : content->transform().children()) {
        active += child->gameObject().activeSelf() ? 1 : 0;
    }
    // Positions depend on the count alone, so an unchanged count needs no rebuild. With no active
    // child the old positions stay.
    if (active == 0 || active == pages.size()) {
        return;
    }
    pages.resize(active);
    for (std::size_t i = 0; i < active; ++i) {
        // Four pages give 0, 1/3, 2/3 and 1. A single page is set apart because the formula would
        // divide zero by zero.
        pages[i] = active == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(active - 1);
    }
}

void SliderController::OnBeginDrag(glm::vec2 pointer) {
    isDrag = true;
    preX = pointer.x;
}

void SliderController::OnEndDrag(glm::vec2 pointer) {
    isDrag = false;
    endX = pointer.x;
    if (!rect || pages.empty()) {
        return;
    }
    const float p = rect->horizontalNormalizedPosition();
    const int last = static_cast<int>(pages.size()) - 1;
    int& page = index.get();
    // The index is shared with views that may have more pages than this one.
    page = std::clamp(page, 0, last);
    // A finger that ends left of its start asks for the next page: from page 1 of pages 0 to 2,
    // preX 600 and endX 400 give page 2 and target 1. Equal positions, or a view at 0 or below,
    // keep the page.
    if (p > 0.0f && endX < preX) {
        page = std::min(page + 1, last);
    }
    if (p > 0.0f && endX > preX) {
        page = std::max(page - 1, 0);
    }
    targethorizontal = pages[static_cast<std::size_t>(page)];
    markDots(page);
}

void SliderController::markDots(int lit) {
    // Counts dots, not pages: with three dots the hint shows for 0 and 1 and hides at 2.
    if (moreHint) {
        moreHint->setActive(lit + 1 < static_cast<int>(points.size()));
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::GameObject* dot = points[i].get();
        if (!dot) {
            continue;
        }
        const bool current = static_cast<int>(i) == lit;
        if (auto* image = dot->getComponent<engine::SpriteRenderer>()) {
            image->color = current ? kLitDot : kDimDot;
        }
        const float scale = current ? litDotScale : dimDotScale;
        dot->transform().localScale = {scale, scale, 1.0f};
    }
}

}  // namespace game
