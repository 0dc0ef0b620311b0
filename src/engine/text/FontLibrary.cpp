/*
 * Finds one font file per face through fontconfig and opens it with SDL_ttf at the sizes asked
 * for. Font is the centre: it starts SDL_ttf, has Locate search for the file on first use, and
 * keeps the opened fonts in a map paired with a recency list. Provides and Covering ask Font for a
 * small probe size and remember the answers per code point, so choosing a face for a character can
 * itself open or evict fonts.
 */
#include "engine/text/FontLibrary.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Counts face and size pairs, not files: one face at ten sizes takes ten places.
constexpr size_t kMaxOpenFonts = 48;
constexpr int kProbeSize = 16;

const char* FaceName(FontFace face) {
    switch (face) {
        case FontFace::Latin:
            return "Latin";
        case FontFace::Arabic:
            return "Arabic";
        case FontFace::Thai:
            return "Thai";
        case FontFace::Cjk:
            return "CJK";
    }
    return "?";
}

// Families in order of preference. The lists must not be empty for a real face, because Locate
// names the first one in its messages.
std::vector<const char*> Families(FontFace face) {
    switch (face) {
        case FontFace::Latin:
            return {"DejaVu Sans", "Noto Sans"};
        case FontFace::Arabic:
            return {"Noto Sans Arabic"};
        case FontFace::Thai:
            return {"Noto Sans Thai"};
        case FontFace::Cjk:
            return {"Noto Sans CJK JP"};
    }
    return {};
}

}  // namespace

FontLibrary& FontLibrary::Get() {
    static FontLibrary* instance = new FontLibrary();
    return *instance;
}

// Both outcomes are remembered, so a failed start is logged once and not tried again.
bool FontLibrary::EnsureTtf() {
    if (ttfReady_) return true;
    if (ttfFailed_) return false;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        ttfFailed_ = true;
        LogError("text: SDL_ttf did not start: {}", TTF_GetError());
        return false;
    }
    ttfReady_ = true;
    return true;
}

FontLibrary::Located& FontLibrary::Locate(FontFace face) {
    Located& loc = located_[static_cast<int>(face)];
    if (loc.searched) return loc;
    // Set before the search, so a face that finds nothing is not searched for, or logged, again.
    loc.searched = true;
    static bool fcReady = false;
    if (!fcReady) {
        if (!FcInit()) {
            LogError("text: fontconfig did not start; no {} font", FaceName(face));
            return loc;
        }
        fcReady = true;
        // Its configuration lives until FcFini; releasing it at exit keeps leak checkers quiet.
        std::atexit([] { FcFini(); });
    }
    std::string fallbackFile, fallbackFamily;
    int fallbackIndex = 0;
    // An exact family ends the search; otherwise the first answer given is kept as a fallback. If
    // DejaVu Sans is missing but Noto Sans is installed, the substitute offered for the first is
    // remembered, then dropped when the second matches exactly.
    for (const char* family : Families(face)) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
        if (!pattern) continue;
        // FcFontMatch expects a pattern that has been through both substitutions.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) continue;
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily);
            std::string got = matchedFamily ? reinterpret_cast<const char*>(matchedFamily) : "";
            // fontconfig always answers with something; only an exact family is what we asked for.
            if (strcasecmp(got.c_str(), family) == 0) {
                // The strings belong to the match pattern, so they are copied before it is
                // destroyed.
                loc.file = reinterpret_cast<const char*>(file);
                loc.family = got;
                loc.index = index;
                FcPatternDestroy(match);
                return loc;
            }
            if (fallbackFile.empty()) {
                fallbackFile = reinterpret_cast<const char*>(file);
                fallbackFamily = got;
                fallbackIndex = index;
            }
        }
        FcPatternDestroy(match);
    }
    if (!fallbackFile.empty()) {
        LogWarning("text: no \"{}\" font for {} text; using \"{}\" ({})", Families(face).front(),
                   FaceName(face), fallbackFamily, fallbackFile);
        loc.file = fallbackFile;
        loc.family = fallbackFamily;
        loc.index = fallbackIndex;
    } else {
        LogError("text: fontconfig found no font for {} text (looked for \"{}\")", FaceName(face),
                 Families(face).front());
    }
    return loc;
}

bool FontLibrary::Available(FontFace face) {
    return !Locate(face).file.empty();
}

const std::string& FontLibrary::FilePath(FontFace face) {
    return Locate(face).file;
}

const std::string& FontLibrary::Family(FontFace face) {
    return Locate(face).family;
}

TTF_Font* FontLibrary::Font(FontFace face, int pixelSize) {
    // Clamped before the key is made, so sizes 0 and 1 share one entry, as do 1024 and 5000.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    Key key{static_cast<int>(face), pixelSize};
    if (auto it = open_.find(key); it != open_.end()) {
        // Splicing moves the list node without invalidating the iterator stored in the entry.
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.font;
    }
    if (!EnsureTtf()) return nullptr;
    Located& loc = Locate(face);
    if (loc.file.empty()) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(loc.file.c_str(), pixelSize, loc.index);
    if (!font) {
        LogError("text: cannot open font {} (index {}) for {} text: {}", loc.file, loc.index, FaceName(face),
                 TTF_GetError());
        loc.file.clear();  // do not retry every frame
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontScriptName(font, ScriptTag(face));
    // This is just the starting direction. Measuring and rendering set it again for each run,
    // since one font object serves both directions.
    if (face == FontFace::Arabic) TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
    // Room is made before the new font is inserted, so the newcomer cannot be the one closed.
    // Closing here is what ends the life of pointers handed out earlier.
    while (open_.size() >= kMaxOpenFonts && !lru_.empty()) {
        Key old = lru_.back();
        lru_.pop_back();
        TTF_CloseFont(open_[old].font);
        open_.erase(old);
    }
    lru_.push_front(key);
    open_[key] = {font, lru_.begin()};
    return font;
}

bool FontLibrary::Provides(FontFace face, char32_t codePoint) {
    // The face goes in the upper 32 bits and the code point in the lower 32, so the same character
    // has a separate answer for each face.
    uint64_t key = (static_cast<uint64_t>(face) << 32) | codePoint;
    if (auto it = coverage_.find(key); it != coverage_.end()) return it->second;
    TTF_Font* font = Font(face, kProbeSize);
    // A face without a usable font counts as not providing the glyph, and that answer is cached as
    // well.
    bool has = font && TTF_GlyphIsProvided32(font, codePoint) != 0;
    coverage_[key] = has;
    return has;
}

// The other faces are tried in a fixed order, Latin first and Thai last. Returning the preferred
// face when none has the glyph means callers get a valid face in either case.
FontFace FontLibrary::Covering(FontFace preferred, char32_t codePoint) {
    if (Provides(preferred, codePoint)) return preferred;
    for (FontFace f : {FontFace::Latin, FontFace::Cjk, FontFace::Arabic, FontFace::Thai})
        if (f != preferred && Provides(f, codePoint)) return f;
    return preferred;
}

// The located files are kept, so a later Font call reopens them without asking fontconfig again.
void FontLibrary::Shutdown() {
    for (auto& [key, entry] : open_) TTF_CloseFont(entry.font);
    open_.clear();
    lru_.clear();
    coverage_.clear();
}

}  // namespace engine
