// A small run built in code from the real HUD template: game manager, menus, camera, a
// runner with its controller and contact rules (its own movement switched off, so tests
// place it), the power-up manager, the score and the sound channels. Contacts come from
// the engine's real physics step.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/GameStats.h"
#include "game/core/ScriptDontDestory.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/PlayerScript.h"
#include "game/ui/hud/GamePlayGUI.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/hud/HudController.h"
#include "game/ui/hud/Timer.h"
#include "game/ui/navigation/MenuManager.h"
#include "tests/support/test_engine.h"

namespace run_test {

// Both frames() and seconds() step by this length, so the times in the tests are multiples of 1/60
// s and checks near a deadline need a margin of more than one frame.
inline constexpr double kFrame = 1.0 / 60.0;

// The constructor wires the world in dependency order and leaves it with a run in progress. The
// raw pointers are borrowed from the engine inside te and are valid only while their objects
// exist. As the first member, te is built before the others and destroyed after them, so it is
// still alive in the destructor's body.
struct RunWorld {
  testing_support::TestEngine te{testing_support::TestEngineOptions{.dataRoot = testing_support::gameDataRoot()}};
  game::GameManager* gm = nullptr;
  game::GameStats* stats = nullptr;
  game::MenuManager* menus = nullptr;
  game::HudController* hud = nullptr;
  game::GamePlayManager* gpm = nullptr;
  game::GamePlayGUI* gui = nullptr;
  game::PlayerPowerManager* power = nullptr;
  game::PlayerScript* player = nullptr;
  eng::Object* runner = nullptr;
  eng::Object* model = nullptr;
  eng::Object* chaser = nullptr;
  eng::Object* particle = nullptr;
  // Kept in the same order as gpm->unicornGirls, so an index found here names the same rider
  // there.
  std::vector<eng::Object*> riders;
  eng::Camera* camera = nullptr;

  // An inactive object, so its components wake together once it is switched on.
  eng::Object* make(const char* name, eng::Object* parent = nullptr, const char* tag = nullptr) {
    eng::Object* o = te->createObject(name, parent);
    // The caller has to switch the object on after adding components and setting their fields.
    // Those that are left off, such as the jetpack, the save particle and the riders, start
    // hidden, and tests watch for them to appear.
    o->setActive(false);
    if (tag) o->setTag(tag);
    return o;
  }

  // Fills the clip list by hand, so no animation asset is needed. "Run" and "Flying" get 1.0 and
  // true, any other name gets 1.5 and false.
  static eng::Animation* clips(eng::Object* o, std::vector<const char*> names) {
    auto* a = o->addComponent<eng::Animation>();
    for (const char* n : names) a->clips.push_back({n, std::string(n) == "Run" || std::string(n) == "Flying" ? 1.0f : 1.5f,
                                                     std::string(n) == "Run" || std::string(n) == "Flying"});
    return a;
  }

  RunWorld() {
    eng::Object* g = make("GameManager", nullptr, "GameManager");
    gm = g->addComponent<game::GameManager>();
    stats = g->addComponent<game::GameStats>();
    // Fields are set while the object is still inactive, so the components find them when they
    // wake.
    gm->gameStats = stats;
    // The unicorn tests count on these 10 s, for example by checking at 10.1 s that the run is
    // over; a change here moves their deadlines.
    gm->unicronPowerDuration = 10;
    gm->initialState = game::GameState::HUDController;
    g->setActive(true);

    eng::Object* keep = make("ScriptDontDestory", nullptr, "ObjectDontDestory");
    keep->addComponent<game::ScriptDontDestory>();
    keep->setActive(true);

    // Tests read the clip names from this service and look for them among the mixer's events.
    te->instantiate(*te->templateAsset("services/SoundManager"));

    eng::Object* cam = make("Main Camera", nullptr, "MainCamera");
    cam->transform().setPosition({0, 9, -14});
    camera = cam->addComponent<eng::Camera>();
    cam->setActive(true);

    eng::Object* canvas = make("Canvas", nullptr, "Canvas");
    canvas->addComponent<eng::Canvas>();
    // Instantiated under the canvas, which gives the "Canvas/HUDController/..." paths that the
    // score, coin and record lookups further down rely on.
    eng::Object* hudObj = te->instantiate(*te->templateAsset("menus/HUDController"), canvas);
    hud = hudObj->getComponent<game::HudController>();
    eng::Object* over = make("GameOver", canvas);
    // A plain BaseMenu with just its state set is enough for the menu stack to show a game over,
    // without the real panel's countdown and purchases.
    over->addComponent<game::BaseMenu>()->state = game::GameState::GameOver;
    canvas->setActive(true);

    runner = make("Runner");
    // Gives the runner a body for the physics step, so that trigger volumes can report contacts
    // with it.
    auto* cc = runner->addComponent<eng::CharacterController>();
    cc->center = {0, 0.9f, 0};
    runner->addComponent<game::PlayerCollisionDetector>();
    player = runner->addComponent<game::PlayerScript>();
    player->setEnabled(false);  // tests place the runner themselves
    model = make("Model", runner);
    clips(model, {"Run", "Jump", "Roll", "DeathOne"});
    model->setActive(true);
    eng::Object* jet = make("JetPack", runner);
    player->playerFBX = model;
    player->jetPackObject = jet;
    particle = make("SaveParticle", runner);
    for (int i = 0; i < 3; ++i) {
      // Riders are children of the runner and stay inactive until a unicorn run picks one by its
      // index.
      eng::Object* r = make(("Rider" + std::to_string(i)).c_str(), runner);
      clips(r, {"Flying"});
      riders.push_back(r);
    }
    runner->setActive(true);
    // Created directly rather than through make(), so it is not switched off first.
    chaser = te->createObject("Chaser");

    eng::Object* m = make("GamePlayManager");
    gpm = m->addComponent<game::GamePlayManager>();
    gpm->mainCanvas = canvas;
    gpm->mainCamera = cam;
    gpm->player = runner;
    gpm->aiPlayer = chaser;
    gpm->playerSaveParticle = particle;
    gpm->player3 = te->createObject("Player3");
    gpm->player3.setActive(false);
    for (auto* r : riders) gpm->unicornGirls.push_back(r);
    // Switched on only after the canvas, camera, runner, chaser and riders are assigned, because
    // its components wake at this point.
    m->setActive(true);

    eng::Object* mm = make("MenuManager", nullptr, "MenuManager");
    menus = mm->addComponent<game::MenuManager>();
    // Both menus have to be listed for the manager to move between the run's HUD and the game
    // over.
    menus->menus = {hud, over->getComponent<game::BaseMenu>()};
    mm->setActive(true);

    eng::Object* u = make("GamePlayGUI");
    gui = u->addComponent<game::GamePlayGUI>();
    gui->scoreText = te->find("Canvas/HUDController/Score/ScoreText")->getComponent<eng::Text>();
    gui->coinText = te->find("Canvas/HUDController/Coins/CoinText")->getComponent<eng::Text>();
    gui->highScoreText = te->find("Canvas/HUDController/NewRecord");
    u->setActive(true);

    eng::Object* p = make("PlayerPowerManager");
    power = p->addComponent<game::PlayerPowerManager>();
    p->setActive(true);
    eng::Object* t = make("Timer");
    t->addComponent<game::Timer>();
    t->setActive(true);

    te.frames(2);  // starts: the menu manager shows the HUD, whose start begins the run
  }

  // Every scene reference of the run is set, so nothing the run does may log an error.
  ~RunWorld() {
    // EXPECT is used because the library's ASSERT macros cannot be used in a destructor; it also
    // reports each error line instead of stopping at the first.
    for (const auto& line : eng::Log::pending())
      EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
  }

  void frames(int n) { te.frames(n, kFrame); }
  void seconds(double s) { te.seconds(s, kFrame); }

  // A trigger volume with that tag at the runner's place (or at `at`); it touches at the
  // next physics step.
  eng::Object* volume(const char* tag, eng::Vec3 size = {2, 2, 2}, std::optional<eng::Vec3> at = {}) {
    eng::Object* o = make(tag, nullptr, tag);
    // Raised by 1, the default box of height 2 spans y 0 to 2 for a runner standing at y 0, which
    // covers the controller's centre at 0.9.
    o->transform().setPosition(at ? *at : runner->transform().position() + eng::Vec3{0, 1, 0});
    auto* box = o->addComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    // Switched on last, so the collider already has its size and trigger flag when it joins the
    // physics.
    o->setActive(true);
    return o;
  }
  // Touches a volume and runs the physics step that reports it.
  eng::ObjRef touch(const char* tag) {
    // Handed back as an ObjRef, so a caller goes through get() to reach the object after the
    // contact has been handled.
    eng::ObjRef o = volume(tag);
    frames(2);
    return o;
  }

  // Puts the runner back on the middle line at ground level as well. The score does not follow
  // until the next frame.
  void placeRunner(float z) { runner->transform().setPosition({0, 0, z}); }
  // Asks for the whole chain of parents to be active, unlike activeSelf(), and an empty reference
  // counts as not shown.
  bool shown(const eng::ObjRef& r) const { return r.get() && r.get()->activeInHierarchy(); }
  // Takes the events out of the mixer, so each call reports what started since the previous one.
  // Events of other clips are dropped too, so two clips cannot be counted over the same stretch
  // with two calls.
  std::vector<std::string> clipsStarted(const std::string& clip) {
    std::vector<std::string> out;
    for (auto& e : te->audio().mixer().takeEvents())
      if (e.clip == clip) out.push_back(e.clip);
    return out;
  }
};

}  // namespace run_test
