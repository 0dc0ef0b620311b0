/*
 * Plugs sentence-style casing into the localized label; the language is passed on because Turkish
 * cases i differently.
 */
#include "game/app/localize/UILocalizeFirstUpper.h"

#include "game/app/localize/UnicodeCase.h"

namespace tessaline {

std::string UILocalizeFirstUpper::Present(const std::string& text, const std::string& language) const {
    return UnicodeCase::FirstUpper(text, language);
}

}  // namespace tessaline
