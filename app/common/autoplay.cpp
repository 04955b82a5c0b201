// `autoplay on|off`: a bot that plays the run through the same swipes a player makes, fed
// frame by frame from the end-of-frame hook, and after a death takes the game's own way
// into a new run (the game-over panel's buttons). It reads only the game's state, so a
// seed gives the same play every time.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/common/autoplay.h"
#include "app/common/autoplay_planner.h"
#include "app/common/dump.h"
#include "app/common/script.h"
#include "app/common/script_commands.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/gameplay/Tags.h"
#include "game/runner/PlayerScript.h"
#include "game/runner/runner_model.h"
#include "game/ui/screens/MainMenuScreen.h"

namespace app {
namespace {

using autoplay::Hazard;
using autoplay::Move;

constexpr float kSwipePixels = 200;
constexpr double kSwipeSeconds = 0.1;
// Longest stay on the game-over screens before the bot calls itself stuck.
constexpr int kStuckSeconds = 30;

class Bot {
 public:
  static Bot& get() {
    static Bot b;
    return b;
  }

  void setOn(eng::Engine& e, bool on) {
    on_ = on;
    pending_.clear();
    if (on && hooked_ != e.instanceId()) {
      hooked_ = e.instanceId();
      e.endOfFrameHooks().push_back([this] { endOfFrame(); });
    }
  }
  bool on() const { return on_; }
  int deaths() const { return deaths_; }
  int restarts() const { return restarts_; }

 private:
  enum class Kind { Down, MoveTo, Up, Idle };
  struct Step {
    Kind kind;
    eng::Vec2 p;
  };
  // The gesture under way, one step a frame; a fixed ring, so playing allocates nothing.
  class Steps {
   public:
    bool empty() const { return count_ == 0; }
    void clear() { count_ = 0; }
    const Step& front() const { return ring_[head_]; }
    void pop_front() {
      head_ = (head_ + 1) % ring_.size();
      --count_;
    }
    void push_back(const Step& s) {
      if (count_ == ring_.size()) return;  // longer than any gesture the bot makes
      ring_[(head_ + count_) % ring_.size()] = s;
      ++count_;
    }

   private:
    std::array<Step, 64> ring_{};
    size_t head_ = 0, count_ = 0;
  };

  void endOfFrame() {
    if (!on_ || !eng::Engine::exists() || eng::Engine::get().instanceId() != hooked_) return;
    auto& e = eng::Engine::get();
    bool over = game::Game::gameState == game::Game::GameState::GameOver;
    // A new death: the phase turned to GameOver, or it is GameOver in a scene loaded while
    // the bot was off.
    if (over && (!wasOver_ || overScene_ != e.sceneId())) {
      overScene_ = e.sceneId();
      ++deaths_;
      overSince_ = e.time().realTime;
      reportedStuck_ = false;
    }
    wasOver_ = over;
    if (!pending_.empty()) {
      feed(e.input(), pending_.front());
      pending_.pop_front();
      return;
    }
    if (over) {
      leaveGameOver(e);
      return;
    }
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm) {
      passStartUp(e);
      return;
    }
    if (gm->currentState == game::GameState::MainMenu) {
      startFromMainMenu(e);
      return;
    }
    if (game::Game::gameState != game::Game::GameState::Playing || gm->currentState != game::GameState::HUDController)
      return;
    if (e.time().timeScale == 0) return;
    play(e, *gm);
  }

  void play(eng::Engine& e, game::GameManager& gm) {
    game::PlayerScript* p = game::PlayerScript::instance();
    if (!p || gm.lanePositions.size() != 3) return;
    game::PlayerPowerManager* power = game::PlayerPowerManager::instance();
    bool flying = power && power->isJetpackEnabled;
    double now = e.time().gameTime;
    if (flying && !wasFlying_) flyingSince_ = now;
    wasFlying_ = flying;

    autoplay::RunnerView r;
    r.lane = p->currentLane;
    for (size_t i = 0; i < 3; ++i) r.laneX[i] = gm.lanePositions[i];
    eng::Vec3 pos = p->transform().position();
    r.backZ = pos.z - 0.6f;
    r.frontZ = pos.z + 0.6f;
    if (eng::CharacterController* cc = p->controller.get()) {
      const eng::Aabb& b = cc->bounds();
      r.backZ = b.min.z;
      r.frontZ = b.max.z;
      r.halfWidth = (b.max.x - b.min.x) * 0.5f;
      r.height = b.max.y - b.min.y;
    }
    // In the air the runner keeps the speed it left the ground with (after a jetpack, twice).
    r.speed = std::max(p->speed * std::max(1.0f, p->speedBoostDueToJetPack), p->moveDirection.z);
    r.grounded = p->isGrounded;
    r.rolling = p->isRolling;
    r.feetY = pos.y;
    r.vy = p->moveDirection.y;
    r.gravity = gm.gravity > 0 ? gm.gravity : 120;
    r.jumpSpeed = gm.jumpHeight;
    r.sideSpeed = gm.playerLeftRightSpeed;
    r.ceiling = gm.jetPackHeight;
    r.frameSeconds = e.time().deltaTime > 0 ? e.time().deltaTime : 1.0f / 60;
    r.rollSecondsLeft =
        r.rolling ? static_cast<float>(std::max(0.0, game::runner::kRollSeconds - (now - rollStartedAt_))) : 0;

    // The physics world's own list: every enabled volume, without a scan of all components.
    obstacles_.clear();
    float reach = r.frontZ + std::max(80.0f, r.speed * 3);
    eng::PhysicsWorld& world = e.physics();
    const eng::Object* letter = nullptr;  // the nearest of the day's letters ahead, on the ground
    for (size_t i = 0; i < world.colliderCount(); ++i) {
      eng::Collider* c = world.collider(i);
      const eng::Object& o = c->object();
      std::optional<Hazard> h = game::runner::hazardForTag(o.tag());
      if (!h) {
        if (o.tag() == game::tags::kAlphabet) letter = nearerLetter(r, reach, letter, o);
        continue;
      }
      const eng::Aabb& b = c->bounds();
      if (b.max.z < r.backZ - 2 || b.min.z > reach) continue;
      obstacles_.push_back({*h, b});
    }
    // High up (the jetpack, or the fall after it) nothing can be met: only where the runner
    // comes down matters.
    auto fallSeconds = [&r](float vy, float y) {
      return game::runner::secondsToGround(y, vy, r.gravity, r.ceiling, r.frameSeconds);
    };
    Move mv;
    if (flying) {
      float left = static_cast<float>(std::max(0.0, flyingSince_ + game::PlayerPowerManager::jetpackSeconds() - now));
      float climb = p->speed * p->speedBoostDueToJetPack * game::runner::kJetPackClimbFactor;
      float landing = r.frontZ + p->moveDirection.z * (left + fallSeconds(climb, gm.jetPackHeight));
      mv = left < 2.5f ? autoplay::planLanding(r, landing, obstacles_) : Move::None;
    } else if (!r.grounded && pos.y > 7) {
      mv = autoplay::planLanding(r, r.frontZ + p->moveDirection.z * fallSeconds(r.vy, pos.y), obstacles_);
    } else {
      mv = autoplay::plan(r, obstacles_);
      if (mv == Move::None) mv = seekLetter(r, letter);
    }
    switch (mv) {
      case Move::Left: swipe(e, {-kSwipePixels, 0}); break;
      case Move::Right: swipe(e, {kSwipePixels, 0}); break;
      case Move::Up: swipe(e, {0, kSwipePixels}); break;
      case Move::Down:
        swipe(e, {0, -kSwipePixels});
        rollStartedAt_ = now + kSwipeSeconds + 2 * e.time().deltaTime;  // when the swipe is recognised
        break;
      case Move::None: break;
    }
  }

  // A player goes for the day's letters: the nearest one ahead on the ground, when its lane
  // can be reached safely.
  static const eng::Object* nearerLetter(const autoplay::RunnerView& r, float reach, const eng::Object* best,
                                         const eng::Object& o) {
    eng::Vec3 p = o.transform().position();
    if (p.z < r.frontZ || p.z > reach || p.y > r.height) return best;
    return !best || p.z < best->transform().position().z ? &o : best;
  }
  Move seekLetter(const autoplay::RunnerView& r, const eng::Object* letter) {
    if (!letter) return Move::None;
    eng::Vec3 p = letter->transform().position();
    int lane = 0;
    for (int l = 1; l < 3; ++l)
      if (std::abs(r.laneX[static_cast<size_t>(l)] - p.x) < std::abs(r.laneX[static_cast<size_t>(lane)] - p.x)) lane = l;
    return autoplay::seek(r, obstacles_, lane, p.z);
  }

  // The start-up scene: consent is given, and the game scene loaded once the bar is full.
  void passStartUp(eng::Engine& e) {
    if (clickShown(e, "OnOkButtonClicked")) return;
    clickShown(e, "GotoNext");
  }

  // Play opens the 2x offer; its skip button asks for the run, which starts a few seconds
  // later. While that start is pending the bot waits rather than opening the offer again.
  void startFromMainMenu(eng::Engine& e) {
    game::MainMenuScreen* menu = game::MainMenuScreen::Instance();
    if (menu && menu->isInvoking("HideBannerAds")) return;
    if (clickShown(e, "GotoGamePlay")) return;
    clickShown(e, "PlayButtonClicked");
  }

  // Answers the rate-us question if it is asked, then starts a new run from the panel.
  void leaveGameOver(eng::Engine& e) {
    if (clickShown(e, "rateUsNoCallBack")) return;
    if (restartClickedIn_ != e.sceneId() && clickShown(e, "OnNoClicked")) {
      restartClickedIn_ = e.sceneId();
      ++restarts_;
      return;
    }
    if (e.time().realTime - overSince_ > kStuckSeconds && !reportedStuck_) {
      reportedStuck_ = true;
      eng::logError("autoplay: ", kStuckSeconds, " s after the game over no button leads into a new run; "
                    "the game-over panel needs a shown button bound to OnNoClicked");
    }
  }

  bool clickShown(eng::Engine& e, const char* handler) {
    // The UI's own list of shown buttons; a click may change it, so the first one ends the walk.
    for (eng::Button* b : e.ui().buttons())
      if (b->interactable && b->bindsHandler(handler, nullptr)) {
        b->click();
        return true;
      }
    return false;
  }

  // The same finger a player's swipe is: touch and pointer together, from the centre.
  void swipe(eng::Engine& e, eng::Vec2 d) {
    eng::Input& in = e.input();
    eng::Vec2 c{in.screenWidth() * 0.5f, in.screenHeight() * 0.5f};
    float dt = e.time().unscaledDeltaTime > 0 ? e.time().unscaledDeltaTime : 1.0f / 60;
    int moves = std::max(1, static_cast<int>(std::lround(kSwipeSeconds / dt)));
    pending_.push_back({Kind::Down, c});
    for (int i = 1; i <= moves; ++i)
      pending_.push_back({Kind::MoveTo, c + d * (static_cast<float>(i) / static_cast<float>(moves))});
    pending_.push_back({Kind::Up, c + d});
    pending_.push_back({Kind::Idle, c});
    feed(in, pending_.front());
    pending_.pop_front();
  }

  static void feed(eng::Input& in, const Step& s) {
    switch (s.kind) {
      case Kind::Down:
        in.touchDown(0, s.p);
        in.pointerDown(s.p);
        break;
      case Kind::MoveTo:
        in.touchMove(0, s.p);
        in.pointerMove(s.p);
        break;
      case Kind::Up:
        in.touchUp(0, s.p);
        in.pointerUp(s.p);
        break;
      case Kind::Idle: break;
    }
  }

  bool on_ = false;
  uint64_t hooked_ = 0;  // the engine whose end-of-frame hook holds the bot
  Steps pending_;
  std::vector<autoplay::Obstacle> obstacles_;
  bool wasOver_ = false;
  int overScene_ = -1;
  double overSince_ = 0;
  double rollStartedAt_ = -1e9;
  bool wasFlying_ = false;
  double flyingSince_ = 0;
  bool reportedStuck_ = false;
  int restartClickedIn_ = -1;
  int deaths_ = 0;
  int restarts_ = 0;
};

}  // namespace

void setAutoplay(bool on) {
  if (eng::Engine::exists()) Bot::get().setOn(eng::Engine::get(), on);
}

int autoplayDeaths() { return Bot::get().deaths(); }

namespace {
bool autoplayCommand(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 2 || (l.words[1] != "on" && l.words[1] != "off")) return r.fail("usage: autoplay on|off");
  Bot::get().setOn(r.engine(), l.words[1] == "on");
  return true;
}
}  // namespace

void addAutoplayCommands(CommandTable& t) { t.add("autoplay", autoplayCommand); }

void registerAutoplay() {
  // The bot's own record, and the size of the world it plays in (for soak tests).
  addDumpSection("autoplay", [](eng::Engine& e) -> nlohmann::json {
    Bot& b = Bot::get();
    return {{"on", b.on()}, {"deaths", b.deaths()}, {"restarts", b.restarts()}, {"objects", e.objectCount()}};
  });
}

}  // namespace app
