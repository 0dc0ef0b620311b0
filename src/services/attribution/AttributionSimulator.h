#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/attribution/AttributionSdk.h"

namespace services {

// The local attribution SDK: its start and every ad revenue report go to its own log
// (attribution.jsonl in the data directory), one JSON line each. The developer key and the app id
// are per-build values: the log only says whether they were given.
class AttributionSimulator final : public AttributionSdk {
  public:
    explicit AttributionSimulator(std::string path);
    ~AttributionSimulator() override;

    void SetIsDebug(bool debug) override;
    void InitSdk(const std::string& devKey, const std::string& appId, ConversionListener* listener) override;
    void StartSdk() override;
    void ForgetListener(ConversionListener* listener) override;
    void SetAdRevenueDebug(bool debug) override;
    void StartAdRevenue() override;
    bool LogAdRevenue(const AdRevenueData& data,
                      const std::vector<std::pair<std::string, std::string>>& additionalParameters) override;

    void SetFailing(bool failing);
    std::vector<std::string> Lines() const;
    bool Started() const;

  private:
    bool Append(const std::string& line);

    std::string path_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    bool debug_ = false, adRevenueDebug_ = false, adRevenueStarted_ = false, started_ = false;
    bool hasDevKey_ = false, hasAppId_ = false;
    ConversionListener* listener_ = nullptr;
    bool failing_ = false;
    bool reportedWriteError_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
