/*
 * Delivers a toast within the call to show(); none is kept for a presenter registered later.
 */
#include <engine/core/Log.hpp>
#include <engine/platform/ToastService.hpp>

namespace engine {

void ToastService::show(std::string_view text) {
    if (presenter_) {
        presenter_(text);
        return;
    }
    log::info("toast (nothing shows toasts): " + std::string(text));
}

}  // namespace engine
