#pragma once
#include <string>

namespace engine {

// True when the file exists and decodes as an image (PNG or SVG). Needs no video subsystem,
// so the content checker can run on a machine without a display. On failure *error (if given)
// says why.
bool ProbeImage(const std::string& file, std::string* error);

}  // namespace engine
