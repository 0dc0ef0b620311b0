#pragma once

namespace tessaline {

// The event bus ids of the game; their values are fixed.
enum EventID : int {
    CHANGE_LANGUAGE = 6,
    SELECT_TYPE_WEAR = 23,
    SELECT_TYPE_MAKE = 24,
    SELECT_ITEM_WEAR = 26,
    SELECT_ITEM_MAKE = 27,
};

}  // namespace tessaline
