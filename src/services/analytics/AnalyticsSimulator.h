#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsService.h"

namespace services {

// The local analytics service: one JSON line per event or user property, appended to a file
// (analytics.jsonl in the data directory) in the order they were sent, parameters in the order
// given with their types kept ("level": -1 stays an integer, "value": 0.5 a number).
class AnalyticsSimulator final : public AnalyticsService {
  public:
    // path: the file to append to; empty keeps the lines in memory only.
    explicit AnalyticsSimulator(std::string path);

    bool LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    bool SetUserProperty(const std::string& name, const std::string& value) override;

    // Simulator control: every send fails (the game must shrug it off).
    void SetFailing(bool failing);
    // Every line sent in this run, as written.
    std::vector<std::string> Lines() const;
    const std::string& Path() const { return path_; }

  private:
    bool Append(const std::string& line);

    std::string path_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    bool failing_ = false;
    bool reportedWriteError_ = false;
};

}  // namespace services
