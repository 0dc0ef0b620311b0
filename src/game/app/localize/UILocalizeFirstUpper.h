#pragma once
#include "game/app/localize/UILocalize.h"

namespace tessaline {

// A localized label in lower case but for its very first character.
class UILocalizeFirstUpper : public UILocalize {
  public:
    const char* TypeName() const override { return "UILocalizeFirstUpper"; }

  protected:
    std::string Present(const std::string& text, const std::string& language) const override;
};

}  // namespace tessaline
