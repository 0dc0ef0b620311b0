#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/content/ContentTypes.h"
#include "game/rewards/Gift.h"

namespace tessaline {

// The gift catalogue: the icon (and animation template) of each reward kind. A kind may be
// missing; callers then show no icon.
class GiftDatabase {
  public:
    std::map<Item, Gift> giftList;

    bool GetGift(Item item, Gift& gift) const;
    // The kind's sprite, nothing when the kind is missing.
    std::optional<std::string> GetIconItem(Item item) const;
    std::optional<std::string> GetAnimItem(Item item) const;

    // Reads { "giftList": { "Coin": { "giftSprite": "...", "giftAnim": "..." }, ... } }.
    // Problems name the asset and the field; what is readable is kept.
    static GiftDatabase Load(const std::string& assetPath, std::vector<std::string>* problems);
};

}  // namespace tessaline
