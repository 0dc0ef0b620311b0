/*
 * Translates dependency statuses to names, and short words to statuses, through one table that
 * both lookups scan from the top; a new status needs a row there.
 */
#include "services/platformcheck/ServicePlatform.h"

namespace services {

namespace {
struct Entry {
    DependencyStatus status;
    std::string_view name, word;
};
constexpr Entry kEntries[] = {
    {DependencyStatus::Available, "Available", "available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled", "disabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid", "invalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing", "missing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission", "permission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired", "update-required"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating", "updating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther", "other"},
};
}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    for (auto& e : kEntries)
        if (e.status == status) return e.name;
    // Reached only by a value that has no row in the table.
    return "UnavailableOther";
}

// The match is exact, case included: "updating" succeeds, "Updating" does not. On failure *status
// keeps its old value.
bool ParseDependencyWord(std::string_view word, DependencyStatus* status) {
    for (auto& e : kEntries)
        if (e.word == word) {
            *status = e.status;
            return true;
        }
    return false;
}

}  // namespace services
