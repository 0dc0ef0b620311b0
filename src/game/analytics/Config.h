#pragma once
#include <string>

namespace tessaline {

// The build's constants, read from the build settings (never written here). The game reads only
// the store page link at run time.
class Config {
  public:
    static std::string OPEN_LINK_RATE();
    static std::string PRIVACY_LINK();
    static std::string TERMS_LINK();
    static std::string SOCIAL_LINK();
    static std::string PRODUCT_NAME();
    static std::string VERSION_NAME();
    static int VERSION_CODE();
};

}  // namespace tessaline
