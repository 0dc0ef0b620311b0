/*
 * Checks that log lines are formatted, carry their level, can be switched off and survive use from
 * many threads. The sink and the enabled flag are global, so the fixture installs a capturing sink
 * before each test and restores the defaults after it.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

using engine::LogLevel;

struct Captured {
    LogLevel level;
    std::string text;
};

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SetLogEnabled(true);
        engine::SetLogSink([this](LogLevel level, std::string_view text) {
            // Worker threads call this sink, and a vector cannot take concurrent push_back calls.
            // The text is copied because a string_view does not own its characters.
            std::lock_guard lock(mutex);
            lines.push_back({level, std::string(text)});
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before the fixture is destroyed.
        engine::SetLogSink(nullptr);
        engine::SetLogEnabled(true);
    }
    std::mutex mutex;
    std::vector<Captured> lines;
};

TEST_F(LogTest, SinkReceivesLevelAndFormattedText) {
    engine::LogInfo("loaded {} of {}", 3, "levels");
    engine::LogWarning("slow");
    engine::LogError("bad {:02}", 7);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "loaded 3 of levels");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_EQ(lines[2].text, "bad 07");
}

TEST_F(LogTest, DisabledLogDropsEveryLineIncludingDirectOnes) {
    engine::SetLogEnabled(false);
    EXPECT_FALSE(engine::IsLogEnabled());
    engine::LogError("hidden");
    // LogLine is called without the formatting helpers here, so the switch has to hold for this
    // path too.
    engine::LogLine(LogLevel::Error, "hidden too");
    EXPECT_TRUE(lines.empty());
    engine::SetLogEnabled(true);
    engine::LogInfo("shown");
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(LogTest, DefaultSinkWritesTaggedLinesToStderr) {
    engine::SetLogSink(nullptr);
    const std::pair<LogLevel, const char*> cases[] = {
        {LogLevel::Info, "[info] hello\n"},
        {LogLevel::Warning, "[warning] hello\n"},
        {LogLevel::Error, "[error] hello\n"},
    };
    for (auto [level, expected] : cases) {
        // Capturing anew for each level means that the comparison sees one line alone.
        testing::internal::CaptureStderr();
        engine::LogLine(level, "hello");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
    }
}

TEST_F(LogTest, LinesFromManyThreadsArriveWholeWhileTheSinkChanges) {
    // 8 threads x 500 lines makes 4000 lines, and the test expects exactly that many.
    constexpr int threads = 8, perThread = 500;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i) engine::LogInfo("worker {} line {}", t, i);
        });
    }
    // Swapping the sink to the same capture while lines are in flight must neither crash nor lose lines.
    for (int i = 0; i < 50; ++i) {
        engine::SetLogSink([this](LogLevel level, std::string_view text) {
            std::lock_guard lock(mutex);
            lines.push_back({level, std::string(text)});
        });
    }
    // Once all workers have been joined nothing else writes to lines, so it can be read below
    // without the mutex.
    for (auto& w : workers) w.join();
    ASSERT_EQ(lines.size(), static_cast<size_t>(threads * perThread));
    for (const auto& line : lines) EXPECT_EQ(line.text.rfind("worker ", 0), 0u) << line.text;
}

}  // namespace
