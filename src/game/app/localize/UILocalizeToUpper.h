#pragma once
#include "game/app/localize/UILocalize.h"

namespace tessaline {

// A localized label in upper case.
class UILocalizeToUpper : public UILocalize {
  public:
    const char* TypeName() const override { return "UILocalizeToUpper"; }

  protected:
    std::string Present(const std::string& text, const std::string& language) const override;
};

}  // namespace tessaline
