/*
 * Keeps the list of registered layout controllers and brings them up to date in one pass. Run
 * repeats rounds until no controller reports a change, with a cap of four so that groups undoing
 * each other's work cannot loop forever.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

std::vector<LayoutController*>& List() {
    // Allocated once and never freed, so controllers destroyed during program exit can still
    // unregister.
    static std::vector<LayoutController*>* list = new std::vector<LayoutController*>();
    return *list;
}

int Depth(const Node* n) {
    int d = 0;
    for (const Node* p = n; p; p = p->parent()) ++d;
    return d;
}

bool running = false;

}  // namespace

void LayoutRebuilder::Register(LayoutController* c) {
    if (std::find(List().begin(), List().end(), c) == List().end()) List().push_back(c);
}

void LayoutRebuilder::Unregister(LayoutController* c) {
    std::erase(List(), c);
}

void LayoutRebuilder::Run() {
    if (running) return;  // a controller reading positions must not restart the pass
    running = true;
    Canvas::UpdateAllRoots();
    for (int round = 0; round < 4; ++round) {
        std::vector<std::pair<int, LayoutController*>> order;
        for (LayoutController* c : List()) {
            auto* b = dynamic_cast<Behaviour*>(c);
            if (b && b->IsActiveAndEnabled() && b->node()) order.emplace_back(Depth(b->node()), c);
        }
        // Deepest first, so that an outer group measures its children after nested groups have
        // resized theirs.
        std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
        bool changed = false;
        // A Rebuild may unregister controllers, so each one is looked up again before use. Rebuild
        // stands left of the || so that it runs even when changed is already true.
        for (auto& [depth, c] : order)
            if (std::find(List().begin(), List().end(), c) != List().end()) changed = c->Rebuild() || changed;
        if (!changed) break;
    }
    running = false;
}

}  // namespace engine
