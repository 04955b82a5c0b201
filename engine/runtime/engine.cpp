/*
 * Builds and tears down the subsystems, loads scenes and runs the frame. Scene loads build their
 * objects first and hand them to swapScene only on success, so a failed load leaves the current
 * scene in place. Both loadScene and loadSceneAsync merely record a request; step carries it out
 * near the end of the frame, after the update lists have run. Other code reaches the engine
 * through one global pointer, set by the constructor and cleared by the destructor.
 */
#include "engine/runtime/engine.h"

#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/core/links.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene_library.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {
Engine* gEngine = nullptr;
}  // namespace

// Progress of the asynchronous load: stage 0 parses, 1 builds, 2 waits for activation. The staged
// roots belong to this state until they are swapped in, so whoever drops it must delete them
// first.
struct Engine::AsyncState {
  nlohmann::json doc;
  std::vector<Object*> staged;
  int stage = 0;
};

// Requires a live engine; callers that may run without one ask exists() first.
Engine& Engine::get() { return *gEngine; }
bool Engine::exists() { return gEngine != nullptr; }

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  gEngine = this;
  static uint64_t nextInstanceId = 0;
  instanceId_ = ++nextInstanceId;
  // Clears what the previous engine left in registered statics, such as the analytics service,
  // which then picks up this engine's data folder.
  runStaticResets();
  random_.setSeed(options_.seed);
  if (!options_.dataDir.empty()) {
    std::error_code ec;
    // The error_code form does not throw, so a folder that cannot be made does not stop the engine
    // from starting.
    std::filesystem::create_directories(options_.dataDir, ec);
    if (!options_.logFileName.empty()) Log::openFile(options_.dataDir + "/" + options_.logFileName);
  }
  input_ = std::make_unique<Input>();
  input_->setScreenSize(options_.screenWidth, options_.screenHeight);
  physics_ = std::make_unique<PhysicsWorld>();
  ui_ = std::make_unique<UiSystem>();
  audio_ = std::make_unique<AudioSystem>(options_.dataRoot);
  store_ = std::make_unique<SettingsStore>(options_.dataDir);
  scenes_ = std::make_unique<SceneLibrary>(options_.dataRoot);
  render_ = std::make_unique<RenderSettings>();
  links_ = std::make_unique<LinkOpener>();
  // Components reach their own subsystem through the world, not through the hub.
  provide(input_.get());
  provide(physics_.get());
  provide(ui_.get());
  provide(audio_.get());
  provide(store_.get());
  provide(render_.get());
  provide(links_.get());
}

Engine::~Engine() {
  // Objects go first, while the subsystems they may use still exist.
  destroyAll();
  if (async_)
    for (Object* r : async_->staged) SceneLibrary::deleteTree(r);
  async_.reset();
  scenes_.reset();
  store_.reset();
  audio_.reset();
  Log::closeFile();
  detach();
  if (gEngine == this) gEngine = nullptr;
}

// ---- scenes ----

void Engine::loadScene(std::string name) {
  // A second request in the same frame replaces the first.
  pendingScene_ = std::move(name);
  scenePending_ = true;
}

Object* Engine::templateAsset(const std::string& name) {
  std::string err;
  Object* t = scenes_->templateAsset(name, err);
  if (!t) logError(err);
  return t;
}

bool Engine::loadSceneNow(const std::string& name) {
  std::string err;
  std::vector<Object*> staged = scenes_->buildScene(name, err);
  if (!err.empty()) {
    logError("scene \"", name, "\" not loaded: ", err);
    return false;
  }
  swapScene(name, std::move(staged));
  return true;
}

void Engine::processSceneLoad() {
  // Flag and name are cleared before loading, so a loadScene call made during the load survives
  // for the next frame.
  scenePending_ = false;
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  loadSceneNow(name);
}

// Abandons any earlier asynchronous load. The engine owns the returned handle, and the next call
// destroys it, so older pointers must not be kept.
AsyncSceneLoad* Engine::loadSceneAsync(std::string name) {
  if (async_)
    for (Object* r : async_->staged) SceneLibrary::deleteTree(r);
  async_ = std::make_unique<AsyncState>();
  asyncLoad_ = std::make_unique<AsyncSceneLoad>();
  asyncLoad_->scene = std::move(name);
  return asyncLoad_.get();
}

// Does one stage per frame: a load requested during update in frame N parses in N, builds in N + 1
// and swaps in N + 2 at the earliest. While activation is disallowed it waits at progress 0.9.
void Engine::stepAsyncLoad() {
  if (!asyncLoad_ || asyncLoad_->isDone || asyncLoad_->failed) return;
  AsyncSceneLoad& a = *asyncLoad_;
  std::string err;
  AsyncState& st = *async_;
  if (st.stage == 0) {
    if (!scenes_->parseScene(a.scene, st.doc, err)) {
      logError("scene \"", a.scene, "\" not loaded: ", err);
      a.failed = true;
      return;
    }
    a.progress = 0.5f;
    st.stage = 1;
  } else if (st.stage == 1) {
    st.staged = scenes_->buildSceneFrom(a.scene, st.doc, err);
    st.doc = nullptr;
    if (!err.empty()) {
      logError("scene \"", a.scene, "\" not loaded: ", err);
      a.failed = true;
      return;
    }
    a.progress = 0.9f;
    st.stage = 2;
  } else if (a.allowSceneActivation) {
    // Ownership leaves the state before the swap, so later cleanup of async_ cannot delete roots
    // that are now live.
    std::vector<Object*> staged = std::move(st.staged);
    st.staged.clear();
    a.progress = 1;
    a.isDone = true;
    swapScene(a.scene, std::move(staged));
  }
}

// ---- frame ----

void Engine::step(double realDeltaSeconds) {
  if (realDeltaSeconds < 0) realDeltaSeconds = 0;
  Time& t = time_;
  t.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
  t.realTime += realDeltaSeconds;
  const double scaled = realDeltaSeconds * static_cast<double>(t.timeScale);
  t.gameTime += scaled;
  t.frameCount++;
  input_->beginFrame(t.realTime);

  runStarts();

  t.fixedAccumulator += scaled;
  int steps = 0;
  constexpr int kMaxStepsPerFrame = 8;  // a long stall must not snowball into more work
  // With a fixedDeltaTime of 0.02, a 0.05 second frame runs two steps and carries 0.01 over. The
  // small tolerance keeps rounding error from delaying a step that is due.
  while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && steps < kMaxStepsPerFrame) {
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    runList(kFixedUpdate);
    physics_->step();
    t.inFixedStep = false;
    t.fixedAccumulator -= t.fixedDeltaTime;
    ++steps;
  }
  // At the cap the backlog is dropped: a one second stall at 0.02 simulates 0.16 seconds, though
  // gameTime has advanced by the full scaled second.
  if (steps == kMaxStepsPerFrame) t.fixedAccumulator = 0;
  // Fixed steps overwrote deltaTime, so the frame's own value is set before update code reads it.
  t.deltaTime = static_cast<float>(scaled);

  ui_->processEvents(*input_);
  runList(kUpdate);
  scheduler_.fire(t.gameTime);
  routines_.resumeAll(t.gameTime, t.realTime);
  runList(kLateUpdate);
  audio_->advance(realDeltaSeconds);

  processDestroy();
  compactLists();
  routines_.sweep();
  if (scenePending_) processSceneLoad();
  stepAsyncLoad();
  store_->endOfFrame();
  for (auto& hook : endOfFrameHooks_) hook();
}

void Engine::applicationPause(bool paused) {
  // Components are told first, so settings they store in response are included in the save.
  notifyApplicationPause(paused);
  if (paused) store_->save();
}

}  // namespace eng
