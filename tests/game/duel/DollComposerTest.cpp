/*
 * Checks how a doll's picture is put together from worn items. The composer creates its pictures
 * under a scene node from a template, and wearing or removing an item then changes visibility,
 * position and sorting order. Covering garments hide the base clothes, and taking them off brings
 * these back.
 */
#include "game/duel/DollComposer.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"

using namespace tessaline;

namespace {
DollTemplate Template() {
    DollTemplate d;
    d.body = "body";
    d.earCenter = {0.5f, 3};
    d.base.base_shirt = "shirt";
    d.base.base_pants = "pants";
    d.base.base_hair = "hair";
    // Names run from back to front, so a dress normally draws over the shoes.
    d.layerOrder = {"body", "base_pants", "base_shirt", "Shoes", "Dress", "Earring", "base_hair", "Hair"};
    return d;
}
}  // namespace

TEST(DollComposer, WearingCoversBasesMirrorsEarringsAndPutsFlaggedDressBehindShoes) {
    // The engine is one shared instance; resetting it before and after keeps nodes from leaking
    // between tests.
    engine::Engine::Get().Reset();
    DollTemplate doll = Template();
    engine::Node* root = engine::Engine::Get().SceneRoot()->CreateChild("doll");
    DollComposer c(doll, root);

    ItemWear dress{"dress1", 1, 0, 0, 10, {0, 0.5f}, false, false};
    c.SetWear(TypeItemWear::Dress, dress);
    EXPECT_FALSE(c.Picture("base_shirt")->ActiveInHierarchy());
    EXPECT_FALSE(c.Picture("base_pants")->ActiveInHierarchy());
    EXPECT_GT(c.Slot(TypeItemWear::Dress)->sortingOrder, c.OrderOf("Shoes"));
    dress.isBelowShoes = true;
    // The changed flag takes effect by wearing the item again.
    c.SetWear(TypeItemWear::Dress, dress);
    EXPECT_LT(c.Slot(TypeItemWear::Dress)->sortingOrder, c.OrderOf("Shoes"));
    c.SetNormal(TypeItemWear::Dress);
    EXPECT_TRUE(c.Picture("base_shirt")->ActiveInHierarchy());
    EXPECT_FALSE(c.Slot(TypeItemWear::Dress)->ActiveInHierarchy());

    // The right earring sits at the item's x; the left one at its mirror about the ear centre.
    c.SetWear(TypeItemWear::Earring, ItemWear{"ear", 2, 0, 0, 5, {-0.4f, 3.2f}, false, false});
    EXPECT_FLOAT_EQ(c.Picture("EarringR")->localPosition.x, -0.4f);
    // Mirroring about the ear centre at x 0.5 gives 2 * 0.5 - (-0.4) = 1.4, while y stays as it
    // is.
    EXPECT_FLOAT_EQ(c.Picture("EarringL")->localPosition.x, 1.4f);
    EXPECT_FLOAT_EQ(c.Picture("EarringL")->localPosition.y, 3.2f);
    EXPECT_TRUE(c.Picture("EarringL")->ActiveInHierarchy());
    c.SetNormal(TypeItemWear::Earring);
    EXPECT_FALSE(c.Picture("EarringL")->ActiveInHierarchy());

    // A shirt has no slot: nothing shows, nothing breaks.
    c.SetWear(TypeItemWear::Shirt, ItemWear{"shirt9", 9, 0, 0, 5, {}, false, false});
    // Callers must expect null for a category without a slot.
    EXPECT_EQ(c.Slot(TypeItemWear::Shirt), nullptr);
    engine::Engine::Get().Reset();
}
