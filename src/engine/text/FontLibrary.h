#pragma once
#include <list>
#include <string>
#include <unordered_map>

#include "engine/text/TextScript.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Fonts per face, found through fontconfig and opened per pixel size. Fonts are never copied
// into the repository: the machine's packages provide them.
class FontLibrary {
  public:
    static FontLibrary& Get();

    // The font of a face at a pixel size; nullptr when the face has no font on this machine.
    // The pointer stays valid until the next Font call (sizes are evicted least recently used).
    TTF_Font* Font(FontFace face, int pixelSize);
    // Whether the face's font has a glyph for the code point.
    bool Provides(FontFace face, char32_t codePoint);
    // A face whose font has the glyph, preferring `preferred`; `preferred` when none has it.
    FontFace Covering(FontFace preferred, char32_t codePoint);
    bool Available(FontFace face);
    const std::string& FilePath(FontFace face);  // empty when not found
    const std::string& Family(FontFace face);
    // Closes every font (renderer shutdown, tests).
    void Shutdown();

  private:
    struct Located {
        bool searched = false;
        std::string file;
        std::string family;
        int index = 0;
    };
    struct Key {
        int face;
        int size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return static_cast<size_t>(k.face) * 1315423911u ^ k.size; }
    };
    struct Entry {
        TTF_Font* font;
        std::list<Key>::iterator lru;
    };
    Located& Locate(FontFace face);
    bool EnsureTtf();

    bool ttfReady_ = false;
    bool ttfFailed_ = false;
    Located located_[kFontFaceCount];
    std::unordered_map<Key, Entry, KeyHash> open_;
    std::list<Key> lru_;  // most recent first
    std::unordered_map<uint64_t, bool> coverage_;
};

}  // namespace engine
