#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace services {

// The attribution SDK's mediation network codes.
namespace MediationNetwork {
inline constexpr int GoogleAdMob = 1;
inline constexpr int ApplovinMax = 3;
inline constexpr int Custom = 12;
}  // namespace MediationNetwork

struct AdRevenueData {
    std::string monetizationNetwork;
    int mediationNetwork = MediationNetwork::Custom;
    std::string currencyIso4217Code;
    double eventRevenue = 0;
};

// Receives what the SDK learns about the install. Called on the main thread.
class ConversionListener {
  public:
    virtual ~ConversionListener() = default;
    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

// The install-attribution SDK with its ad-revenue module. LogAdRevenue may be called from any
// thread; false when the report could not be recorded.
class AttributionSdk {
  public:
    virtual ~AttributionSdk() = default;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void InitSdk(const std::string& devKey, const std::string& appId,
                         ConversionListener* listener) = 0;
    virtual void StartSdk() = 0;
    // The listener is going away: no more callbacks to it.
    virtual void ForgetListener(ConversionListener* listener) = 0;
    virtual void SetAdRevenueDebug(bool debug) = 0;
    virtual void StartAdRevenue() = 0;
    virtual bool LogAdRevenue(
        const AdRevenueData& data,
        const std::vector<std::pair<std::string, std::string>>& additionalParameters) = 0;
};

}  // namespace services
