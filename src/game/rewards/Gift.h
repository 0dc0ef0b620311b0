#pragma once
#include <string>

namespace tessaline {

// One entry of the gift catalogue: the icon of a reward kind and an optional animation
// template (both asset paths; "" = none).
class Gift {
  public:
    std::string giftSprite;
    std::string giftAnim;

    const std::string& getGiftSprite() const { return giftSprite; }
    const std::string& getGiftAnim() const { return giftAnim; }
};

}  // namespace tessaline
