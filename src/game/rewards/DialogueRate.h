#pragma once
#include <string>
#include <vector>

#include "game/app/boxes/BaseBox.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace tessaline {

// The rate dialog: five stars, confirm and close. Five stars open the store page, one to four
// are thanked in place; either way the player counts as asked ("CAN_SHOW_RATE" 0).
class DialogueRate : public BaseBox {
  public:
    static inline DialogueRate* instance = nullptr;
    static constexpr const char* kTemplate = "UI/Popups/RateGameBox";

    const char* TypeName() const override { return "DialogueRate"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Bind(engine::LayoutContext& ctx) override;
    void OnDestroy() override;

    engine::Button* btnClose = nullptr;
    engine::Button* btnConfirm = nullptr;
    std::vector<std::string> lstSprStar;  // [0] empty star, [1] filled star
    std::vector<engine::Button*> lstBtnStar;
    std::vector<engine::Image*> lstImgStar;
    int countStar = 0;

    // Created on first use (confirm and close bound), shown, and returned.
    static DialogueRate* Setup();
    void ClickStar(int index);
    void RateAction();
    void CloseAction();
    void ShowTextThankRate();

  private:
    void FloatAtConfirm(const std::string& text, engine::Color color, bool shortRise);
    std::string closePath_, confirmPath_;
    std::vector<std::string> starPaths_;
};

}  // namespace tessaline
