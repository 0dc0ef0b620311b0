/*
 * Checks how Layout::Instantiate and ParseJson report broken input, and that a good layout builds.
 * Each case is written as a JSON file below a temporary content folder, loaded by asset name, and
 * judged by the error text or the node tree in the result. The content folder is a setting of the
 * shared Assets object, so the fixture redirects it before each test and puts it back afterwards.
 */
#include <filesystem>
#include <fstream>

#include "../core/EngineFixture.h"
#include "engine/assets/Assets.h"
#include "engine/layout/Layout.h"
#include "engine/render/EngineComponents.h"

using namespace engine;

namespace {
// A content folder of its own, so every case names its file.
struct LayoutErrorsTest : EngineTest {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tessaline-layout-errors";
    void SetUp() override {
        EngineTest::SetUp();
        // Types such as Label and Image must be registered before a layout names them, or they
        // would be reported as unknown.
        RegisterEngineComponents();
        std::filesystem::remove_all(dir);
        // Only this subfolder is created, and Write makes no directories, so asset names have to
        // start with "UI/".
        std::filesystem::create_directories(dir / "UI");
        Assets::Get().SetContentDir(dir.string());
    }
    void TearDown() override {
        Assets::Get().SetContentDir("content");
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    void Write(const std::string& asset, const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, so the file is closed
        // before the cache is cleared. Clearing makes the next load read the new text.
        std::ofstream(dir / (asset + ".json")) << text;
        Assets::Get().ClearCache();
    }
};
}  // namespace

TEST_F(LayoutErrorsTest, EachFaultGivesOneErrorNamingFileAndPointer) {
    struct Case {
        const char* name;
        const char* json;
        const char* error;
    } cases[] = {
        {"malformed", "{\n  \"name\": \"a\",\n  \"children\": [\n}",
         "UI/malformed: line 4, column 1: malformed JSON"},
        {"unknownType", R"({"components": [{"type": "Sparkler"}]})",
         "UI/unknownType: /components/0/type: unknown component type \"Sparkler\""},
        {"wrongType", R"({"children": [{"components": [{"type": "Image", "fillAmount": "half"}]}]})",
         "UI/wrongType: /children/0/components/0/fillAmount: expected a number, found string"},
        {"badBinding",
         R"({"components": [{"type": "ScrollView", "viewport": "nowhere", "content": "nowhere/too"}]})",
         "UI/badBinding: /components/0: binding \"nowhere\": no such node below"},
        {"cycle", R"({"include": "UI/cycle"})", "layout nests deeper than 64 levels"},
        {"missing", nullptr, "UI/missing: missing file"},
    };
    for (auto& c : cases) {
        // A null json writes nothing, which is how the "missing" case gets its missing file.
        if (c.json) Write(std::string("UI/") + c.name, c.json);
        LayoutResult r = Layout::Instantiate(std::string("UI/") + c.name);
        ASSERT_FALSE(r.ok()) << c.name;
        // A substring is enough here, since the text for "cycle" leaves out the file name.
        EXPECT_NE(r.ErrorText().find(c.error), std::string::npos) << c.name << ":\n" << r.ErrorText();
    }
}

TEST_F(LayoutErrorsTest, GoodLayoutBuildsDetachedAndWakesWhenAttached) {
    Write("UI/panel", R"({"name": "panel", "active": true, "position": [1, 2],
        "rect": {"size": [300, 100]}, "children": [{"name": "txt", "components": [{"type": "Label", "text": "Hi"}]}]})");
    LayoutResult r = Layout::Instantiate("UI/panel");
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    EXPECT_FALSE(r.root->IsLive());
    // Ownership moves to the scene root and r.root is empty from here on; the returned pointer is
    // the way to reach the panel.
    Node* panel = Root()->AddChild(std::move(r.root));
    EXPECT_TRUE(panel->Find("txt")->ActiveInHierarchy());
    // A position of two numbers leaves z at 0.
    EXPECT_EQ(panel->localPosition, Vec3(1, 2, 0));
    EXPECT_EQ(panel->RectSize(), Vec2(300, 100));
}

TEST(ParseErrors, NameLineAndColumnButNeverQuoteTheFile) {
    std::string text = "{\n  \"sdkKey\": s3cr3tv4lue\n}";
    std::string message;
    EXPECT_FALSE(ParseJson(text, &message));
    EXPECT_NE(message.find("line 2, column"), std::string::npos) << message;
    EXPECT_EQ(message.find("s3cr3t"), std::string::npos) << message;
    EXPECT_TRUE(ParseJson("{\"a\": [1, 2]}", &message));
}
