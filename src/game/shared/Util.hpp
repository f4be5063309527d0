// Small helpers of the platform services; showToast puts a short message on screen through the
// host (the game's toast view draws it).
#pragma once

#include <string_view>

namespace game {

class Util {
  public:
    static void showToast(std::string_view content);
};

}  // namespace game
