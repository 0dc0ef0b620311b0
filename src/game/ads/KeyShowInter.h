/*
 * Keeps the placements in one macro list and expands it here into the enumeration and its count;
 * the source file expands it once more into the name table. Since all three come from the same
 * list in the same order, a value, its index and its name stay in step. A new placement needs one
 * new X line and no other edit for these three.
 */
#pragma once
#include <string>
#include <string_view>

namespace tessaline {

// Show-by-time placements, each named after the requesting class and operation.
#define TESSALINE_SHOW_INTER_KEYS(X)     \
    X(HomeController_PlayGame)           \
    X(HomeController_OpenSetting)        \
    X(HomeController_OpenWardrobe)       \
    X(HomeController_OpenDecore)         \
    X(HomeController_BackHome)           \
    X(HomeController_RefillHeart)        \
    X(UIHomeController_BtnPlay)          \
    X(UIHomeController_BtnSetting)       \
    X(UIHomeController_BtnWardrobe)      \
    X(UIHomeController_BtnDecore)        \
    X(UIHomeController_BtnInfoPlayer)    \
    X(UIHomeController_BtnFreeCoins)     \
    X(UIHomeController_BtnFreeHeart)     \
    X(GamePlayControl_BackGame)          \
    X(GamePlayControl_BtnPreivew)        \
    X(GamePlayControl_BtnSubmit)         \
    X(GamePlayControl_ChooseWear)        \
    X(GamePlayControl_ChooseMake)        \
    X(GamePlayControl_OpenTool)          \
    X(GamePlayControl_CloseTool)         \
    X(GamePlayControl_ExitGame)          \
    X(UIGameController_BtnBack)          \
    X(UIGameController_DesTopicBtn)      \
    X(UIGameController_ReciveGiftInGAme) \
    X(ChooseItemController_SelectItem)   \
    X(ChooseItemController_BuyItem)      \
    X(RandomTopicController_ChangeTopic) \
    X(RandomTopicController_PlayGame)    \
    X(PopupFinishLevel_BtnContinue)      \
    X(PopupFinishLevel_BtnNoThanks)      \
    X(PopupFinishLevel_GetGaCha)         \
    X(PopupExitGame_BtnOK)               \
    X(PopupExitGame_BtnNo)               \
    X(PopupChangeTopic_BtnOK)            \
    X(PopupFreeCoins_BtnBuyCoins)        \
    X(PopupFreeHeart_BtnBuyHeart)        \
    X(PopupInfoPlayer_Rename)            \
    X(PopupChoiceAvatar_ChoiceAvatar)    \
    X(SettingController_OpenLanguage)    \
    X(TutorialController_FinishStep)

// Values count from 0 in list order: HomeController_PlayGame is 0, HomeController_OpenSetting is 1
// and TutorialController_FinishStep is 39. Inserting or moving a line renumbers those after it,
// while the text keys depend on the names alone.
enum class EnumKeyShowInter {
#define TESSALINE_KEY_VALUE(name) name,
    TESSALINE_SHOW_INTER_KEYS(TESSALINE_KEY_VALUE)
#undef TESSALINE_KEY_VALUE
};

// Every entry expands to +1, so the 40 entries sum to 40, one above the highest value; Name uses
// it as its exclusive upper bound.
inline constexpr int kEnumKeyShowInterCount = 0
#define TESSALINE_KEY_COUNT(name) +1
    TESSALINE_SHOW_INTER_KEYS(TESSALINE_KEY_COUNT)
#undef TESSALINE_KEY_COUNT
    ;

class KeyShowInter {
  public:
    // "show_inter_by_time_" followed by the value's name.
    static std::string GetKey(EnumKeyShowInter key);
    // The value's name; "" outside the enumeration.
    static std::string_view Name(EnumKeyShowInter key);
};

}  // namespace tessaline
