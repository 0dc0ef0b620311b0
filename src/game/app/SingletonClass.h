#pragma once

namespace tessaline {

// Base of a plain (non-scene) object with one instance, created on first use with T's
// parameterless constructor. Derive as `class X : public SingletonClass<X>`.
template <typename T>
class SingletonClass {
  public:
    static T& Instance() {
        static T instance;
        return instance;
    }

  protected:
    SingletonClass() = default;
    SingletonClass(const SingletonClass&) = delete;
    SingletonClass& operator=(const SingletonClass&) = delete;
};

}  // namespace tessaline
