/*
 * Turns sprite paths into images of a requested pixel size and keeps them within a memory budget.
 * Load resolves and checks a path and remembers the outcome in sources_; Acquire takes that
 * record, picks a raster size, and returns a cached entry or decodes a new one into a texture or a
 * SoftImage. entries_, lru_ and bytes_ describe the same set of images and must change together.
 * The cache serves one draw owner at a time, and a different owner empties it.
 */
#include "engine/render/SpriteCache.h"
#include "engine/render/TextureEviction.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

namespace {

constexpr int kMaxRasterSide = 4096;

bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// The value of attribute `name` in the tag text, or empty.
std::string Attribute(const std::string& tag, const char* name) {
    size_t pos = 0;
    std::string key = name;
    while ((pos = tag.find(key, pos)) != std::string::npos) {
        // The name must follow white space, or asking for width would match the tail of
        // stroke-width.
        bool boundary = pos == 0 || std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t p = pos + key.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (boundary && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                char q = tag[p];
                size_t end = tag.find(q, p + 1);
                if (end != std::string::npos) return tag.substr(p + 1, end - p - 1);
            }
        }
        pos += key.size();
    }
    return {};
}

// A length in pixels ("120", "120px", "12.5"); 0 for units we do not resolve (%, em).
float Length(const std::string& v) {
    if (v.empty()) return 0;
    char* end = nullptr;
    float f = std::strtof(v.c_str(), &end);
    std::string unit = end ? std::string(end) : "";
    unit.erase(std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }),
               unit.end());
    // Anything after the number other than px, such as 50% or 2em, counts as no length, which lets
    // SvgNativeSize fall back to the viewBox.
    if (!unit.empty() && unit != "px") return 0;
    return f > 0 ? f : 0;
}

}  // namespace

Vec2 SvgNativeSize(const std::string& text) {
    size_t start = text.find("<svg");
    if (start == std::string::npos) return {};
    size_t end = text.find('>', start);
    if (end == std::string::npos) return {};
    std::string tag = text.substr(start + 4, end - start - 4);
    float w = Length(Attribute(tag, "width")), h = Length(Attribute(tag, "height"));
    std::string vb = Attribute(tag, "viewBox");
    float vx = 0, vy = 0, vw = 0, vh = 0;
    if (!vb.empty()) {
        for (char& c : vb)
            if (c == ',') c = ' ';
        if (std::sscanf(vb.c_str(), "%f %f %f %f", &vx, &vy, &vw, &vh) != 4) vw = vh = 0;
    }
    if (w > 0 && h > 0) return {w, h};
    if (vw > 0 && vh > 0) {
        // One side is known, so the viewBox ratio gives the other: width 50 with a viewBox of 200
        // by 100 yields 50 by 25.
        if (w > 0) return {w, w * vh / vw};
        if (h > 0) return {h * vw / vh, h};
        return {vw, vh};
    }
    return {};
}

SpriteCache& SpriteCache::Get() {
    static SpriteCache* instance = new SpriteCache();
    return *instance;
}

int SpriteCache::BucketWidth(float pixelWidth) {
    // The 0.01 absorbs float noise, so 100.004 asks for 100 pixels rather than 101.
    int w = std::max(1, static_cast<int>(std::ceil(pixelWidth - 0.01f)));
    if (w <= 16) return w;
    int step = 1;
    while (step * 16 < w) step *= 2;  // about 1/8 to 1/16 of the width
    // Rounds up to a multiple of step: 100 gives step 8 and width 104, 170 gives step 16 and width
    // 176.
    return (w + step - 1) / step * step;
}

std::string SpriteCache::ResolveFile(const std::string& path) {
    if (path.empty()) return {};
    if (EndsWith(path, ".svg") || EndsWith(path, ".png")) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
        std::string inContent = Assets::Get().ContentDir() + "/" + path;
        if (std::filesystem::is_regular_file(inContent, ec)) return inContent;
        return {};
    }
    return Assets::Get().SpriteFile(path);
}

// Marks the source so that Acquire stops at it from then on; only Clear, which drops the sources,
// gives the path another chance.
void SpriteCache::Fail(Source& s, const std::string& path, const std::string& why) {
    s.broken = true;
    LogError("sprite \"{}\": {}", path, why);
}

// Does its work on the first request only and afterwards returns the record as it stands, failed
// or not. The reference survives the adding of other paths, but not Clear.
SpriteCache::Source& SpriteCache::Load(const std::string& path) {
    Source& s = sources_[path];
    if (s.loaded) return s;
    s.loaded = true;
    s.file = ResolveFile(path);
    if (s.file.empty()) {
        Fail(s, path, "no " + path + ".svg or " + path + ".png under " + Assets::Get().ContentDir());
        return s;
    }
    s.svg = EndsWith(s.file, ".svg");
    if (s.svg) {
        auto text = ReadFile(s.file);
        if (!text) {
            Fail(s, path, s.file + ": cannot be read");
            return s;
        }
        s.data = std::move(*text);
        s.native = SvgNativeSize(s.data);
        // nanosvg accepts nearly anything; a document with no <svg> size is not one of our sprites.
        if (s.native.x <= 0 || s.native.y <= 0) {
            Fail(s, path, s.file + ": not an SVG image with a width and height (or viewBox)");
            return s;
        }
    } else {
        // Decoded here only to check the file and learn its size; Acquire decodes it again when it
        // needs the pixels.
        SDL_Surface* img = IMG_Load(s.file.c_str());
        if (!img) {
            Fail(s, path, s.file + ": does not decode as PNG (" + IMG_GetError() + ")");
            return s;
        }
        s.native = {static_cast<float>(img->w), static_cast<float>(img->h)};
        SDL_FreeSurface(img);
    }
    return s;
}

Vec2 SpriteCache::NativeSize(const std::string& path) {
    Source& s = Load(path);
    // A source can have a size and still be broken, since Acquire may find out later that the file
    // does not decode.
    return s.broken ? Vec2{} : s.native;
}

bool SpriteCache::IsBroken(const std::string& path) {
    return Load(path).broken;
}

SpriteTexture SpriteCache::Acquire(const DrawContext& dc, const std::string& path, float pw, float ph) {
    if (!dc.Owner()) return {};
    // Images made for another owner are not reused. Clear also resets owner_ and the sources, so
    // the new owner is stored after it and Load comes later still.
    if (dc.Owner() != owner_) {
        Clear();
        owner_ = dc.Owner();
    }
    Source& s = Load(path);
    if (s.broken) return {};

    std::string key;
    int rasterWidth = 0;
    if (s.svg) {
        // Cover the drawn size while keeping the sprite's aspect, then round up to a bucket.
        float scale = std::max(pw / s.native.x, ph / s.native.y);
        float maxScale = kMaxRasterSide / std::max(s.native.x, s.native.y);
        scale = std::clamp(scale, 0.0f, maxScale);
        // A 200 by 100 sprite drawn at 100 by 85 takes the larger ratio, 0.85, and so wants a
        // width of 170.
        float want = s.native.x * scale;
        int exact = std::max(1, static_cast<int>(std::ceil(want - 0.01f)));
        rasterWidth = std::min(dc.soft ? exact : BucketWidth(want), static_cast<int>(kMaxRasterSide));
        // Rounding up can push the height past the limit. A 300 by 4000 sprite at full scale wants
        // 307.2, lands in the 320 bucket and would be 4266 high, so its width drops to 307.
        if (s.native.y * rasterWidth / s.native.x > kMaxRasterSide)
            rasterWidth = std::max(1, static_cast<int>(kMaxRasterSide * s.native.x / s.native.y));
        key = path + "@" + std::to_string(rasterWidth);
    } else {
        key = path + "@png";
    }
    if (auto it = entries_.find(key); it != entries_.end()) {
        // The current frame number keeps Evict from dropping an image this frame may still draw.
        // splice leaves the stored list iterators valid.
        it->second.lastFrame = frame_;
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.tex;
    }

    SDL_Surface* surface = nullptr;
    if (s.svg) {
        // The stream reads s.data in place, so the text must outlive it. The SVG loader leaves the
        // stream open, hence the close; height 0 keeps the aspect.
        SDL_RWops* rw = SDL_RWFromConstMem(s.data.data(), static_cast<int>(s.data.size()));
        surface = rw ? IMG_LoadSizedSVG_RW(rw, rasterWidth, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!surface) {
            Fail(s, path, s.file + ": does not decode as SVG (" + IMG_GetError() + ")");
            return {};
        }
    } else {
        surface = IMG_Load(s.file.c_str());
        if (!surface) {
            Fail(s, path, s.file + ": does not decode as PNG (" + IMG_GetError() + ")");
            return {};
        }
    }
    Entry e;
    if (dc.soft) {
        e.soft = SoftImage::FromSurface(surface);
        if (!e.soft) {
            LogError("sprite \"{}\": cannot convert {} ({})", path, s.file, SDL_GetError());
            SDL_FreeSurface(surface);
            return {};
        }
        e.tex.image.soft = e.soft.get();
    } else {
        SDL_Texture* tex = SDL_CreateTextureFromSurface(dc.renderer, surface);
        if (!tex) {
            LogError("sprite \"{}\": no texture for {} ({})", path, s.file, SDL_GetError());
            SDL_FreeSurface(surface);
            return {};
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        e.tex.image.texture = tex;
    }
    e.tex.image.width = e.tex.width = surface->w;
    e.tex.image.height = e.tex.height = surface->h;
    e.tex.native = s.native;
    e.tex.ok = true;
    e.bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
    e.lastFrame = frame_;
    SDL_FreeSurface(surface);
    lru_.push_front(key);
    e.lru = lru_.begin();
    bytes_ += e.bytes;
    // Copied before the entry is moved into the map. Evict spares the new entry because it carries
    // the current frame, even when over budget.
    SpriteTexture result = e.tex;
    entries_.emplace(std::move(key), std::move(e));
    Evict();
    return result;
}

void SpriteCache::Evict() {
    EvictTextures(entries_, lru_, bytes_, frame_, [this] { return bytes_ > budget_; });
}

// SDL textures need an explicit destroy, while software images are released with their entries.
void SpriteCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.tex.image.texture) SDL_DestroyTexture(e.tex.image.texture);
    entries_.clear();
    lru_.clear();
    bytes_ = 0;
    owner_ = nullptr;
    sources_.clear();
}

}  // namespace engine
