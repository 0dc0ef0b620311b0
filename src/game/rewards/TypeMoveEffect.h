#pragma once

namespace tessaline {

// How a currency effect moves: into a counter, or floating up where it was spawned.
enum class TypeMoveEffect { MoveToCome = 0, FlyUp = 1 };

}  // namespace tessaline
