#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace services {

// The analytics service's predefined names.
namespace AnalyticsNames {
inline constexpr const char* EventLevelStart = "level_start";
inline constexpr const char* EventLevelEnd = "level_end";
inline constexpr const char* ParameterLevel = "level";
inline constexpr const char* ParameterSuccess = "success";
inline constexpr const char* ParameterValue = "value";
inline constexpr const char* ParameterCurrency = "currency";
}  // namespace AnalyticsNames

// A parameter value: text, an integer or a floating-point number.
using ParameterValue = std::variant<std::string, int64_t, double>;

struct Parameter {
    std::string name;
    ParameterValue value;
};

// The analytics service: named events with typed parameters, and user properties. Sending may be
// called from any thread; false when the event could not be recorded.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    virtual bool LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual bool SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace services
