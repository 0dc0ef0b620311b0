#pragma once
#include <string_view>

namespace tessaline {

// Which SDK served an ad: the direct network SDK (Admob) or the mediation SDK (Max).
enum class MediationType { Admob = 0, Max = 1 };

inline std::string_view MediationTypeName(MediationType type) {
    switch (type) {
        case MediationType::Admob:
            return "Admob";
        case MediationType::Max:
            return "Max";
    }
    return "";
}

}  // namespace tessaline
