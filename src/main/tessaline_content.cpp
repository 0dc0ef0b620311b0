// tessaline-content: tools over the content folder. `check` validates every data asset.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/content/ContentChecker.h"
#include "main/tools/ContentRender.h"

namespace {

// Returns 0 for valid content, 1 when problems were found and 2 when the folder is missing, so a
// calling script can tell bad content from a bad path.
int Check(const std::string& dir) {
    std::error_code ec;
    // With the error code argument, a path that cannot be examined counts as not a directory
    // instead of throwing.
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "tessaline-content check: %s: not a content folder (no such directory)\n",
                     dir.c_str());
        return 2;
    }
    tessaline::ContentChecker checker(dir);
    const auto problems = checker.Run();
    for (const auto& problem : problems) std::printf("%s\n", problem.ToString().c_str());
    if (problems.empty()) {
        std::printf("%s: content is valid\n", dir.c_str());
        return 0;
    }
    std::printf("%s: %zu problem%s\n", dir.c_str(), problems.size(), problems.size() == 1 ? "" : "s");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tools over the Tessaline content folder"};
    // Exactly one subcommand has to be given, so one of the branches at the end of main is taken.
    app.require_subcommand(1);

    // Shared by all three subcommands. Only one runs per call, so they cannot overwrite each
    // other's value.
    std::string dir = "content";
    auto* check = app.add_subcommand("check", "Load every data asset and check the content's rules");
    check->add_option("DIR", dir, "Content folder")->capture_default_str();

    std::string outDir = "out/sheets";
    auto* sheet = app.add_subcommand(
        "sheet", "One PNG contact sheet per catalogue: every item with its ID, price, points");
    sheet->add_option("DIR", dir, "Content folder")->capture_default_str();
    sheet->add_option("--out-dir", outDir, "Where the PNGs go")->capture_default_str();

    // For a single topic, out names the PNG file itself; for all topics it names a folder. The
    // default suits the default topic of all.
    std::string topic = "all", out = "out/previews";
    int step = 1;
    bool noMakeup = false;
    auto* preview =
        app.add_subcommand("preview", "Render the doll wearing a topic's best offered items, with makeup");
    preview->add_option("DIR", dir, "Content folder")->capture_default_str();
    preview->add_option("--topic", topic, "Princess ... Festival, or all")->capture_default_str();
    preview->add_option("--step", step, "Topic-data step of the wear offer (1-4)")
        ->check(CLI::Range(1, 4))
        ->capture_default_str();
    preview->add_flag("--no-makeup", noMakeup, "Leave the face bare");
    preview->add_option("--out", out, "PNG file (one topic) or folder (all)")->capture_default_str();

    CLI11_PARSE(app, argc, argv);
    if (check->parsed()) return Check(dir);
    if (sheet->parsed()) return tessaline::tools::RenderSheets(dir, outDir);
    // The flag switches makeup off while the function takes whether to apply it, hence the
    // negation.
    if (preview->parsed()) return tessaline::tools::RenderPreviews(dir, topic, step, !noMakeup, out);
    return 2;
}
