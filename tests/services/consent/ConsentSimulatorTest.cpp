// Configuration of the consent simulator from driver words and services.json.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "services/consent/ConsentSimulator.h"

using services::ConsentSimulator;
using services::ConsentStatus;
namespace fs = std::filesystem;

namespace {
// The simulator is reached through Get() and outlives each test, so it is reset both before and
// after.
class ConsentSimulatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ConsentSimulator::Get().Reset();
        // The sink captures this, so TearDown must remove it before the fixture is destroyed.
        engine::SetLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        engine::SetLogSink(nullptr);
        ConsentSimulator::Get().Reset();
    }
    std::string WriteServices(const std::string& text) {
        fs::path dir = fs::path(TESSALINE_BINARY_DIR) / "tests-tmp" / "consent";
        fs::create_directories(dir);
        fs::path p = dir / "services.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Each call overwrites the same file.
        std::ofstream(p) << text;
        return p.string();
    }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(ConsentSimulatorTest, WordsSetTheOutcome) {
    auto& sim = ConsentSimulator::Get();
    ASSERT_TRUE(sim.ApplyWords({"required", "fail-load", "latency", "1.5"}, nullptr));
    EXPECT_EQ(sim.config().status, ConsentStatus::Required);
    EXPECT_EQ(sim.config().failAt, ConsentSimulator::Failure::Load);
    EXPECT_FLOAT_EQ(sim.config().latency, 1.5f);
    ASSERT_TRUE(sim.ApplyWords({"never"}, nullptr));
    // This one word must clear the failure left by "fail-load" in the first call as well as the
    // never-answer state.
    ASSERT_TRUE(sim.ApplyWords({"no-fail"}, nullptr));
    EXPECT_FALSE(sim.config().neverAnswer);
    EXPECT_EQ(sim.config().failAt, ConsentSimulator::Failure::None);

    std::string error;
    EXPECT_FALSE(sim.ApplyWords({"maybe"}, &error));
    EXPECT_NE(error.find("unknown consent setting \"maybe\""), std::string::npos) << error;
    // A negative latency and a missing value must both be refused.
    EXPECT_FALSE(sim.ApplyWords({"latency", "-1"}, &error));
    EXPECT_FALSE(sim.ApplyWords({"latency"}, &error));
}

TEST_F(ConsentSimulatorTest, ServicesFileConfiguresOrFallsBackWithOneLine) {
    auto& sim = ConsentSimulator::Get();
    sim.LoadServicesFile(
        WriteServices(R"({"consent": {"status": "required", "fail": "form", "latency": 0}})"));
    EXPECT_EQ(sim.config().status, ConsentStatus::Required);
    EXPECT_EQ(sim.config().failAt, ConsentSimulator::Failure::Form);
    EXPECT_FLOAT_EQ(sim.config().latency, 0);
    EXPECT_TRUE(log.empty());

    // Each case pairs a bad file with text its log line must contain: the parse error, the
    // rejected value, or the JSON path of a field with the wrong type.
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case bad[] = {
        {"{\"consent\": ", "malformed JSON"},
        {R"({"consent": {"status": "sometimes"}})", "sometimes"},
        {R"({"consent": {"latency": "slow"}})", "/consent"},
        {R"({"consent": {"fail": 3}})", "/consent"},
    };
    for (const auto& c : bad) {
        // The valid file above left the status at Required, so without this reset the NotRequired
        // check would not show that defaults were kept.
        sim.Reset();
        log.clear();
        sim.LoadServicesFile(WriteServices(c.text));
        EXPECT_EQ(sim.config().status, ConsentStatus::NotRequired) << c.text;
        // ASSERT rather than EXPECT, because log[0] is read next and an empty log would make that
        // invalid.
        ASSERT_EQ(log.size(), 1u) << c.text;
        EXPECT_NE(log[0].find(c.mentions), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("keeps its defaults"), std::string::npos) << log[0];
    }
    // Drops the last bad case's line, so the check below sees only what the absent file produces.
    log.clear();
    sim.LoadServicesFile("/nonexistent/services.json");
    EXPECT_TRUE(log.empty()) << "no file is the ordinary case";
}
