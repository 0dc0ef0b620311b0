/*
 * Builds a map from reward kind to gift out of a JSON asset and answers lookups in it. Load is
 * tolerant: an unreadable document gives an empty catalogue, while a bad entry or field is
 * reported and the rest is kept. Lookups copy the gift out and tell a missing kind apart from a
 * present one.
 */
#include "game/rewards/GiftDatabase.h"

#include "engine/assets/Assets.h"

namespace tessaline {

bool GiftDatabase::GetGift(Item item, Gift& gift) const {
    auto it = giftList.find(item);
    if (it == giftList.end()) return false;
    // On a miss the caller's gift is left untouched, so the return value must be checked first.
    gift = it->second;
    return true;
}

std::optional<std::string> GiftDatabase::GetIconItem(Item item) const {
    Gift gift;
    if (!GetGift(item, gift)) return std::nullopt;
    // A kind that is present without a sprite gives an empty string, not nullopt; callers have to
    // handle both.
    return gift.getGiftSprite();
}

std::optional<std::string> GiftDatabase::GetAnimItem(Item item) const {
    Gift gift;
    if (!GetGift(item, gift)) return std::nullopt;
    return gift.getGiftAnim();
}

GiftDatabase GiftDatabase::Load(const std::string& assetPath, std::vector<std::string>* problems) {
    GiftDatabase db;
    auto report = [&](const std::string& what) {
        if (problems) problems->push_back(assetPath + ": " + what);
    };
    std::string error;
    auto doc = engine::Assets::Get().LoadJson(assetPath, &error);
    if (!doc) {
        if (problems) problems->push_back(error);
        return db;
    }
    auto list = doc->find("giftList");
    if (list == doc->end() || !list->is_object()) {
        report("/giftList: expected an object of gifts by reward kind");
        return db;
    }
    for (auto& [name, entry] : list->items()) {
        std::string ptr = "/giftList/" + name;
        auto kind = ParseItem(name);
        if (!kind) {
            report(ptr + ": unknown reward kind \"" + name + "\" (Coin, Light, Heart)");
            continue;
        }
        if (!entry.is_object()) {
            report(ptr + ": expected an object");
            continue;
        }
        Gift gift;
        for (auto [field, value] :
             {std::pair{"giftSprite", &gift.giftSprite}, std::pair{"giftAnim", &gift.giftAnim}}) {
            auto it = entry.find(field);
            // An absent field is no problem and stays empty. A field of the wrong type is
            // reported, yet the gift is still stored.
            if (it == entry.end()) continue;
            if (it->is_string())
                *value = it->get<std::string>();
            else
                report(ptr + "/" + field + ": expected a sprite path");
        }
        db.giftList[*kind] = gift;
    }
    return db;
}

}  // namespace tessaline
