#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {

namespace {

using Sink = std::function<void(LogLevel, std::string_view)>;

std::atomic<bool> logEnabled{true};
std::mutex sinkMutex;
// Held by shared_ptr so a line being written on one thread survives a SetLogSink on another.
std::shared_ptr<const Sink> currentSink;

const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "[info] ";
}

void WriteToStderr(LogLevel level, std::string_view message) {
    // One fwrite per line: stdio locks the stream, so lines from worker threads do not interleave.
    std::string line = LevelTag(level);
    line.append(message);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void SetLogEnabled(bool enabled) {
    logEnabled.store(enabled, std::memory_order_relaxed);
}

bool IsLogEnabled() {
    return logEnabled.load(std::memory_order_relaxed);
}

void SetLogSink(std::function<void(LogLevel, std::string_view)> sink) {
    auto next = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    std::lock_guard lock(sinkMutex);
    currentSink = std::move(next);
}

void LogLine(LogLevel level, std::string_view message) {
    if (!IsLogEnabled()) return;
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard lock(sinkMutex);
        sink = currentSink;
    }
    // Called outside the lock so a sink may itself log or replace the sink.
    if (sink) {
        (*sink)(level, message);
    } else {
        WriteToStderr(level, message);
    }
}

}  // namespace engine
