#pragma once
#include "game/app/Singleton.h"

namespace tessaline {

// The duel scene's marker: when created it refreshes the profile's last day online when the
// calendar date has changed.
class GamePlayController : public Singleton<GamePlayController> {
  public:
    const char* TypeName() const override { return "GamePlayController"; }

  protected:
    void OnAwake() override;
};

}  // namespace tessaline
