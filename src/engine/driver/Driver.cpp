/*
 * Runs a line-based script against the live game, to drive and check it. Run feeds each line to
 * Execute, which tokenizes it and passes it to Dispatch; that looks up the first word in a table
 * of handlers, and set, expect and print look up their second word in tables of their own. A
 * handler returns an empty string for success and a message for failure, and the first failure
 * ends the run. Input commands queue events and then run frames through the hooks, so the game
 * handles them in its own loop.
 */
#include "engine/driver/Driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/layout/Layout.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/GameTime.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// The whole word must be a finite number: "1.5" parses, while "3s", "inf" and an empty word give
// nullopt. Commands can therefore report a typo instead of using the part that happened to parse.
std::optional<double> ParseNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "x,y" screen coordinates.
std::optional<Vec2> ParsePoint(const std::string& s) {
    auto comma = s.find(',');
    if (comma == std::string::npos) return std::nullopt;
    // The split is at the first comma. "540,960" gives (540, 960); "1,2,3" fails because "2,3" is
    // not a whole number word.
    auto x = ParseNumber(s.substr(0, comma)), y = ParseNumber(s.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

// The first component that answers wins, in component order; nullopt means that none of them shows
// text.
std::optional<std::string> TextOf(Node* n) {
    for (auto& c : n->components())
        if (auto t = c->InspectText()) return t;
    return std::nullopt;
}

// nullopt means no component takes input at all, which callers keep apart from a false, meaning
// one that is switched off.
std::optional<bool> InteractableOf(Node* n) {
    for (auto& c : n->components())
        if (auto t = c->InspectInteractable()) return t;
    return std::nullopt;
}

void CollectByName(Node* n, const std::string& name, std::vector<Node*>& out) {
    // Destroyed nodes are left out of the matches, so they cannot make a name ambiguous. Inactive
    // ones are kept.
    if (n->name == name && !n->IsDestroyed()) out.push_back(n);
    for (auto& c : n->children()) CollectByName(c.get(), name, out);
}

// n counts the command word too, so "wait <seconds>" needs 2. An empty result means there are
// enough words, which is why callers return e only when it is not empty.
std::string Need(const Driver::Line& l, size_t n, const char* usage) {
    if (l.args.size() < n) return std::string("usage: ") + usage;
    return {};
}

}  // namespace

// Fills the command and set tables. Many handlers capture this, so they are valid only while the
// Driver stays at the same address. The Register methods write to the same tables later and
// replace an entry of the same name.
Driver::Driver(Hooks hooks) : hooks_(std::move(hooks)) {
    commands_["wait"] = [this](const Line& l) { return CmdWait(l); };
    commands_["frames"] = [this](const Line& l) {
        if (auto e = Need(l, 2, "frames <count>"); !e.empty()) return e;
        auto n = ParseNumber(l.args[1]);
        if (!n || *n < 0) return std::string("frames: expected a count, found ") + Quote(l.args[1]);
        // A fraction is cut off: 2.9 runs two frames, and 0.5 runs none.
        for (int i = 0; i < static_cast<int>(*n); ++i) hooks_.frame();
        return std::string();
    };
    commands_["tap"] = [this](const Line& l) { return CmdTap(l); };
    commands_["drag"] = [this](const Line& l) { return CmdDrag(l); };
    commands_["type"] = [this](const Line& l) { return CmdType(l); };
    commands_["key"] = [this](const Line& l) { return CmdKey(l); };
    commands_["expect"] = [this](const Line& l) { return CmdExpect(l); };
    commands_["print"] = [this](const Line& l) { return CmdPrint(l); };
    commands_["set"] = [this](const Line& l) { return CmdSet(l); };
    commands_["screenshot"] = [this](const Line& l) { return CmdScreenshot(l); };
    commands_["background"] = [](const Line&) {
        Device::Get().NotifyPause(true);
        return std::string();
    };
    commands_["foreground"] = [](const Line&) {
        Device::Get().NotifyPause(false);
        return std::string();
    };
    commands_["quit"] = [this](const Line&) {
        // Run tests this flag before it reads another line, so nothing after quit is executed. The
        // hook is optional.
        quit_ = true;
        if (hooks_.quit) hooks_.quit();
        return std::string();
    };
    commands_["load-layout"] = [this](const Line& l) {
        if (auto e = Need(l, 2, "load-layout <file.json>"); !e.empty()) return e;
        // A layout file as the whole scene (fixtures); relative paths start at the script's folder.
        std::string file = l.args[1];
        // Run sets scriptDir_ from the script's own path: in "tests/menu.txt" the word "box.json"
        // becomes "tests/box.json".
        if (!file.empty() && file[0] != '/') file = scriptDir_ + "/" + file;
        auto text = ReadFile(file);
        if (!text) return "load-layout: cannot read " + file;
        std::string why;
        auto doc = ParseJson(*text, &why);
        if (!doc) return "load-layout: " + file + ": " + why;
        // The file is read, parsed and built before the scene root is replaced, so a bad layout
        // ends the command with the old root still in place.
        LayoutResult r = Layout::FromJson(*doc, file);
        if (!r.ok()) return "load-layout: " + r.ErrorText();
        hooks_.frame();  // a scene load the start-up asked for happens first, not over the fixture
        EventBus::Get().Reset();
        Engine::Get().SetSceneRoot(std::move(r.root));
        // Gives the new scene one frame before the next script line looks at it.
        hooks_.frame();
        return std::string();
    };
    commands_["load"] = [](const Line& l) {
        if (auto e = Need(l, 2, "load <scene>"); !e.empty()) return e;
        // Runs no frame itself, unlike load-layout; the script has to move time on with wait or
        // frames.
        SceneManager::Get().LoadScene(l.args[1]);
        return std::string();
    };

    // Set handlers get the whole line: args[0] is "set" and args[1] the target, so values start at
    // args[2] and Need counts all three.
    setTargets_["network"] = [](const Line& l) {
        if (auto e = Need(l, 3, "set network none|carrier|wifi"); !e.empty()) return e;
        const std::string& v = l.args[2];
        if (v == "none")
            Device::Get().SetInternetReachability(NetworkReachability::NotReachable);
        else if (v == "carrier")
            Device::Get().SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
        else if (v == "wifi")
            Device::Get().SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        else
            return "set network: expected none, carrier or wifi, found " + Quote(v);
        return std::string();
    };
    setTargets_["language"] = [](const Line& l) {
        if (auto e = Need(l, 3, "set language <Name>"); !e.empty()) return e;
        // Stored as given, with no check against the known names. The game reads it back
        // unchanged, so it must be spelled as Device reports languages: "Spanish", not "es".
        Device::Get().SetSystemLanguage(l.args[2]);
        return std::string();
    };
    setTargets_["clock"] = [](const Line& l) {
        if (auto e = Need(l, 3, "set clock YYYY-MM-DD [hh:mm:ss] | set clock +SECONDS | -SECONDS");
            !e.empty())
            return e;
        // Only a simulated clock can be moved. The cast gives null for any other kind, and the
        // command then fails instead of quietly doing nothing.
        auto* sim = dynamic_cast<SimulatedClock*>(&DeviceClock());
        if (!sim) return std::string("set clock: the device clock is the system clock (windowed run)");
        const std::string& v = l.args[2];
        // The sign picks the relative form: "+3600" moves the clock one hour on. An unsigned
        // "3600" is read as a date below and refused.
        if (v[0] == '+' || v[0] == '-') {
            auto s = ParseNumber(v);
            if (!s) return "set clock: expected +SECONDS or -SECONDS, found " + Quote(v);
            sim->Advance(*s);  // a jump without frames: how a suspended app sees time pass
            return std::string();
        }
        int y, mo, d, h = 0, mi = 0, sec = 0;
        // An unquoted date and time arrive as two words and are joined again here; a quoted one is
        // already whole in v.
        std::string when = v + (l.args.size() > 3 ? " " + l.args[3] : "");
        // Three matches are enough, since the time parts start at 0: "2024-05-01" means midnight
        // and "2024-05-01 08:30" means 08:30:00. The count has to be tested first, because y, mo
        // and d hold no value until sscanf has filled them.
        if (std::sscanf(when.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &sec) < 3 || mo < 1 ||
            mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 59)
            return "set clock: expected YYYY-MM-DD hh:mm:ss, found " + Quote(when);
        sim->Set(DateTime::FromCivil(y, mo, d, h, mi, sec));
        return std::string();
    };
    setTargets_["timescale"] = [](const Line& l) {
        if (auto e = Need(l, 3, "set timescale <value>"); !e.empty()) return e;
        auto v = ParseNumber(l.args[2]);
        if (!v || *v < 0) return "set timescale: expected a number >= 0, found " + Quote(l.args[2]);
        Time().timeScale = static_cast<float>(*v);
        return std::string();
    };
    setTargets_["pref"] = [](const Line& l) {
        // Five words are needed even for an empty text, which is written as "". A text with spaces
        // must be quoted, or only its first word is stored.
        if (auto e = Need(l, 5, "set pref int|float|text <key> <value>"); !e.empty()) return e;
        const std::string &type = l.args[2], &key = l.args[3], &value = l.args[4];
        // Text is handled before the number check, which would refuse ordinary words. An int below
        // is cut toward zero, so 3.9 is stored as 3.
        if (type == "text") {
            Prefs().SetString(key, value);
            return std::string();
        }
        auto v = ParseNumber(value);
        if (!v) return "set pref: expected a number, found " + Quote(value);
        if (type == "int")
            Prefs().SetInt(key, static_cast<int>(*v));
        else if (type == "float")
            Prefs().SetFloat(key, static_cast<float>(*v));
        else
            return "set pref: expected int, float or text, found " + Quote(type);
        return std::string();
    };
    // These names fail with a plain message until RegisterSetTarget puts a real handler in their
    // place. Capturing the pointer is enough, as it points to a string literal that lives as long
    // as the program.
    for (const char* later : {"ads", "consent", "remote"})
        setTargets_[later] = [later](const Line&) {
            return std::string("set ") + later + ": not available yet";
        };
}

void Driver::RegisterCommand(const std::string& name, Handler handler, const std::string& help) {
    commands_[name] = std::move(handler);
    // Registering a name again without help replaces the handler but keeps the earlier help text.
    if (!help.empty()) help_[name] = help;
}
void Driver::RegisterSetTarget(const std::string& t, Handler h) {
    setTargets_[t] = std::move(h);
}
// CmdExpect looks in this table before its built-in kinds, so a kind registered as "text" takes
// over from the built-in one. Print kinds work the same way.
void Driver::RegisterExpectKind(const std::string& k, Handler h) {
    expectKinds_[k] = std::move(h);
}
void Driver::RegisterPrintKind(const std::string& k, Handler h) {
    printKinds_[k] = std::move(h);
}

// Splits a line into words: tap "Play Button" # start gives tap and Play Button. A blank or
// comment line gives an empty list, which is a success; nullopt is kept for a quote that never
// closes.
std::optional<std::vector<std::string>> Driver::Tokenize(const std::string& line, std::string* error) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // Tested only where a word would begin, so "a#b" is one word and a '#' inside quotes is
        // plain text.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        // A quote is special only at the start of a word; further in, it is an ordinary character.
        // Quoting is also the one way to write an empty word.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    // \n becomes a line break; any other escaped character stands for itself,
                    // which covers \" and \\.
                    word += e == 'n' ? '\n' : e;
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                if (error) *error = "unterminated quote";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        out.push_back(std::move(word));
    }
    return out;
}

// Finds a node by path or name. For "Menu/Play" each root is first asked for that path below
// itself, then, if the root is called Menu, for "Play". Only when every root fails is "Menu"
// searched for in the whole tree, and there it must be unique. The first root that answers wins,
// with no check for a second match. error may be null when the caller does not need the reason.
Node* Driver::Resolve(const std::string& target, std::string* error) {
    auto roots = Engine::Get().Roots();
    for (Node* root : roots) {
        if (Node* n = root->Find(target)) return n;
        auto slash = target.find('/');
        if (target.substr(0, slash) == root->name) {
            if (slash == std::string::npos) return root;
            if (Node* n = root->Find(target.substr(slash + 1))) return n;
        }
    }
    // Else the first step is a unique name anywhere and the rest a path below it.
    auto slash = target.find('/');
    std::string head = target.substr(0, slash);
    std::vector<Node*> found;
    for (Node* root : roots) CollectByName(root, head, found);
    // Once the first step is unique the search is settled: if the rest of the path is not below
    // that node, the lookup fails and names where it looked.
    if (found.size() == 1) {
        if (slash == std::string::npos) return found[0];
        if (Node* n = found[0]->Find(target.substr(slash + 1))) return n;
        if (error) *error = "no object " + Quote(target) + " below " + found[0]->Path();
        return nullptr;
    }
    // Here found is either empty or holds at least two nodes, so the message can name found[0] and
    // found[1] without another size check.
    if (error) {
        if (found.empty()) {
            *error = "no object " + Quote(target) + " in the scene";
        } else {
            *error = "name " + Quote(head) + " is not unique (" + std::to_string(found.size()) +
                     " objects: " + found[0]->Path() + ", " + found[1]->Path() +
                     (found.size() > 2 ? ", ..." : "") + "); give a path";
        }
    }
    return nullptr;
}

std::string Driver::DescribeNode(Node* n) {
    std::ostringstream s;
    Vec3 p = n->localPosition;
    // [inactive] marks a node switched off itself; [hidden] marks one that is on but sits below an
    // inactive ancestor. A node never shows both.
    s << n->name << (n->activeSelf() ? "" : " [inactive]")
      << (n->ActiveInHierarchy() || !n->activeSelf() ? "" : " [hidden]") << " pos(" << p.x << ", " << p.y
      << ")";
    if (n->sortingLayer != "Default" || n->sortingOrder != 0)
        s << " layer " << n->sortingLayer << "/" << n->sortingOrder;
    if (auto t = TextOf(n)) s << " text " << Quote(*t);
    if (auto i = InteractableOf(n); i && !*i) s << " [not interactable]";
    std::string types;
    for (auto& c : n->components()) types += std::string(types.empty() ? "" : ",") + c->TypeName();
    if (!types.empty()) s << " {" << types << "}";
    return s.str();
}

// Writes one line per node, parents before children, indented two spaces per level, so a
// grandchild of root starts four columns in.
std::string Driver::DescribeTree(Node* root, int depth) {
    std::string out = std::string(static_cast<size_t>(depth) * 2, ' ') + DescribeNode(root) + "\n";
    for (auto& c : root->children()) out += DescribeTree(c.get(), depth + 1);
    return out;
}

void Driver::Print(const std::string& text) {
    // The text goes to output_ as well as to standard output. Both get a closing newline only if
    // the text lacks one, so a tree, which already ends in one, is not followed by a blank line.
    output_ += text;
    if (text.empty() || text.back() != '\n') output_ += "\n";
    std::cout << text << (text.empty() || text.back() != '\n' ? "\n" : "") << std::flush;
}

std::string Driver::Execute(const std::string& text, const std::string& fileName, int number) {
    std::string error;
    auto words = Tokenize(text, &error);
    // Built before the words are checked, so a tokenizing error also carries the file and line
    // number.
    Line line{fileName, number, {}};
    if (!words) return line.Where() + ": " + error;
    if (words->empty()) return {};
    line.args = std::move(*words);
    std::string failure = Dispatch(line);
    return failure.empty() ? failure : line.Where() + ": " + failure;
}

std::string Driver::Dispatch(const Line& line) {
    // args must not be empty; Execute returns early for blank and comment lines, which keeps this
    // index valid.
    auto it = commands_.find(line.args[0]);
    if (it == commands_.end()) return "unknown command " + Quote(line.args[0]) + " (see docs/driver.md)";
    return it->second(line);
}

// Executes lines until the input ends, quit is run or a line fails. A failure goes to standard
// error and gives 1; the other two give 0. Blank lines count too, so the reported number matches
// the script in an editor.
int Driver::Run(std::istream& in, const std::string& fileName) {
    auto slash = fileName.rfind('/');
    // "tests/ui/menu.txt" gives "tests/ui"; a name without a slash gives ".", the working folder.
    scriptDir_ = slash == std::string::npos ? "." : fileName.substr(0, slash);
    std::string text;
    int number = 0;
    while (!quit_ && std::getline(in, text)) {
        ++number;
        std::string failure = Execute(text, fileName, number);
        if (!failure.empty()) {
            std::cerr << "FAILED " << failure << std::endl;
            return 1;
        }
    }
    return 0;
}

std::string Driver::CmdWait(const Line& l) {
    if (auto e = Need(l, 2, "wait <seconds>"); !e.empty()) return e;
    auto s = ParseNumber(l.args[1]);
    if (!s || *s < 0) return "wait: expected seconds, found " + Quote(l.args[1]);
    hooks_.advance(*s);
    return {};
}

// Turns a target into a screen point. Coordinates are tried first and used as they are, without
// any look at the scene; anything else must resolve to a node that is active and has a place on
// screen. error must not be null here, unlike in Resolve, because the later failures write to it
// directly.
std::optional<Vec2> Driver::PointOf(const std::string& target, std::string* error) {
    if (auto p = ParsePoint(target)) return p;
    Node* n = Resolve(target, error);
    if (!n) return std::nullopt;
    if (!n->ActiveInHierarchy()) {
        *error = Quote(target) + " is hidden (" + n->Path() + ")";
        return std::nullopt;
    }
    // Without a screenPoint hook no node can be located, but plain coordinates still work.
    auto p = hooks_.screenPoint ? hooks_.screenPoint(n) : std::nullopt;
    if (!p) *error = Quote(target) + " has no place on screen (" + n->Path() + ")";
    return p;
}

std::string Driver::CmdTap(const Line& l) {
    if (auto e = Need(l, 2, "tap <target|x,y>"); !e.empty()) return e;
    std::string error;
    auto p = PointOf(l.args[1], &error);
    if (!p) return "tap: " + error;
    // Through the real input path: the event system hit-tests the point like a finger.
    Input::Get().QueuePointer(PointerEvent::Type::Down, *p);
    // Press and release get a frame each, so the game handles the press before the release is
    // queued.
    hooks_.frame();
    Input::Get().QueuePointer(PointerEvent::Type::Up, *p);
    hooks_.frame();
    return {};
}

// Presses at the start, moves in equal steps and releases at the end, with a frame after each
// event. The end is either an offset, as in "drag 100,200 50 0", which ends at (150, 200), or a
// point after "to". All the words are checked before the first event is queued, so a bad line
// never leaves the pointer down.
std::string Driver::CmdDrag(const Line& l) {
    if (auto e = Need(l, 4, "drag <target|x,y> <dx> <dy> [seconds]  |  drag <x,y> to <x,y> [seconds]");
        !e.empty())
        return e;
    std::string error;
    auto from = PointOf(l.args[1], &error);
    if (!from) return "drag: " + error;
    Vec2 to;
    size_t next = 3;
    if (l.args[2] == "to") {
        // Resolved like the start, so the end may be an object as well as coordinates.
        auto p = PointOf(l.args[3], &error);
        if (!p) return "drag: " + error;
        to = *p;
        next = 4;
    } else {
        auto dx = ParseNumber(l.args[2]), dy = ParseNumber(l.args[3]);
        if (!dx || !dy) return "drag: expected <dx> <dy> in pixels";
        to = *from + Vec2{static_cast<float>(*dx), static_cast<float>(*dy)};
        next = 4;
    }
    double seconds = 0.3;
    if (l.args.size() > next) {
        auto s = ParseNumber(l.args[next]);
        if (!s || *s < 0) return "drag: expected seconds, found " + Quote(l.args[next]);
        seconds = *s;
    }
    // Counts on sixty frames a second: the default 0.3 seconds gives 18 moves, 20 frames with
    // press and release. The minimum of two keeps a drag of 0 seconds moving through a midpoint
    // instead of jumping.
    int steps = std::max(2, static_cast<int>(std::round(seconds * 60)));
    Input::Get().QueuePointer(PointerEvent::Type::Down, *from);
    hooks_.frame();
    for (int i = 1; i <= steps; ++i) {
        // i starts at 1 because the press already covers the start point. At i == steps t is
        // exactly 1, so the last move reaches the end before the release.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Input::Get().QueuePointer(PointerEvent::Type::Move, *from + (to - *from) * t);
        hooks_.frame();
    }
    Input::Get().QueuePointer(PointerEvent::Type::Up, to);
    hooks_.frame();
    return {};
}

std::string Driver::CmdType(const Line& l) {
    if (auto e = Need(l, 2, "type <text>"); !e.empty()) return e;
    std::string text;
    // Words are joined with single spaces, so a longer run of spaces survives only inside quotes.
    for (size_t i = 1; i < l.args.size(); ++i) text += (i > 1 ? " " : "") + l.args[i];
    Input::Get().QueueText(text);
    hooks_.frame();
    return {};
}

std::string Driver::CmdKey(const Line& l) {
    if (auto e = Need(l, 2, "key backspace|return|escape"); !e.empty()) return e;
    const std::string& k = l.args[1];
    // Left unset here: each branch below either assigns it or returns.
    KeyEvent::Key key;
    if (k == "backspace")
        key = KeyEvent::Key::Backspace;
    else if (k == "return")
        key = KeyEvent::Key::Return;
    else if (k == "escape")
        key = KeyEvent::Key::Escape;
    else
        return "key: expected backspace, return or escape, found " + Quote(k);
    Input::Get().QueueKey(key);
    hooks_.frame();
    return {};
}

// Checks one fact about the game and returns an empty string when it holds, or else a message with
// the expected and the found value. It runs no frames, so it judges the state the previous command
// left behind.
std::string Driver::CmdExpect(const Line& l) {
    if (auto e = Need(l, 2, "expect <what> ..."); !e.empty()) return e;
    const std::string& kind = l.args[1];
    if (auto it = expectKinds_.find(kind); it != expectKinds_.end()) return it->second(l);

    // Resolves args[2] into n, or returns the message to fail with. Kinds that use it return at
    // once on a message, so n is not null after that.
    auto target = [&](Node*& n) -> std::string {
        if (l.args.size() < 3) return "expect " + kind + ": missing target";
        std::string error;
        n = Resolve(l.args[2], &error);
        return n ? std::string() : "expect " + kind + " " + l.args[2] + ": " + error;
    };
    Node* n = nullptr;
    if (kind == "visible" || kind == "hidden") {
        std::string error;
        n = l.args.size() >= 3 ? Resolve(l.args[2], &error) : nullptr;
        if (l.args.size() < 3) return "expect " + kind + ": missing target";
        // An object that cannot be resolved counts as not visible, so "expect hidden" also passes
        // for one that has been removed. "expect visible" fails and gives the reason from Resolve.
        bool visible = n && n->ActiveInHierarchy();
        if (kind == "visible" && !visible)
            return "expect visible " + l.args[2] + ": expected visible, found " +
                   (n ? "hidden (" + n->Path() + ")" : "no such object (" + error + ")");
        if (kind == "hidden" && visible)
            return "expect hidden " + l.args[2] + ": expected hidden, found visible (" + n->Path() + ")";
        return {};
    }
    if (kind == "exists" || kind == "missing") {
        if (l.args.size() < 3) return "expect " + kind + ": missing target";
        // Only existence matters here, so there is no test of whether the object is active, and
        // the reason for a failed lookup is not asked for.
        n = Resolve(l.args[2], nullptr);
        if (kind == "exists" && !n) return "expect exists " + l.args[2] + ": expected an object, found none";
        if (kind == "missing" && n)
            return "expect missing " + l.args[2] + ": expected none, found " + n->Path();
        return {};
    }
    if (kind == "text" || kind == "text-contains") {
        if (auto e = target(n); !e.empty()) return e;
        if (l.args.size() < 4) return "usage: expect " + kind + " <target> \"<text>\"";
        auto t = TextOf(n);
        if (!t) return "expect " + kind + " " + l.args[2] + ": " + n->Path() + " shows no text";
        // text compares the whole string and text-contains looks for a part of it; both are
        // case-sensitive.
        bool ok = kind == "text" ? *t == l.args[3] : t->find(l.args[3]) != std::string::npos;
        if (!ok)
            return "expect " + kind + " " + l.args[2] + ": expected " + Quote(l.args[3]) + ", found " +
                   Quote(*t) + " (" + n->Path() + ")";
        return {};
    }
    if (kind == "interactable" || kind == "not-interactable") {
        if (auto e = target(n); !e.empty()) return e;
        auto i = InteractableOf(n);
        // A node that takes no input fails both kinds; it does not pass as not-interactable.
        if (!i) return "expect " + kind + " " + l.args[2] + ": " + n->Path() + " takes no input";
        bool want = kind == "interactable";
        if (*i != want)
            return "expect " + kind + " " + l.args[2] + ": expected " +
                   (want ? "interactable" : "not interactable") + ", found " +
                   (*i ? "interactable" : "not interactable") + " (" + n->Path() + ")";
        return {};
    }
    if (kind == "pref") {
        if (l.args.size() < 4) return "usage: expect pref <key> <value>|missing";
        const std::string &key = l.args[2], &want = l.args[3];
        // The stored type picks the getter, and the value is then compared as text. An absent key
        // reads as "missing", which is how a script checks that a preference was never written.
        auto type = Prefs().TypeOf(key);
        std::string found;
        if (!type) {
            found = "missing";
        } else if (*type == PreferenceStore::ValueType::Int) {
            found = std::to_string(Prefs().GetInt(key));
        } else if (*type == PreferenceStore::ValueType::Float) {
            std::ostringstream s;
            s << Prefs().GetFloat(key);
            found = s.str();
        } else {
            found = Prefs().GetString(key);
        }
        bool ok = found == want;
        // A float whose text differs gets a second chance as a number: a stored 0.5 prints as
        // "0.5", yet a script asking for "0.50" still passes.
        if (!ok && type && *type == PreferenceStore::ValueType::Float)
            if (auto w = ParseNumber(want)) ok = std::fabs(*w - Prefs().GetFloat(key)) < 1e-4;
        if (!ok) return "expect pref " + key + ": expected " + Quote(want) + ", found " + Quote(found);
        return {};
    }
    if (kind == "clip" || kind == "playing" || kind == "silent" || kind == "volume") {
        if (l.args.size() < 3) return "usage: expect " + kind + " <channel 0|1|2|music|effect|ui> [value]";
        std::string ch = l.args[2];
        // -1 only means that the word is not one of the three names; it is then read as a number.
        int index = ch == "music" ? 0 : ch == "effect" ? 1 : ch == "ui" ? 2 : -1;
        if (index < 0) {
            auto v = ParseNumber(ch);
            // The range check keeps the index within the three real channels; for anything else
            // AudioSystem would hand out its spare one.
            if (!v || *v < 0 || *v > 2)
                return "expect " + kind + ": expected channel 0, 1 or 2, found " + Quote(ch);
            index = static_cast<int>(*v);
        }
        auto& channel = AudioSystem::Get().Channel(index);
        if (kind == "clip") {
            if (l.args.size() < 4) return "usage: expect clip <channel> <name>";
            if (channel.Clip() != l.args[3])
                return "expect clip " + ch + ": expected " + Quote(l.args[3]) + ", found " +
                       Quote(channel.Clip());
        } else if (kind == "playing" && !channel.IsPlaying()) {
            return "expect playing " + ch + ": expected playing, found stopped (clip " +
                   Quote(channel.Clip()) + ")";
        } else if (kind == "silent" && channel.IsPlaying()) {
            return "expect silent " + ch + ": expected stopped, found playing " + Quote(channel.Clip());
        } else if (kind == "volume") {
            if (l.args.size() < 4) return "usage: expect volume <channel> <value>";
            auto v = ParseNumber(l.args[3]);
            if (!v) return "expect volume: expected a number, found " + Quote(l.args[3]);
            // The tolerance absorbs float rounding: 0.7 held as a float is not equal to the double
            // parsed from "0.7".
            if (std::fabs(channel.Volume() - *v) > 1e-3)
                return "expect volume " + ch + ": expected " + l.args[3] + ", found " +
                       std::to_string(channel.Volume());
        }
        return {};
    }
    if (kind == "on" || kind == "off") {
        if (auto e = target(n); !e.empty()) return e;
        auto* t = n->GetComponent<Toggle>();
        if (!t) return "expect " + kind + " " + l.args[2] + ": " + n->Path() + " is not a toggle";
        // kind is either "on" or "off" here, so one comparison serves both.
        if (t->isOn() != (kind == "on"))
            return "expect " + kind + " " + l.args[2] + ": expected " + kind + ", found " +
                   (t->isOn() ? "on" : "off");
        return {};
    }
    if (kind == "hit") {
        if (l.args.size() < 4) return "usage: expect hit <target|x,y> <target hit>";
        std::string error;
        auto p = PointOf(l.args[2], &error);
        if (!p) return "expect hit: " + error;
        Node* want = Resolve(l.args[3], &error);
        if (!want) return "expect hit: " + error;
        // With no hitTest hook nothing is ever hit, and the check fails with "nothing".
        Node* got = hooks_.hitTest ? hooks_.hitTest(*p) : nullptr;
        // Climbs from the node that was hit to the root, so a hit on a label inside a button
        // counts as a hit on the button. A hit on the parent does not count for the child.
        for (Node* a = got; a; a = a->parent())
            if (a == want) return {};
        return "expect hit " + l.args[2] + ": expected " + want->Path() + ", found " +
               (got ? got->Path() : "nothing");
    }
    if (kind == "scene") {
        if (l.args.size() < 3) return "usage: expect scene <name>";
        if (SceneManager::Get().ActiveSceneName() != l.args[2])
            return "expect scene: expected " + Quote(l.args[2]) + ", found " +
                   Quote(SceneManager::Get().ActiveSceneName());
        return {};
    }
    if (kind == "timescale") {
        if (l.args.size() < 3) return "usage: expect timescale <value>";
        auto v = ParseNumber(l.args[2]);
        if (!v) return "expect timescale: expected a number, found " + Quote(l.args[2]);
        if (std::fabs(Time().timeScale - *v) > 1e-4)
            return "expect timescale: expected " + l.args[2] + ", found " + std::to_string(Time().timeScale);
        return {};
    }
    if (kind == "position" || kind == "scale") {
        if (auto e = target(n); !e.empty()) return e;
        if (l.args.size() < 5) return "usage: expect " + kind + " <target> <x> <y> [tolerance]";
        auto x = ParseNumber(l.args[3]), y = ParseNumber(l.args[4]);
        double tol = l.args.size() > 5 ? ParseNumber(l.args[5]).value_or(0.01) : 0.01;
        if (!x || !y) return "expect " + kind + ": expected numbers";
        // These are local values, relative to the parent, not the screen pixels that tap and drag
        // use. Each axis may be off by the tolerance, 0.01 unless the line gives another.
        Vec2 v = kind == "position" ? n->localPosition.xy() : n->localScale;
        if (std::fabs(v.x - *x) > tol || std::fabs(v.y - *y) > tol)
            return "expect " + kind + " " + l.args[2] + ": expected (" + l.args[3] + ", " + l.args[4] +
                   "), found (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
        return {};
    }
    if (kind == "order") {
        if (auto e = target(n); !e.empty()) return e;
        if (l.args.size() < 4) return "usage: expect order <target> <sortingOrder>";
        auto v = ParseNumber(l.args[3]);
        // A canvas draws at its own order; other nodes at their order in layer.
        int order = n->sortingOrder;
        if (auto* c = n->GetComponent<Canvas>()) order = c->sortingOrder;
        if (!v || static_cast<int>(*v) != order)
            return "expect order " + l.args[2] + ": expected " + l.args[3] + ", found " +
                   std::to_string(order);
        return {};
    }
    return "expect: unknown kind " + Quote(kind);
}

// Registered kinds and the words tree, pref and time are tried before object names, so an object
// with one of those names has to be given by path.
std::string Driver::CmdPrint(const Line& l) {
    if (auto e = Need(l, 2, "print tree [target] | print pref <key> | print <target>"); !e.empty()) return e;
    const std::string& what = l.args[1];
    if (auto it = printKinds_.find(what); it != printKinds_.end()) return it->second(l);
    if (what == "tree") {
        if (l.args.size() > 2) {
            std::string error;
            Node* n = Resolve(l.args[2], &error);
            if (!n) return "print tree: " + error;
            Print(DescribeTree(n));
        } else {
            std::string all;
            // All the roots are gathered first and printed in one go.
            for (Node* r : Engine::Get().Roots()) all += DescribeTree(r);
            Print(all);
        }
        return {};
    }
    if (what == "pref") {
        if (l.args.size() < 3) return "usage: print pref <key>";
        auto type = Prefs().TypeOf(l.args[2]);
        if (!type)
            Print(l.args[2] + " = (missing)");
        else if (*type == PreferenceStore::ValueType::Int)
            Print(l.args[2] + " = " + std::to_string(Prefs().GetInt(l.args[2])));
        else if (*type == PreferenceStore::ValueType::Float)
            Print(l.args[2] + " = " + std::to_string(Prefs().GetFloat(l.args[2])));
        else
            Print(l.args[2] + " = " + Quote(Prefs().GetString(l.args[2])));
        return {};
    }
    if (what == "time") {
        std::ostringstream s;
        s << "time " << Time().time << " unscaled " << Time().unscaledTime << " real "
          << Time().realtimeSinceStartup << " timescale " << Time().timeScale << " clock "
          << DeviceClock().Now().ToString();
        Print(s.str());
        return {};
    }
    std::string error;
    Node* n = Resolve(what, &error);
    if (!n) return "print: " + error;
    Print(n->Path() + ": " + DescribeNode(n));
    return {};
}

std::string Driver::CmdSet(const Line& l) {
    if (auto e = Need(l, 2, "set <network|language|clock|timescale|pref|ads|consent|remote> ..."); !e.empty())
        return e;
    auto it = setTargets_.find(l.args[1]);
    if (it == setTargets_.end()) return "set: unknown target " + Quote(l.args[1]);
    // The handler gets the complete line, not just the words after the target.
    return it->second(l);
}

std::string Driver::CmdScreenshot(const Line& l) {
    if (auto e = Need(l, 2, "screenshot <file.png>"); !e.empty()) return e;
    if (!hooks_.screenshot) return "screenshot: no renderer";
    std::string error;
    // The file name goes to the hook as written, without the scriptDir_ prefix that load-layout
    // adds.
    if (!hooks_.screenshot(l.args[1], &error)) return "screenshot " + l.args[1] + ": " + error;
    return {};
}

}  // namespace engine
