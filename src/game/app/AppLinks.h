#pragma once
#include <string>

namespace tessaline {

// The web addresses of the build (store page, privacy policy, terms of use). They come from
// the build settings file, never from code, and are never logged.
class AppLinks {
  public:
    static inline std::string storeLink;
    static inline std::string privacyLink;
    static inline std::string termsLink;

    // Reads {"links": {"store", "privacy", "terms"}} of a build settings file. A missing file
    // leaves the links empty (nothing opens); a malformed one does too, with one log line.
    static bool Load(const std::string& path);
    // Opens an address in the device browser (no shell); an empty or refused one does nothing.
    static bool Open(const std::string& url);
};

}  // namespace tessaline
