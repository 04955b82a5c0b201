// The engine: the hub above the subsystems. It owns the world of objects (engine/core/world.h:
// objects, time, timed calls, routines, random numbers, the local clock) and the subsystems
// (input, physics, UI, audio, store, render settings, links), loads scenes and steps the frame.
//
// One frame, in order:
//   1. time advances (the clock is supplied from outside: the window passes real time,
//      tests and the headless runner pass exact steps)
//   2. pending start calls
//   3. fixed steps for the game time that passed: fixedUpdate, then the physics step with
//      its trigger contacts
//   4. UI events (button presses from the pointer)
//   5. update
//   6. timed calls that are due
//   7. routines whose wait is over
//   8. lateUpdate
//   9. end of frame: destruction, then a requested scene load
// Only one engine exists at a time; Engine::get() reaches it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace eng {

class Input;
class PhysicsWorld;
class UiSystem;
class AudioSystem;
class SettingsStore;
class SceneLibrary;
class RenderSettings;
class LinkOpener;

struct EngineOptions {
  std::string dataRoot;   // folder holding scenes/, templates/ and settings files
  std::string dataDir;    // per-user folder for the store and the log; "" keeps the store in memory
  uint64_t seed = 1;
  int screenWidth = 540;
  int screenHeight = 960;
  std::string logFileName;  // the log file in dataDir (the game names it); "" keeps the log on stderr
};

// An asynchronous scene load: the file is read over frames, then the scene is swapped in.
struct AsyncSceneLoad {
  std::string scene;
  float progress = 0;  // 0..1
  bool isDone = false;
  bool allowSceneActivation = true;
  bool failed = false;
};

class Engine : public World {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& get();
  static bool exists();

  const EngineOptions& options() const { return options_; }
  // Different for every engine of the process (an address may be reused, this is not).
  uint64_t instanceId() const { return instanceId_; }

  // ---- scenes and templates ----
  // Loads at the end of this frame; the current scene's objects are destroyed first.
  void loadScene(std::string name);
  void reloadScene() { loadScene(sceneName()); }
  AsyncSceneLoad* loadSceneAsync(std::string name);
  // Loads right now (before the first frame, and in tests). Returns false and logs on error.
  bool loadSceneNow(const std::string& name);
  // The template asset of that name (data/templates/<name>.json), loaded once.
  Object* templateAsset(const std::string& name);
  SceneLibrary& scenes() { return *scenes_; }

  // ---- frame ----
  void step(double realDeltaSeconds);

  Input& input() { return *input_; }
  PhysicsWorld& physics() { return *physics_; }
  UiSystem& ui() { return *ui_; }
  AudioSystem& audio() { return *audio_; }
  SettingsStore& store() { return *store_; }
  RenderSettings& render() { return *render_; }
  LinkOpener& links() { return *links_; }

  // Phone-style interruptions: tells every live component, then makes the store durable.
  void applicationPause(bool paused);
  // Asks the host to quit (the window closes; the headless runner ends).
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  void processSceneLoad();
  void stepAsyncLoad();
  struct AsyncState;

  EngineOptions options_;
  uint64_t instanceId_ = 0;

  std::unique_ptr<Input> input_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<SceneLibrary> scenes_;
  std::unique_ptr<RenderSettings> render_;
  std::unique_ptr<LinkOpener> links_;

  std::string pendingScene_;
  bool scenePending_ = false;
  std::unique_ptr<AsyncSceneLoad> asyncLoad_;
  std::unique_ptr<AsyncState> async_;

  bool quitRequested_ = false;
};

inline Engine& engine() { return Engine::get(); }

}  // namespace eng
