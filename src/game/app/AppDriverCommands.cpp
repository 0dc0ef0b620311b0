/*
 * Gives a driver script commands that set off the game's fades, popups, currency effects and
 * consent outcomes, and expectations that check the result. Register hands the handlers to the
 * driver; each gets the split command line and returns an empty string on success or the text of
 * the failure. A fly-in and its check meet in one shared record: the command clears and stamps it,
 * arriving icons append their times, and the arrivals check reads it later. Box commands and
 * checks work on the live popup stack.
 */
#include "game/app/AppDriverCommands.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/driver/Driver.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/time/GameTime.h"
#include "game/GameSetup.h"
#include "game/app/GameController.h"
#include "game/app/boxes/BaseBox.h"
#include "game/app/boxes/BoxController.h"
#include "game/rewards/MoneyEffectController.h"
#include "services/consent/ConsentSimulator.h"

namespace tessaline {

namespace {

using Line = engine::Driver::Line;

std::string Usage(const char* text) {
    return std::string("usage: ") + text;
}

// Accepts the text only when all of it is one finite number: "12" gives 12, while "12s", "inf" and
// "nan" give nothing. The empty test is needed because strtod then stops at the start, which is
// also the end, and would pass as 0.
std::optional<double> Number(const std::string& s) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<Item> Kind(const std::string& s) {
    if (s == "coin" || s == "Coin") return Item::Coin;
    if (s == "light" || s == "Light") return Item::Light;
    if (s == "heart" || s == "Heart") return Item::Heart;
    return std::nullopt;
}

std::optional<engine::Color> Colour(const std::string& s) {
    if (s == "red") return engine::Color{1, 0, 0, 1};
    if (s == "green") return engine::Color{0, 1, 0, 1};
    if (s == "white") return engine::Color{1, 1, 1, 1};
    if (s == "grey") return engine::Color{0.5f, 0.5f, 0.5f, 1};
    return std::nullopt;
}

// The fly-in under test: when it was asked for and when each icon arrived (unscaled time).
struct Arrivals {
    double askedAt = 0;
    std::vector<double> times;
};
// Allocated once and never freed, so the record outlives the effect callbacks that write to it,
// even while statics are destroyed at exit.
Arrivals& Recorded() {
    static auto* a = new Arrivals();
    return *a;
}

MoneyEffectController* Effects(std::string* error) {
    GameController* root = GameController::Instance;
    if (!root || !root->moneyEffectController) {
        *error = "no effect controller (the app root is not up yet)";
        return nullptr;
    }
    return root->moneyEffectController;
}

std::string EffectCommand(const Line& l) {
    // The command word is args[0], so "effect flyin coin 5" has four args, with the kind in
    // args[2] and the count in args[3].
    if (l.args.size() < 2)
        return Usage(
            "effect flyin KIND COUNT | effect flyup KIND TEXT [short] | effect text TEXT [COLOUR] [short] | "
            "effect fail-video");
    std::string error;
    MoneyEffectController* fx = Effects(&error);
    // Refused before the sub-command is looked at, so the branches below, fail-video included, can
    // rely on the app root existing.
    if (!fx) return "effect: " + error;
    const std::string& what = l.args[1];
    // From the middle of the view to a counter near its top right corner.
    const engine::Vec3 from{0, 0, 0}, to{3.5f, 8, 0};
    if (what == "flyin" || what == "flyin2") {
        if (l.args.size() < 4) return Usage("effect flyin KIND COUNT");
        auto kind = Kind(l.args[2]);
        auto count = Number(l.args[3]);
        if (!kind) return "effect flyin: expected coin, light or heart, found \"" + l.args[2] + "\"";
        if (!count || *count < 0) return "effect flyin: expected a count, found \"" + l.args[3] + "\"";
        // Reset before the spawn, so an icon that arrives during the call itself is still
        // recorded. The callback below writes through the shared record, so arrivals of an earlier
        // fly-in still under way count towards the newer one.
        Recorded() = {engine::Time().unscaledTime, {}};
        auto arrive = [] { Recorded().times.push_back(engine::Time().unscaledTime); };
        if (what == "flyin")
            fx->SpawnEffect_GoDestination(from, *kind, static_cast<int>(*count), arrive, to);
        else
            fx->SpawnEffect_GoDestination2(from, *kind, 0, arrive, to, false, nullptr,
                                           static_cast<int>(*count));
        return {};
    }
    // The flag is read from the last position, so it works with or without a colour before it:
    // "effect flyup coin +5 red short" and "effect flyup coin +5 short" both set it.
    bool shortRise = l.args.back() == "short";
    if (what == "flyup") {
        if (l.args.size() < 4) return Usage("effect flyup KIND TEXT [COLOUR] [short]");
        auto kind = Kind(l.args[2]);
        if (!kind) return "effect flyup: expected coin, light or heart, found \"" + l.args[2] + "\"";
        engine::Color colour = engine::Color::White();
        // In "effect flyup coin +5 short" the fifth word is the flag, so it must skip the colour
        // lookup, and the text stays white.
        if (l.args.size() > 4 && l.args[4] != "short") {
            auto c = Colour(l.args[4]);
            if (!c) return "effect flyup: expected red, green, white or grey, found \"" + l.args[4] + "\"";
            colour = *c;
        }
        fx->SpawnEffect_FlyUp(from, *kind, l.args[3], colour, shortRise);
        return {};
    }
    if (what == "text") {
        if (l.args.size() < 3) return Usage("effect text TEXT [COLOUR] [short]");
        engine::Color colour = engine::Color::White();
        if (l.args.size() > 3 && l.args[3] != "short") {
            auto c = Colour(l.args[3]);
            if (!c) return "effect text: expected red, green, white or grey, found \"" + l.args[3] + "\"";
            colour = *c;
        }
        fx->SpawnEffectText_FlyUp(from, l.args[2], colour, shortRise);
        return {};
    }
    if (what == "fail-video") {
        GameController::Instance->ShowFailVideo(from);
        return {};
    }
    return "effect: unknown kind \"" + what + "\" (flyin, flyin2, flyup, text, fail-video)";
}

// FIRST is the delay from the call to the first arrival, and GAP is the span from the first to the
// last, not the step between neighbours. Asked at 10.0 s with arrivals at 10.8, 10.9 and 11.0,
// "expect arrivals 3 0.8 0.2" holds: 10.8 - 10.0 = 0.8 and 11.0 - 10.8 = 0.2.
std::string ExpectArrivals(const Line& l) {
    if (l.args.size() < 5) return Usage("expect arrivals COUNT FIRST GAP [TOLERANCE]");
    auto count = Number(l.args[2]), first = Number(l.args[3]), gap = Number(l.args[4]);
    double tol = l.args.size() > 5 ? Number(l.args[5]).value_or(0.05) : 0.05;
    if (!count || !first || !gap) return "expect arrivals: expected numbers";
    const Arrivals& a = Recorded();
    std::ostringstream found;
    found << a.times.size() << " arrivals";
    if (!a.times.empty())
        found << ", the first " << a.times.front() - a.askedAt << " s after the call, the last "
              << a.times.back() - a.times.front() << " s after the first";
    bool ok = static_cast<double>(a.times.size()) == *count;
    // Times are compared only once the count matches, and front and back need at least one
    // element, so "expect arrivals 0 0 0" passes on an empty record.
    if (ok && !a.times.empty())
        ok = std::fabs(a.times.front() - a.askedAt - *first) <= tol &&
             std::fabs(a.times.back() - a.times.front() - *gap) <= tol;
    if (!ok)
        return "expect arrivals: expected " + l.args[2] + " arrivals, the first " + l.args[3] +
               " s after the call, the last " + l.args[4] + " s after the first; found " + found.str();
    return {};
}

// Gives name and drawing order in stack order, such as "A 10, B 20". The print command and the
// failure text of ExpectBoxes share it, so both read alike.
std::string DescribeBoxes() {
    if (!BoxController::Instance) return "no popup stack";
    std::string s;
    for (BaseBox* b : BoxController::Instance->boxStack)
        s += (s.empty() ? "" : ", ") + b->node()->name + " " + std::to_string(b->DrawingOrder());
    return s.empty() ? "empty" : s;
}

std::string BoxCommand(const Line& l) {
    if (l.args.size() < 2) return Usage("box open TEMPLATE [NAME] | box close-top");
    if (l.args[1] == "open") {
        if (l.args.size() < 3) return Usage("box open TEMPLATE [NAME]");
        BaseBox* box = BaseBox::CreateFromTemplate<BaseBox>(l.args[2]);
        if (!box) return "box open: the template \"" + l.args[2] + "\" could not be built (see the log)";
        if (l.args.size() > 3) box->node()->name = l.args[3];
        box->Show();
        return {};
    }
    if (l.args[1] == "close-top") {
        // The check must come first, because back() on an empty stack is undefined behaviour.
        if (!BoxController::Instance || BoxController::Instance->IsEmptyStackBox())
            return "box close-top: the popup stack is empty";
        BoxController::Instance->boxStack.back()->Close();
        return {};
    }
    return "box: unknown action \"" + l.args[1] + "\" (open, close-top)";
}

// Compares the whole stack from the oldest box, by length and order: with orders 10 and 20 open,
// "expect boxes 10 20" passes, while "20 10" and "10" fail. With no orders given it expects an
// empty stack, which a missing controller also satisfies.
std::string ExpectBoxes(const Line& l) {
    std::vector<int> want;
    for (size_t i = 2; i < l.args.size(); ++i) {
        auto v = Number(l.args[i]);
        if (!v) return "expect boxes: expected drawing orders, found \"" + l.args[i] + "\"";
        want.push_back(static_cast<int>(*v));
    }
    std::vector<int> found;
    if (BoxController::Instance)
        for (BaseBox* b : BoxController::Instance->boxStack) found.push_back(b->DrawingOrder());
    if (found != want) {
        std::string w;
        for (int v : want) w += (w.empty() ? "" : " ") + std::to_string(v);
        return "expect boxes: expected orders [" + w + "] from the oldest, found [" + DescribeBoxes() + "]";
    }
    return {};
}

std::string ExpectFill(const Line& l) {
    if (l.args.size() < 4) return Usage("expect fill TARGET VALUE [TOLERANCE]");
    std::string error;
    engine::Node* n = engine::Driver::Resolve(l.args[2], &error);
    if (!n) return "expect fill " + l.args[2] + ": " + error;
    auto* image = n->GetComponent<engine::Image>();
    if (!image) return "expect fill " + l.args[2] + ": " + n->Path() + " has no image";
    auto want = Number(l.args[3]);
    double tol = l.args.size() > 4 ? Number(l.args[4]).value_or(0.01) : 0.01;
    if (!want) return "expect fill: expected a number, found \"" + l.args[3] + "\"";
    // With the default tolerance of 0.01 and 0.5 wanted, a fill of 0.495 passes and 0.48 fails.
    if (std::fabs(image->fillAmount - *want) > tol)
        return "expect fill " + l.args[2] + ": expected " + l.args[3] + ", found " +
               std::to_string(image->fillAmount) + " (" + n->Path() + ")";
    return {};
}

}  // namespace

void AppDriverCommands::Register(engine::Driver& driver) {
    driver.RegisterSetTarget("consent", [](const Line& l) -> std::string {
        if (l.args.size() < 3)
            return Usage(
                "set consent required|not-required|obtained|unknown|fail-update|fail-load|"
                "fail-form|no-fail|never|latency SECONDS ...");
        std::string error;
        // Leaves out "set" and "consent", so the simulator gets just the outcome words, several at
        // once if given.
        std::vector<std::string> words(l.args.begin() + 2, l.args.end());
        if (!services::ConsentSimulator::Get().ApplyWords(words, &error)) return "set consent: " + error;
        return {};
    });
    driver.RegisterCommand(
        "relaunch",
        [](const Line&) -> std::string {
            RelaunchGame();
            return {};
        },
        "relaunch: a second launch of the game on the same data");
    driver.RegisterCommand(
        "fade",
        [](const Line& l) -> std::string {
            if (l.args.size() < 2) return Usage("fade SCENE [SCENE...]");
            if (!GameController::Instance) return "fade: the app root is not up yet";
            // The requests go out in one frame, and Initiate::Fade ignores a request while a fade
            // runs, so "fade Home Shop" from rest loads Home and drops Shop.
            for (size_t i = 1; i < l.args.size(); ++i) GameController::Instance->LoadScene(l.args[i]);
            return {};
        },
        "fade SCENE [SCENE...]: scene changes through the root's fade, all in this frame");
    driver.RegisterCommand("effect", EffectCommand, "effect ...: the currency effects");
    driver.RegisterCommand("box", BoxCommand, "box open TEMPLATE [NAME] | box close-top");
    driver.RegisterExpectKind("arrivals", ExpectArrivals);
    driver.RegisterExpectKind("boxes", ExpectBoxes);
    driver.RegisterExpectKind("fill", ExpectFill);
    driver.RegisterPrintKind("boxes", [](const Line&) -> std::string {
        std::cout << "boxes: " << DescribeBoxes() << std::endl;
        return {};
    });
}

}  // namespace tessaline
