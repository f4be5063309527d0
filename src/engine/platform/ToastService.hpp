// Where the host's toasts go: to the one presenter the game registers (it draws them). A toast
// with no presenter is only logged, so that none is lost silently.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <engine/core/Current.hpp>

namespace engine {

class ToastService : public Current<ToastService> {
  public:
    using Presenter = std::function<void(std::string_view text)>;

    // Replaces the presenter; an empty one removes it.
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    bool hasPresenter() const { return static_cast<bool>(presenter_); }

    void show(std::string_view text);

  private:
    Presenter presenter_;
};

}  // namespace engine
