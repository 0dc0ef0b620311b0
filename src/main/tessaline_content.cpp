// tessaline-content: tools over the content folder. `check` validates every data asset.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/content/ContentChecker.h"

namespace {

int Check(const std::string& dir) {
    std::error_code ec;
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

int NotBuilt(const char* name) {
    std::fprintf(stderr, "tessaline-content %s: not built yet\n", name);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tools over the Tessaline content folder"};
    app.require_subcommand(1);

    std::string dir = "content";
    auto* check = app.add_subcommand("check", "Load every data asset and check the content's rules");
    check->add_option("DIR", dir, "Content folder")->capture_default_str();

    auto* sheet = app.add_subcommand("sheet", "Contact sheet of the content's sprites");
    sheet->allow_extras();
    auto* preview = app.add_subcommand("preview", "Render a doll wearing an offer");
    preview->allow_extras();

    CLI11_PARSE(app, argc, argv);
    if (check->parsed()) return Check(dir);
    if (sheet->parsed()) return NotBuilt("sheet");
    if (preview->parsed()) return NotBuilt("preview");
    return 2;
}
