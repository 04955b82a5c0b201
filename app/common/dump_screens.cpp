// Dump sections of the front end: the start-up scene's loading bar, tip and consent popup,
// and the tutorial's prompts.
#include "app/common/dump.h"
#include "engine/runtime/engine.h"
#include "game/ui/screens/AutoLoadNextScene.h"
#include "game/ui/screens/TutorialManager.h"
#include "game/ui/screens/loading_tips_manager.h"

namespace app {

namespace {
bool shown(const eng::Object* o) { return o && o->activeInHierarchy(); }
// The popup's "accepted" mark, whether or not the popup itself is on show.
bool accepted(const eng::Object* o) { return o && o->activeSelf(); }
}  // namespace

void registerScreensDump() {
  // Null outside the start-up scene.
  addDumpSection("startup", [](eng::Engine& e) -> nlohmann::json {
    auto* loader = e.findObjectOfType<game::AutoLoadNextScene>();
    if (!loader) return nullptr;
    nlohmann::json j;
    const eng::Slider* bar = loader->loaderSlider.get();
    j["bar"] = bar ? nlohmann::json(bar->value) : nlohmann::json(nullptr);
    const eng::Text* label = loader->ProgressText.get();
    j["label"] = label ? nlohmann::json(label->text) : nlohmann::json(nullptr);
    auto* tips = e.findObjectOfType<game::loading_tips_manager>();
    const eng::Text* tip = tips ? tips->main_text.get() : nullptr;
    j["tip"] = tip ? nlohmann::json(tip->text) : nlohmann::json(nullptr);
    j["consent"] = {{"shown", shown(loader->GDPR_PopUp.get())}, {"accepted", accepted(loader->AfterAccept.get())}};
    j["continue_shown"] = shown(loader->everything.get());
    return j;
  });
  // The prompts on show, null when the scene has no tutorial.
  addDumpSection("tutorial", [](eng::Engine&) -> nlohmann::json {
    auto* tm = game::TutorialManager::Instance();
    if (!tm) return nullptr;
    auto imageShown = [](const eng::Ref<eng::Image>& i) { return i.get() && shown(&i.get()->object()); };
    nlohmann::json prompts = nlohmann::json::array();
    if (imageShown(tm->upArrow)) prompts.push_back("jump");
    if (imageShown(tm->DownArrow)) prompts.push_back("slide");
    if (shown(tm->LeftRight.get())) prompts.push_back("lane");
    return {{"on", tm->isTutorialPlay}, {"prompts", prompts}};
  });
}

}  // namespace app
