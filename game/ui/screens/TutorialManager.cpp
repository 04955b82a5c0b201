/*
 * Shows and hides the tutorial prompts and keeps the stored flag that decides whether they appear.
 * The prompt methods go through showPrompt, which does nothing once isTutorialPlay is false and
 * otherwise schedules DisAbleText by name. TutorailOff stores 1 for later launches and clears the
 * member for the current one.
 */
#include "game/ui/screens/TutorialManager.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"

namespace game {

namespace {
eng::Object* objectOf(const eng::Ref<eng::Image>& image) {
  eng::Image* i = image.get();
  // An empty reference gives null, which setShown skips.
  return i ? &i->object() : nullptr;
}
void setShown(eng::Object* o, bool shown) {
  if (o) o->setActive(shown);
}
}  // namespace

void TutorialManager::awake() {
  claimInstance();
  eng::SettingsStore& store = eng::Engine::get().store();
  // A missing key is created as 0 and leaves isTutorialPlay as it was; a stored 0 turns it on, and
  // 1 turns it off.
  if (!store.hasKey(value))
    store.setInt(value, 0);
  else
    isTutorialPlay = store.getInt(value, 0) == 0;
}

void TutorialManager::showPrompt(eng::Object* prompt) {
  if (!isTutorialPlay) return;
  setShown(prompt, true);
  // The delayed call hides all three prompts, not just this one.
  invoke("DisAbleText", kPromptSeconds);
}

void TutorialManager::JumpText() { showPrompt(objectOf(upArrow)); }
void TutorialManager::SlideText() { showPrompt(objectOf(DownArrow)); }
void TutorialManager::TiltLeftRight() { showPrompt(LeftRight.get()); }

void TutorialManager::GameOver() { DisAbleText(); }

void TutorialManager::TutorailOff() {
  eng::Engine::get().store().setInt(value, 1);
  isTutorialPlay = false;
}

void TutorialManager::DisAbleText() {
  setShown(LeftRight.get(), false);
  setShown(objectOf(DownArrow), false);
  setShown(objectOf(upArrow), false);
}

void TutorialManager::describe(eng::TypeBuilder<TutorialManager>& t) {
  t.field("upArrow", &TutorialManager::upArrow)
      .field("DownArrow", &TutorialManager::DownArrow)
      .field("LeftRight", &TutorialManager::LeftRight)
      .field("isTutorialPlay", &TutorialManager::isTutorialPlay)
      .field("value", &TutorialManager::value)
      .method("JumpText", &TutorialManager::JumpText)
      .method("SlideText", &TutorialManager::SlideText)
      .method("TiltLeftRight", &TutorialManager::TiltLeftRight)
      .method("GameOver", &TutorialManager::GameOver)
      .method("TutorailOff", &TutorialManager::TutorailOff)
      .method("DisAbleText", &TutorialManager::DisAbleText);
}

}  // namespace game
