#pragma once
// Contact sheets and doll previews of the content, rendered headless by the engine.
#include <string>

namespace tessaline::tools {

// One PNG per catalogue (hair, each topic's wear, makeup) in outDir: every item drawn with its
// ID, price and points. Returns 0 on success.
int RenderSheets(const std::string& contentDir, const std::string& outDir);

// The doll wearing the best item of every category a topic's offer holds at a step, with the
// first item of every open makeup category, on the topic's first duel background.
// topic "all" renders one PNG per topic into outPath (a folder); otherwise outPath is the PNG.
int RenderPreviews(const std::string& contentDir, const std::string& topic, int step, bool makeup,
                   const std::string& outPath);

}  // namespace tessaline::tools
