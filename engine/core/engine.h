// The engine: the live world of objects, the frame loop, time, timed calls, routines,
// random numbers, the local clock and the subsystems (input, physics, UI, audio, store).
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

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"

namespace eng {

class Input;
class PhysicsWorld;
class UiSystem;
class AudioSystem;
class SettingsStore;
class SceneLibrary;
class RenderSettings;
class LinkOpener;

struct Time {
  double realTime = 0;        // seconds since the engine started
  double gameTime = 0;        // scaled seconds
  float deltaTime = 0;        // scaled seconds of this frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;  // 50 physics steps per game second
  double fixedAccumulator = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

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

class Engine {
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

  // ---- objects ----
  Object* createObject(std::string name, Object* parent = nullptr);
  // Copies an object tree (a template or a live object); the copy wakes at once if active.
  // Null, with an error, when parent is the original or lies inside it.
  Object* instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);
  Object* instantiate(const Object& original, Object* parent = nullptr, bool worldPositionStays = false);
  void destroy(Object* o);
  void destroy(Component* c);
  void dontDestroyOnLoad(Object* o);

  // Finding: only live objects of the loaded scene and the persistent ones.
  Object* find(std::string_view path) const;
  std::vector<Object*> findWithTag(std::string_view tag) const;
  Object* findWithTagFirst(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (Object* o : objects_)
      if (o->attached_ && !o->pendingDestroy_ && (includeInactive || o->activeInHierarchy_))
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Object* o : objects_)
      if (o->attached_ && !o->pendingDestroy_ && (includeInactive || o->activeInHierarchy_))
        for (auto& c : o->components_)
          if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  const std::vector<Object*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }

  // ---- scenes and templates ----
  // Loads at the end of this frame; the current scene's objects are destroyed first.
  void loadScene(std::string name);
  void reloadScene() { loadScene(sceneName_); }
  AsyncSceneLoad* loadSceneAsync(std::string name);
  // Loads right now (before the first frame, and in tests). Returns false and logs on error.
  bool loadSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  int sceneId() const { return sceneId_; }
  // The template asset of that name (data/templates/<name>.json), loaded once.
  Object* templateAsset(const std::string& name);
  SceneLibrary& scenes() { return *scenes_; }

  // ---- frame ----
  void step(double realDeltaSeconds);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }

  Scheduler& scheduler() { return scheduler_; }
  RoutineRunner& routines() { return routines_; }
  Random& random() { return random_; }
  LocalClock& clock() { return clock_; }
  DateTime now() const { return clock_.now(time_.realTime); }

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

  // Called at the end of every frame (the headless runner and the window hook in here).
  std::vector<std::function<void()>>& endOfFrameHooks() { return endOfFrameHooks_; }

  // ---- internals used by objects and components ----
  void attachTree(Object* root, int sceneId);
  void hierarchyChanged(Object* o, Object* oldParent);
  void onActivated(Object* o);
  void onDeactivated(Object* o);
  void componentEnabledChanged(Component& c);
  void registerObject(Object* o);
  void addComponentLive(Object& o, Component& c);
  // The singleton slots behind eng::Singleton (engine/core/singleton.h).
  Component* instanceAt(size_t slot, bool (*matches)(const Component&));
  void claimInstanceAt(size_t slot, Component* c);

 private:
  static bool refusesCopyInto(const Object& original, const Object* parent);
  void runStarts();
  void runList(int list);
  void processDestroy();
  void destroyNow(Object* o);
  void processSceneLoad();
  void compactLists();
  void listAdd(Component& c);
  void listRemove(Component& c);
  // A component starts or stops getting its per-frame calls, with onEnable / onDisable.
  void goLive(Component& c);
  void goOffline(Component& c);
  void activateTree(Object* o);
  void deactivateTree(Object* o);
  void stepAsyncLoad();
  void swapScene(const std::string& name, std::vector<Object*> staged);
  struct AsyncState;

  EngineOptions options_;
  uint64_t instanceId_ = 0;
  Time time_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  Random random_;
  LocalClock clock_;

  std::unique_ptr<Input> input_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<SceneLibrary> scenes_;
  std::unique_ptr<RenderSettings> render_;
  std::unique_ptr<LinkOpener> links_;

  std::vector<Object*> objects_;  // every object, live, staging or asset
  std::vector<Object*> roots_;    // live roots, in creation order
  std::vector<Component*> lists_[3];
  bool listsDirty_ = false;
  std::vector<ComponentHandle> pendingStart_;
  std::vector<ComponentHandle> spareStarts_;
  // Handles, not pointers: a pending object may be freed with its parent first.
  std::vector<ObjRef> pendingDestroyObjects_;
  std::vector<ComponentHandle> pendingDestroyComponents_;

  std::string sceneName_;
  int sceneId_ = 1;  // 0: persistent objects
  int nextSceneId_ = 2;
  std::string pendingScene_;
  bool scenePending_ = false;
  std::unique_ptr<AsyncSceneLoad> asyncLoad_;
  std::unique_ptr<AsyncState> async_;

  std::vector<std::function<void()>> endOfFrameHooks_;
  std::vector<ComponentHandle> instances_;  // by singleton slot
  bool quitRequested_ = false;
  bool inFrame_ = false;
};

inline Engine& engine() { return Engine::get(); }

// Short forms for game code.
inline float deltaTime() { return Engine::get().time().deltaTime; }
inline double gameTime() { return Engine::get().time().gameTime; }
inline Random& rng() { return Engine::get().random(); }

}  // namespace eng
