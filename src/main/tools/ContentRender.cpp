/*
 * Draws catalogue contact sheets and dressed-doll previews as PNG files with the game's own
 * renderer. Each image is a page: the renderer and scene are rebuilt at the needed height, nodes
 * are added, one frame is run to settle the layout, and a screenshot is saved. Renderer and scene
 * are shared global state, so pages are made strictly one after another and node pointers from an
 * earlier page must not be kept. A failed image is reported and the remaining ones are still
 * tried; the exit code then shows the failure.
 */
#include "main/tools/ContentRender.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/EngineComponents.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "game/content/ContentLibrary.h"
#include "game/duel/DollComposer.h"

namespace tessaline::tools {

namespace {

using engine::Node;
using engine::Vec2;

constexpr int kWidth = 1080;
// Six columns of 180 fill the 1080 page width exactly, so changing one of the three values means
// adjusting the others.
constexpr int kColumns = 6;
constexpr float kCellW = 180, kCellH = 270, kHeader = 80, kTitle = 120;

Node* UiNode(Node* parent, const std::string& name, Vec2 center, Vec2 size) {
    Node* n = parent->CreateChild(name);
    n->hasRect = true;
    n->sizeDelta = size;
    n->SetAnchoredPosition(center);
    return n;
}

engine::Label* AddLabel(Node* parent, const std::string& text, Vec2 center, Vec2 size, float fontSize,
                        engine::Color color) {
    auto* l = UiNode(parent, "txt", center, size)->AddComponent<engine::Label>();
    l->text = text;
    l->fontSize = fontSize;
    l->color = color;
    l->alignment = engine::TextAnchor::MiddleCenter;
    return l;
}

// A fresh scene and an output of the given height, with an overlay canvas that maps one canvas
// unit to one pixel; (0, 0) is the canvas centre.
Node* NewPage(int height, bool world) {
    // The output size is fixed when the renderer starts, and pages differ in height, so it is shut
    // down and started again for each page. On failure the error is printed and the result is
    // null, which callers must check.
    engine::Renderer::Get().Shutdown();
    std::string error;
    if (!engine::Renderer::Get().InitHeadless(kWidth, height, &error)) {
        std::fprintf(stderr, "tessaline-content: %s\n", error.c_str());
        return nullptr;
    }
    // Discards the previous page's nodes, so nothing from it shows up in this one.
    engine::Engine::Get().Reset();
    Node* root = engine::Engine::Get().SceneRoot();
    if (world) {
        auto* cam = root->CreateChild("camera")->AddComponent<engine::Camera>();
        // A page 1920 pixels high gives 9.6. Taken as half the view height, that makes 100 pixels
        // per world unit.
        cam->orthographicSize = height / 200.0f;
    }
    Node* canvasNode = root->CreateChild("canvas");
    canvasNode->hasRect = true;
    canvasNode->sizeDelta = {static_cast<float>(kWidth), static_cast<float>(height)};
    auto* canvas = canvasNode->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {static_cast<float>(kWidth), static_cast<float>(height)};
    return canvasNode;
}

bool Save(const std::string& path) {
    // Without this frame the nodes just added would be captured before being laid out.
    engine::Engine::Get().Frame(1.0 / 60.0);  // layout and wake-up
    std::string error;
    if (!engine::Renderer::Get().Screenshot(path, &error)) {
        std::fprintf(stderr, "tessaline-content: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

// One catalogue item. The caption may hold two lines split by a newline, and an empty sprite
// leaves the picture area blank.
struct Cell {
    std::string sprite, caption;
};
struct Group {
    std::string title;
    std::vector<Cell> cells;
};

bool RenderSheet(const std::string& title, const std::vector<Group>& groups, const std::string& path) {
    // The page height has to be known before the page exists, so rows are counted first, rounding
    // up: 13 items give (13 + 5) / 6 = 3 rows. One such group needs 120 + 80 + 3 * 270 = 1010, and
    // the bottom margin makes it 1050. An empty group takes only its header.
    float h = kTitle;
    for (auto& g : groups)
        h += kHeader + kCellH * static_cast<float>((g.cells.size() + kColumns - 1) / kColumns);
    int height = static_cast<int>(h) + 40;
    Node* canvas = NewPage(height, false);
    if (!canvas) return false;
    // The canvas origin is its centre and y grows upwards, so the layout starts at half the height
    // and y is lowered past each header and block of rows.
    float top = height / 2.0f;
    auto* bg = UiNode(canvas, "bg", {0, 0}, {static_cast<float>(kWidth), static_cast<float>(height)})
                   ->AddComponent<engine::Image>();
    bg->color = engine::Color::FromHex("#fdf3f8");
    AddLabel(canvas, title, {0, top - kTitle / 2}, {1000, kTitle}, 56, engine::Color::FromHex("#8a3a6a"));
    float y = top - kTitle;
    for (auto& g : groups) {
        AddLabel(canvas, g.title, {0, y - kHeader / 2}, {1000, kHeader}, 40,
                 engine::Color::FromHex("#6a4a8a"));
        y -= kHeader;
        for (size_t i = 0; i < g.cells.size(); ++i) {
            int col = static_cast<int>(i % kColumns), row = static_cast<int>(i / kColumns);
            // Centre of the cell. Column 0 lies at -540 + 90 = -450 and column 5 at 450; the first
            // row lies 135 below the current y.
            Vec2 c{-kWidth / 2.0f + kCellW * (col + 0.5f), y - kCellH * (row + 0.5f)};
            auto* tile = UiNode(canvas, "tile", c, {kCellW - 12, kCellH - 12})->AddComponent<engine::Image>();
            tile->color = engine::Color::FromHex("#ffffff");
            // The picture is 150 by 170 and sits 34 above the cell centre, so it ends 51 below
            // that centre. The caption lines are centred 83 and 113 below it, inside the tile.
            auto* pic = UiNode(canvas, "pic", {c.x, c.y + 34}, {kCellW - 30, kCellH - 100})
                            ->AddComponent<engine::Image>();
            pic->sprite = g.cells[i].sprite;
            pic->preserveAspect = true;
            // An image without a sprite is made transparent so that no plain box covers the tile.
            if (pic->sprite.empty()) pic->color = engine::Color::Clear();
            // Without a newline the position is npos, so the first label takes the whole caption
            // and the second is left out.
            auto nl = g.cells[i].caption.find('\n');
            AddLabel(canvas, g.cells[i].caption.substr(0, nl), {c.x, c.y - kCellH / 2 + 52},
                     {kCellW - 16, 36}, 24, engine::Color::FromHex("#5a3a5a"));
            if (nl != std::string::npos)
                AddLabel(canvas, g.cells[i].caption.substr(nl + 1), {c.x, c.y - kCellH / 2 + 22},
                         {kCellW - 16, 36}, 24, engine::Color::FromHex("#b0457a"));
        }
        // Must use the same rounding as the height calculation above, or groups would overlap or
        // run off the page.
        y -= kCellH * static_cast<float>((g.cells.size() + kColumns - 1) / kColumns);
    }
    return Save(path);
}

// Builds the two-line text that RenderSheet splits at the newline: id 7, price 0 and 30 points
// give "#7  free" over "30 points".
std::string Caption(int id, int price, int point) {
    return "#" + std::to_string(id) + "  " +
           (price == 0 ? std::string("free") : std::to_string(price) + " coins") + "\n" +
           std::to_string(point) + " points";
}

std::vector<Group> WearGroups(const ItemDataWear& data) {
    std::vector<Group> groups;
    for (auto& cat : data.ItemWearDatas) {
        Group g{std::string(ToString(cat.typeItem)) + " (" + std::to_string(cat.items.size()) + ")", {}};
        for (auto& item : cat.items)
            g.cells.push_back({item.sprite, Caption(item.ID, item.price, item.point)});
        groups.push_back(std::move(g));
    }
    return groups;
}

const auto& kTopics = kDrawableTopics;

}  // namespace

int RenderSheets(const std::string& contentDir, const std::string& outDir) {
    engine::Assets::Get().SetContentDir(contentDir);
    engine::RegisterEngineComponents();
    std::filesystem::create_directories(outDir);
    ContentLibrary lib(contentDir);
    bool ok = true;
    // The &= form evaluates its right side even after a failure, so a sheet that cannot be written
    // does not stop the next ones.
    ok &= RenderSheet("Hair (shared)", WearGroups(*lib.Load<ItemDataWear>(ContentLibrary::kHairAll)),
                      outDir + "/sheet_HairAll.png");
    for (TypeTopic t : kTopics) {
        std::string name(ToString(t));
        // The topic's text form is part of both the catalogue path and the output name, so
        // renaming a topic also changes which catalogue is loaded.
        ok &= RenderSheet(name + " wear", WearGroups(*lib.Load<ItemDataWear>("Catalogues/Wear_" + name)),
                          outDir + "/sheet_Wear_" + name + ".png");
    }
    std::vector<Group> make;
    for (auto& grp : lib.Load<ItemDataMake>(ContentLibrary::kMakeCatalogue)->items) {
        Group g{std::string(ToString(grp.typeItem)) + " (" + std::to_string(grp.itemMakes.size()) + ")", {}};
        for (auto& item : grp.itemMakes)
            g.cells.push_back({item.sprite, Caption(item.ID, item.price, item.point)});
        make.push_back(std::move(g));
    }
    ok &= RenderSheet("Makeup", make, outDir + "/sheet_Make.png");
    engine::Engine::Get().Reset();
    return ok ? 0 : 1;
}

namespace {

// Dresses the doll in the highest-scoring offered item of each wear category, optionally adds
// makeup, and prints the summed points at the top. The doll and background are world nodes seen by
// the camera, while the text sits on the canvas.
bool RenderPreview(ContentLibrary& lib, TypeTopic topic, int step, bool makeup, const std::string& path) {
    Node* canvas = NewPage(1920, true);
    if (!canvas) return false;
    Node* root = engine::Engine::Get().SceneRoot();
    auto topics = lib.Load<TopicData>(ContentLibrary::kTopics);
    // A topic with no entry or no background listed is still rendered, just without a backdrop;
    // otherwise the first background is used.
    for (auto& t : topics->itemTopics)
        if (t.typeTopic == topic && !t.dataBGs.empty()) {
            Node* bg = root->CreateChild("bg");
            bg->sortingLayer = "Background";
            bg->AddComponent<engine::SpriteRenderer>()->sprite = t.dataBGs[0].bg;
        }
    auto doll = lib.Load<DollTemplate>(ContentLibrary::kDollTemplate);
    Node* dollRoot = root->CreateChild("doll");
    // Lowers the doll by 1.2 units, or 120 pixels at this page's camera scale.
    dollRoot->localPosition = {0, -1.2f, 0};
    DollComposer composer(*doll, dollRoot);

    auto offer = lib.Load<WearExample>(ContentLibrary::WearPath(topic, step));
    auto hair = lib.Load<ItemDataWear>(ContentLibrary::kHairAll);
    int total = 0;
    for (auto& info : offer->wears) {
        // Hair is looked up in the shared catalogue under topic None, the rest in the offer's own
        // catalogue under its topic. Mixing the two would search the wrong lists.
        const ItemDataWear& cat = info.typeItem == TypeItemWear::Hair ? *hair : *offer->itemData;
        TypeTopic catTopic = info.typeItem == TypeItemWear::Hair ? TypeTopic::None : offer->typeTopic;
        std::optional<ItemWear> best;
        for (int id : info.SplitID(1, engine::Random::Shared())) {
            ItemWear item = cat.GetItemByID(id, catTopic, info.typeItem);
            // Price plays no part in the choice, and on equal points the item listed first stays.
            if (!best || item.point > best->point) best = item;
        }
        // A category whose chosen item has no picture is left bare and adds nothing to the total,
        // so the printed points match what is worn.
        if (!best || best->sprite.empty()) continue;
        composer.SetWear(info.typeItem, *best);
        total += best->point;
    }
    if (makeup) {
        // Festival has its own makeup offer; every other topic shows that of level 1, whatever
        // step was asked for.
        auto level = lib.Load<LevelData>(ContentLibrary::LevelPath(1));
        auto make = topic == TypeTopic::Festival ? lib.Load<MakeExample>(ContentLibrary::kMakeFestival)
                                                 : level->makeExample;
        for (auto& info : make->makes) {
            auto ids = info.SplitID();
            if (!ids || ids->empty()) continue;
            // Takes the first listed item, not the one with the most points as for wear.
            ItemMake item = make->itemData->GetItemByID(ids->front(), info.typeItem);
            composer.SetMakeIcon(info.typeItem, item);
            total += item.point;
        }
    }
    // The label is centred 880 above the middle of a page reaching 960, so it stays clear of the
    // top edge. It is added last because the total is only complete now.
    AddLabel(canvas,
             std::string(ToString(topic)) + " · step " + std::to_string(step) + " · " +
                 std::to_string(total) + " points",
             {0, 880}, {1000, 90}, 48, engine::Color::FromHex("#8a3a6a"));
    return Save(path);
}

}  // namespace

// Returns 0 when every image was written, 1 when one failed and 2 for an unknown topic. The path
// is a folder, created if needed, for all topics, and the PNG file itself for a single one.
int RenderPreviews(const std::string& contentDir, const std::string& topic, int step, bool makeup,
                   const std::string& outPath) {
    engine::Assets::Get().SetContentDir(contentDir);
    engine::RegisterEngineComponents();
    ContentLibrary lib(contentDir);
    bool ok = true;
    if (topic == "all") {
        std::filesystem::create_directories(outPath);
        for (TypeTopic t : kTopics)
            ok &= RenderPreview(
                lib, t, step, makeup,
                outPath + "/preview_" + std::string(ToString(t)) + "_" + std::to_string(step) + ".png");
    } else {
        auto parsed = ParseTypeTopic(topic);
        // None can be a valid name to the parser but is no topic to dress for, so it is refused
        // like an unknown one.
        if (!parsed || *parsed == TypeTopic::None) {
            std::fprintf(stderr,
                         "tessaline-content preview: unknown topic \"%s\" (Princess ... Festival, or all)\n",
                         topic.c_str());
            return 2;
        }
        ok = RenderPreview(lib, *parsed, step, makeup, outPath);
    }
    engine::Engine::Get().Reset();
    return ok ? 0 : 1;
}

}  // namespace tessaline::tools
