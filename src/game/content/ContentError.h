#pragma once
#include <string>

namespace tessaline {

// One content problem: which asset, where in it (a JSON pointer, "/" for the whole document)
// and why, as "<asset>: <pointer>: expected <what>, found <what>".
struct ContentError {
    std::string asset;
    std::string pointer;
    std::string expected;
    std::string found;

    std::string ToString() const {
        return asset + ": " + pointer + ": expected " + expected + ", found " + found;
    }
    bool operator==(const ContentError&) const = default;
};

}  // namespace tessaline
