#pragma once
#include <map>
#include <string>

#include "engine/scene/Node.h"
#include "game/content/ContentRecords.h"

namespace tessaline {

// The pictures of a doll under one node: the body, the base pictures, one slot per wear
// category and the plain makeup pictures, in the template's drawing order. Putting on an item
// shows its slot at the item's position and hides the base pictures it covers; earrings are
// worn on the right and mirrored about the ear centre on the left; a dress flagged to sit
// below the shoes draws behind them.
class DollComposer {
  public:
    static constexpr const char* kLayer = "Dress";

    DollComposer(const DollTemplate& doll, engine::Node* root);

    void SetWear(TypeItemWear category, const ItemWear& item);
    void SetNormal(TypeItemWear category);
    // A makeup item as a plain picture in the category's base picture (the bot's doll, previews).
    void SetMakeIcon(TypeItemMake category, const ItemMake& item);

    engine::Node* Slot(TypeItemWear category) const;       // EarringR for Earring
    engine::Node* Picture(const std::string& name) const;  // "body", "base_lip", "EarringL", ...
    int OrderOf(const std::string& name) const;

  private:
    engine::Node* AddPicture(const std::string& name, const Sprite& sprite, engine::Vec2 position,
                             bool visible);
    void SetVisible(const std::string& name, bool visible);

    const DollTemplate& doll_;
    engine::Node* root_;
    std::map<std::string, engine::Node*> pictures_;
    std::map<std::string, int> order_;
};

// The base picture a makeup category shows its plain picture in.
const char* MakeBasePicture(TypeItemMake category);

}  // namespace tessaline
