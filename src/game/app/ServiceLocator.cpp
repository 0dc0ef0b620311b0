/*
 * Keeps the registry behind the lookup by type.
 */
#include "game/app/ServiceLocator.h"

namespace tessaline {

std::map<std::type_index, ServiceLocator::Entry>& ServiceLocator::Entries() {
    // Allocated once and never deleted, so it stays usable while other statics are destroyed at
    // exit.
    static auto* entries = new std::map<std::type_index, Entry>();
    return *entries;
}

void ServiceLocator::Reset() {
    std::erase_if(Entries(), [](const auto& e) { return !e.second.appWide; });
}

void ServiceLocator::ResetAll() {
    Entries().clear();
}

}  // namespace tessaline
