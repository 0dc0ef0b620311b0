#pragma once

namespace tessaline {

// An app-wide plain service started once by the start-up step, before the first scene.
class IService {
  public:
    virtual ~IService() = default;
    virtual void Init() = 0;
};

}  // namespace tessaline
