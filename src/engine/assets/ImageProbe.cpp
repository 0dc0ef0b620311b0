/*
 * Decodes the image with SDL_image only to learn whether that works, then frees it; a picture
 * without width or height also counts as a failure.
 */
#include "engine/assets/ImageProbe.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool ProbeImage(const std::string& file, std::string* error) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        if (error) *error = IMG_GetError();
        return false;
    }
    const bool empty = surface->w <= 0 || surface->h <= 0;
    SDL_FreeSurface(surface);
    if (empty && error) *error = "the image has no pixels";
    return !empty;
}

}  // namespace engine
