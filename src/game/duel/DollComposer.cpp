/*
 * Builds a doll as named sprite nodes under one root, then swaps wear and makeup on it. The
 * constructor fills the drawing order first, because each picture looks up its order by name when
 * it is created. Later calls find those nodes by name and change their sprite, position, sorting
 * or visibility. Wearing hides the bases a category covers and SetNormal shows them again, so take
 * the old item off before putting on one that covers the same base.
 */
#include "game/duel/DollComposer.h"

#include "engine/render/SpriteRenderer.h"

namespace tessaline {

namespace {

std::string SlotName(TypeItemWear c) {
    if (c == TypeItemWear::Earring) return "EarringR";
    return std::string(ToString(c));
}

// Base pictures hidden while a category is worn.
std::vector<std::string> Covered(TypeItemWear c) {
    // A dress covers what clothes and pants cover together. SetNormal for clothes while a dress is
    // on would show base_shirt again, as no check is made for other covering categories.
    switch (c) {
        case TypeItemWear::Hair:
            return {"base_hair"};
        case TypeItemWear::Dress:
            return {"base_shirt", "base_pants"};
        case TypeItemWear::Clothes:
            return {"base_shirt"};
        case TypeItemWear::Pants:
            return {"base_pants"};
        default:
            return {};
    }
}

}  // namespace

const char* MakeBasePicture(TypeItemMake category) {
    switch (category) {
        case TypeItemMake::Lipstick:
            return "base_lip";
        case TypeItemMake::EyeShadow:
            return "base_eyeShadow";
        case TypeItemMake::Blush:
            return "base_blush";
        case TypeItemMake::Eyebrow:
            return "base_eyeBrown";
        case TypeItemMake::Lens:
            return "base_lens";
        case TypeItemMake::Eyeliner:
            return "base_eyeLiner";
        default:
            return "";
    }
}

// Keeps a reference to the template, which SetWear reads for the ear centre, so the template must
// outlive the composer.
DollComposer::DollComposer(const DollTemplate& doll, engine::Node* root) : doll_(doll), root_(root) {
    // Drawing order: the template's full list when it has one, else body, bases, then the slots.
    std::vector<std::string> order = doll.layerOrder;
    if (order.empty()) {
        order = {"body", "base_pants", "base_shirt"};
        for (TypeItemWear c : doll.slotOrder) order.emplace_back(ToString(c));
        for (const char* b : {"base_eyeShadow", "base_lens", "base_eyeLiner", "base_eyeBrown", "base_blush",
                              "base_lip", "base_hair"})
            order.push_back(b);
    }
    // Steps of two leave a free number between neighbours. With Shoes at index 7 the order is 14,
    // and a dress below the shoes takes 13, still above the picture at 12. A name listed twice
    // keeps its last place.
    for (size_t i = 0; i < order.size(); ++i) order_[order[i]] = static_cast<int>(i) * 2;
    // Both earring nodes share the order of the single Earring entry, since OrderOf is asked for
    // their own names.
    if (order_.count("Earring")) order_["EarringR"] = order_["EarringL"] = order_["Earring"];

    AddPicture("body", doll.body, doll.bodyPosition, true);
    const auto& b = doll.base;
    const auto& p = doll.basePositions;
    AddPicture("base_hair", b.base_hair, p.base_hair, true);
    AddPicture("base_shirt", b.base_shirt, p.base_shirt, true);
    AddPicture("base_pants", b.base_pants, p.base_pants, true);
    AddPicture("base_lip", b.base_lip, p.base_lip, true);
    AddPicture("base_eyeBrown", b.base_eyeBrown, p.base_eyeBrown, true);
    AddPicture("base_eyeShadow", b.base_eyeShadow, p.base_eyeShadow, true);
    AddPicture("base_blush", b.base_blush, p.base_blush, true);
    AddPicture("base_eyeLiner", b.base_eyeLiner, p.base_eyeLiner, true);
    AddPicture("base_lens", b.base_lens, p.base_lens, true);
    AddPicture("closedEyes", doll.closedEyes, doll.closedEyesPosition, false);
    // Walks the enum by value, so a category outside the range from Hair to Cloak gets no slot.
    for (int v = static_cast<int>(TypeItemWear::Hair); v <= static_cast<int>(TypeItemWear::Cloak); ++v) {
        auto c = static_cast<TypeItemWear>(v);
        if (c == TypeItemWear::Shirt) continue;  // no slot on the doll
        AddPicture(SlotName(c), "", {}, false);
    }
    AddPicture("EarringL", "", {}, false);
}

engine::Node* DollComposer::AddPicture(const std::string& name, const Sprite& sprite, engine::Vec2 position,
                                       bool visible) {
    engine::Node* n = root_->CreateChild(name);
    n->localPosition = {position.x, position.y, 0};
    n->sortingLayer = kLayer;
    n->sortingOrder = OrderOf(name);
    auto* r = n->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    n->SetActive(visible && !sprite.empty());
    pictures_[name] = n;
    return n;
}

int DollComposer::OrderOf(const std::string& name) const {
    auto it = order_.find(name);
    return it == order_.end() ? 0 : it->second;
}

engine::Node* DollComposer::Slot(TypeItemWear category) const {
    return Picture(SlotName(category));
}

engine::Node* DollComposer::Picture(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second;
}

void DollComposer::SetVisible(const std::string& name, bool visible) {
    if (engine::Node* n = Picture(name)) n->SetActive(visible);
}

void DollComposer::SetWear(TypeItemWear category, const ItemWear& item) {
    for (auto& b : Covered(category)) SetVisible(b, false);
    engine::Node* slot = Slot(category);
    if (!slot) return;  // a shirt has no slot
    auto show = [&](engine::Node* n, engine::Vec2 at) {
        n->GetComponent<engine::SpriteRenderer>()->sprite = item.sprite;
        n->localPosition = {at.x, at.y, 0};
        n->SetActive(!item.sprite.empty());
    };
    show(slot, item.position);
    if (category == TypeItemWear::Earring) {
        // With the ear centre at x 10 and the right earring at 14, disX is 4 and the left one goes
        // to 6, at the same height.
        float disX = item.position.x - doll_.earCenter.x;
        engine::Node* left = Picture("EarringL");
        show(left, {doll_.earCenter.x - disX, item.position.y});
        left->GetComponent<engine::SpriteRenderer>()->flipX = true;
    }
    // Set on each dress change, because an earlier dress may have left the slot below the shoes.
    if (category == TypeItemWear::Dress)
        slot->sortingOrder = item.isBelowShoes ? OrderOf("Shoes") - 1 : OrderOf("Dress");
}

void DollComposer::SetNormal(TypeItemWear category) {
    for (auto& b : Covered(category)) SetVisible(b, true);
    if (engine::Node* slot = Slot(category)) slot->SetActive(false);
    // Slot gives only the right earring, so the left one is hidden by name.
    if (category == TypeItemWear::Earring) SetVisible("EarringL", false);
}

void DollComposer::SetMakeIcon(TypeItemMake category, const ItemMake& item) {
    engine::Node* base = Picture(MakeBasePicture(category));
    // A category with no base picture, or an item with no sprite, leaves the doll as it is.
    if (!base || item.sprite.empty()) return;
    base->GetComponent<engine::SpriteRenderer>()->sprite = item.sprite;
    base->localPosition = {item.position.x, item.position.y, 0};
    base->SetActive(true);
}

}  // namespace tessaline
