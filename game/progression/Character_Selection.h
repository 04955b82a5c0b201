// The character selection: browse the girls one by one, buy one once with coins, and pick
// the one to run with. Every girl is a dress (palette) of the one shared model.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/widgets.h"
#include "game/ui/navigation/BaseMenu.h"

namespace game {

class Character_Selection : public BaseMenu {
 public:
  static void describe(eng::TypeBuilder<Character_Selection>& t);
  static constexpr float kNoticeSeconds = 0.5f;

  std::vector<eng::ObjRef> playerSelect;
  eng::ObjRef selectBtn;
  eng::ObjRef coinBtn;
  eng::ObjRef notEnoughCoin;
  int noOfCharacter = 3;
  int count = 0;
  std::vector<std::string> bodyColor;
  std::string bodyTexture = "character_preview";  // the material of the model on show
  int character1Cost = 0;
  int character2Cost = 0;
  int character3Cost = 0;
  eng::Ref<eng::Text> charcCoinText;
  eng::Ref<eng::Text> coinText;

  // Beyond the stored choice: what the screen tells of the girl on show.
  std::vector<std::string> characterNames;
  eng::Ref<eng::Text> nameText;
  eng::ObjRef lockedBadge;  // over the model while the girl is not owned
  eng::ObjRef chosenBadge;  // while the girl on show is the one chosen
  float turnDegreesPerSecond = 40;
  std::string runnerMaterial = "player_body";  // the dress the runner wears
  std::vector<std::string> riderMaterials;     // the unicorn riders', so each wears the chosen dress

  void awake() override;
  void onEnable() override;
  void update() override;

  void OnButtonPress(const std::string& btn);
  void HomeBtn();
  void StoreBtnCallBack();
  void PowerUpCallSelectCallBack();
  void ShowAd();
  void GamePlayCallBack();
  void disableNotEnoughCoin();

  // Whether girl k may be played: girl 0 always, 1 to 3 once bought.
  static bool owned(int k);
  static const char* ownershipKey(int k);  // null for girls without a key

 private:
  void shown();
  void showCharacter(int k);
  void display(int k);
  void play(int k);
  int price(int k) const;
  void refreshBadges(int k);
  void dressRunner(int k);

  bool loggedShow_ = false;
};

}  // namespace game
