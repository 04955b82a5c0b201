#include "game/ui/screens/loading_tips_manager.h"

#include "engine/core/registry.h"
#include "game/ui/widgets_util.h"

namespace game {

void loading_tips_manager::start() {
  i = 0;
  startRoutine("NextTip");
}

eng::Routine loading_tips_manager::NextTip() {
  while (true) {
    co_await eng::WaitSeconds{kTipSeconds};
    // A list shorter than two skips the missing tip instead of reading past its end.
    if (i >= 0 && static_cast<size_t>(i) < texts.size()) setText(main_text, texts[static_cast<size_t>(i)]);
    i = i == 1 ? 0 : i + 1;
  }
}

void loading_tips_manager::describe(eng::TypeBuilder<loading_tips_manager>& t) {
  t.field("i", &loading_tips_manager::i)
      .field("texts", &loading_tips_manager::texts)
      .field("main_text", &loading_tips_manager::main_text)
      .routine("NextTip", &loading_tips_manager::NextTip);
}

}  // namespace game
