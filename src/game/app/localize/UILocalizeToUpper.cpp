/*
 * Plugs full upper-casing into the localized label, passing the language for its casing rules.
 */
#include "game/app/localize/UILocalizeToUpper.h"

#include "game/app/localize/UnicodeCase.h"

namespace tessaline {

std::string UILocalizeToUpper::Present(const std::string& text, const std::string& language) const {
    return UnicodeCase::ToUpper(text, language);
}

}  // namespace tessaline
