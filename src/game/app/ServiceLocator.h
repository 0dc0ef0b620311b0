#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace tessaline {

// Finds shared services by type. App-wide singletons stay for the whole run; services
// registered for a scene are dropped by Reset when the scene unloads.
class ServiceLocator {
  public:
    template <class T>
    static void RegisterSingleton(std::shared_ptr<T> service) {
        Entries()[typeid(T)] = {std::move(service), true};
    }
    template <class T>
    static void Register(std::shared_ptr<T> service) {
        Entries()[typeid(T)] = {std::move(service), false};
    }
    template <class T>
    static std::shared_ptr<T> Resolve() {
        auto it = Entries().find(typeid(T));
        if (it == Entries().end()) return nullptr;
        return std::any_cast<std::shared_ptr<T>>(it->second.service);
    }
    static void Reset();     // drops the scene services
    static void ResetAll();  // and the singletons (a new run)
    static size_t Count() { return Entries().size(); }

  private:
    struct Entry {
        std::any service;
        bool appWide = false;
    };
    static std::map<std::type_index, Entry>& Entries();
};

}  // namespace tessaline
