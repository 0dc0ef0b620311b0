#pragma once
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Node;

// The scripted driver: plays the game from commands, one per line, on the simulated timeline.
// It is the project's QA tool; the reference is docs/driver.md.
class Driver {
  public:
    struct Line {
        std::string file;
        int number = 0;
        std::vector<std::string> args;  // args[0] is the command
        std::string Where() const { return file + ":" + std::to_string(number); }
    };
    // A handler returns an empty string on success, otherwise the failure text.
    using Handler = std::function<std::string(const Line&)>;

    struct Hooks {
        std::function<void(double seconds)> advance;  // runs frames covering that much simulated time
        std::function<void()> frame;                  // one frame
        std::function<bool(const std::string& path, std::string* error)> screenshot;
        std::function<std::optional<Vec2>(Node*)> screenPoint;  // where a tap on the node lands
        std::function<Vec2()> screenSize;
        std::function<Node*(Vec2 screen)> hitTest;  // what a tap at that point would hit
        std::function<void()> quit;
    };

    explicit Driver(Hooks hooks);

    // Commands of other layers: "set ads ...", "expect ad ..." register here by first words.
    void RegisterCommand(const std::string& name, Handler handler, const std::string& help = "");
    // `set <target> ...` handlers (network, language and clock are built in).
    void RegisterSetTarget(const std::string& target, Handler handler);
    void RegisterExpectKind(const std::string& kind, Handler handler);
    void RegisterPrintKind(const std::string& kind, Handler handler);

    // Runs a whole script; returns 0 on success, 1 at the first failure (message on stderr).
    int Run(std::istream& in, const std::string& fileName);
    // One line (for tests): empty string on success, else the failure message.
    std::string Execute(const std::string& text, const std::string& fileName = "-", int number = 1);
    bool QuitRequested() const { return quit_; }
    const std::string& Output() const { return output_; }  // what print wrote (also on stdout)

    // Splits a line into words; "double quotes" group words, backslash escapes inside them.
    static std::optional<std::vector<std::string>> Tokenize(const std::string& line, std::string* error);
    // Finds a node: a path from a scene root ("mainPanel/btnPlay", or with the root's name first),
    // else a unique node name anywhere in the live tree.
    static Node* Resolve(const std::string& target, std::string* error);
    static std::string DescribeTree(Node* root, int depth = 0);
    static std::string DescribeNode(Node* n);

  private:
    std::string Dispatch(const Line& line);
    std::string CmdWait(const Line& l);
    std::string CmdTap(const Line& l);
    std::string CmdDrag(const Line& l);
    std::string CmdType(const Line& l);
    std::string CmdKey(const Line& l);
    std::string CmdExpect(const Line& l);
    std::string CmdPrint(const Line& l);
    std::string CmdSet(const Line& l);
    std::string CmdScreenshot(const Line& l);
    std::optional<Vec2> PointOf(const std::string& target, std::string* error);
    void Print(const std::string& text);

    Hooks hooks_;
    std::map<std::string, Handler> commands_;
    std::map<std::string, std::string> help_;
    std::map<std::string, Handler> setTargets_;
    std::map<std::string, Handler> expectKinds_;
    std::map<std::string, Handler> printKinds_;
    bool quit_ = false;
    std::string output_;
    std::string scriptDir_;
};

}  // namespace engine
