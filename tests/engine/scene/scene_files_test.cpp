// Scene and template files: what loads, what a copy keeps, and how bad files are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "tests/support/test_engine.h"

namespace {

// Has fields of several kinds for the loader to fill: a number, a string, a list, object
// references and a typed component reference. The names given in registerProbe are the keys the
// JSON files use.
class SceneProbe : public eng::Component {
 public:
  float speed = 1;
  std::string label;
  std::vector<int> lanes;
  // In the crate, self and lid point inside the copy. In Holder, other points at an object of the
  // scene and crate at a template asset.
  eng::ObjRef self, lid, other, crate;
  eng::Ref<SceneProbe> lidProbe;
};

void registerProbe() {
  // The registry is shared by the whole process and several tests call this function, so the
  // static's initializer does the registration once, whichever test comes first.
  static bool done = [] {
    eng::Registry::get()
        .add<SceneProbe>("SceneProbe")
        .field("speed", &SceneProbe::speed)
        .field("label", &SceneProbe::label)
        .field("lanes", &SceneProbe::lanes)
        .field("self", &SceneProbe::self)
        .field("lid", &SceneProbe::lid)
        .field("other", &SceneProbe::other)
        .field("crate", &SceneProbe::crate)
        .field("lidProbe", &SceneProbe::lidProbe);
    return true;
  }();
  (void)done;
}

TEST(SceneFiles, LoadsObjectsFieldsReferencesAndTemplateCopies) {
  registerProbe();
  testing_support::TestEngine te;
  // loadSceneNow finishes before it returns, so the objects can be looked up without running a
  // frame.
  ASSERT_TRUE(te->loadSceneNow("Basic"));
  eng::Object* crate = te->find("World/Crate A");
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->tag(), "Train");
  EXPECT_EQ(crate->transform().position(), (eng::Vec3{3, 0, 10}));
  auto* p = crate->getComponent<SceneProbe>();
  EXPECT_FLOAT_EQ(p->speed, 7.5f);
  EXPECT_EQ(p->lanes, (std::vector<int>{1, 2}));
  EXPECT_EQ(p->self.get(), crate) << "references inside a copy point into the copy";
  EXPECT_EQ(p->lid.get(), crate->findChild("Lid"));
  EXPECT_EQ(p->lidProbe.get(), crate->findChild("Lid")->getComponent<SceneProbe>());
  EXPECT_EQ(crate->findChild("Lid")->getComponent<SceneProbe>()->label, "lid A") << "\"set\" overrides a copy";

  auto* holder = te->find("Holder")->getComponent<SceneProbe>();
  EXPECT_EQ(holder->other.get(), crate);
  // A reference to a template resolves to the asset itself, not to a copy of it, which lets the
  // last check read the label the scene's override must not reach.
  eng::Object* asset = holder->crate.get();
  ASSERT_TRUE(asset);
  EXPECT_TRUE(asset->isAsset());
  EXPECT_EQ(asset->findChild("Lid")->getComponent<SceneProbe>()->label, "lid") << "the template itself is untouched";
}

TEST(SceneFiles, ACopyOfATemplateKeepsItsFieldValuesAndIsIndependent) {
  registerProbe();
  testing_support::TestEngine te;
  eng::Object* asset = te->templateAsset("test/crate");
  ASSERT_TRUE(asset);
  // Both copies exist before anything is changed, so a value shared between them, or with the
  // asset, would show up after the write to pa->speed.
  eng::Object* a = te->instantiate(*asset, {0, 0, 5}, {});
  eng::Object* b = te->instantiate(*asset, {0, 0, 9}, {});
  auto* pa = a->getComponent<SceneProbe>();
  EXPECT_FLOAT_EQ(pa->speed, 7.5f);
  EXPECT_EQ(pa->label, "crate");
  EXPECT_EQ(pa->self.get(), a);
  pa->speed = 99;
  EXPECT_FLOAT_EQ(b->getComponent<SceneProbe>()->speed, 7.5f);
  EXPECT_FLOAT_EQ(asset->getComponent<SceneProbe>()->speed, 7.5f);
  EXPECT_EQ(b->transform().position().z, 9);
}

// The name becomes the suffix of the generated test, so it has to be unique and made of characters
// allowed in an identifier. Each entry of mustMention is a piece of text that the one logged line
// must contain.
struct BadCase {
  const char* name;
  const char* text;
  std::vector<const char*> mustMention;
};

class BadSceneFiles : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSceneFiles, RefuseToLoadWithOneErrorNamingTheFileObjectAndField) {
  registerProbe();
  testing_support::TempDir root;
  std::filesystem::create_directories(root.path() + "/scenes");
  std::ofstream(root.path() + "/scenes/Bad.json") << GetParam().text;
  testing_support::TestEngine te({.dataRoot = root.path()});
  // Throws away what starting the engine logged, so the count below covers the load alone.
  eng::Log::take();
  EXPECT_FALSE(te->loadSceneNow("Bad"));
  auto lines = eng::Log::take();
  // Asserted rather than expected because lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, eng::LogLevel::Error);
  EXPECT_NE(lines[0].text.find("Bad.json"), std::string::npos) << lines[0].text;
  for (const char* m : GetParam().mustMention) EXPECT_NE(lines[0].text.find(m), std::string::npos) << lines[0].text;
  EXPECT_TRUE(te->roots().empty()) << "nothing half-loads";
}

// The stray comma of "syntax" is on the third line of its text, hence ":3:". "wrongType" nests B
// under A to check that the message gives the whole path "A/B". 18446744073709551615 is 2^64 - 1,
// far above what an int lane holds, and 4294967296 is 2^32, which would wrap to layer 0 if it were
// cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneFiles,
    ::testing::Values(
        BadCase{"syntax", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}", {":3:"}},
        BadCase{"unknownType", R"({"objects":[{"name":"A","components":[{"type":"NoSuchThing"}]}]})",
                {"\"A\"", "NoSuchThing", "unknown component type"}},
        BadCase{"unknownField", R"({"objects":[{"name":"A","components":[{"type":"SceneProbe","sped":2}]}]})",
                {"\"A\"", "SceneProbe", "\"sped\"", "unknown field"}},
        BadCase{"wrongType", R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"SceneProbe","speed":"fast"}]}]}]})",
                {"\"A/B\"", "\"speed\"", "number"}},
        BadCase{"danglingReference", R"({"objects":[{"name":"A","components":[{"type":"SceneProbe","other":"Nowhere/X"}]}]})",
                {"\"other\"", "Nowhere/X"}},
        BadCase{"missingTemplate", R"({"objects":[{"instance":"no/such","name":"A"}]})", {"\"A\"", "no/such"}},
        BadCase{"unknownObjectKey", R"({"objects":[{"name":"A","positon":[0,0,0]}]})", {"\"A\"", "positon"}},
        BadCase{"hugeNumber",
                R"({"objects":[{"name":"A","components":[{"type":"SceneProbe","lanes":[18446744073709551615]}]}]})",
                {"\"lanes\"", "out of range"}},
        BadCase{"hugeLayer", R"({"objects":[{"name":"A","layer":4294967296}]})", {"\"A\"", "layer"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Counts its instances, so a test sees objects that a refused file left behind.
class CountedProbe : public eng::Component {
 public:
  // Shared by the whole process and never reset, so a test compares it with an earlier reading
  // instead of with a fixed number.
  static inline int live = 0;
  CountedProbe() { ++live; }
  ~CountedProbe() override { --live; }
};

// The parameter is the raw JSON put in as the value of "set".
class BadTemplateCopies : public ::testing::TestWithParam<const char*> {};

TEST_P(BadTemplateCopies, LeaveNoObjectsBehind) {
  // The body runs once per parameter, but the type is registered only on the first run.
  static bool reg = [] {
    eng::Registry::get().add<CountedProbe>("CountedProbe");
    return true;
  }();
  (void)reg;
  testing_support::TempDir root;
  std::filesystem::create_directories(root.path() + "/scenes");
  std::filesystem::create_directories(root.path() + "/templates");
  // The probe sits on the template's root and Inner has none, so an override aimed at a
  // CountedProbe on Inner has nothing to apply to.
  std::ofstream(root.path() + "/templates/counted.json")
      << R"({"name": "Counted", "components": [{"type": "CountedProbe"}], "children": [{"name": "Inner"}]})";
  // The copy is a child of World, so a refused load has both a parent and a half-built copy to get
  // rid of.
  std::ofstream(root.path() + "/scenes/Bad.json")
      << R"({"objects": [{"name": "World", "children": [{"instance": "counted", "name": "A", "set": )" << GetParam()
      << "}]}]}";
  testing_support::TestEngine te({.dataRoot = root.path()});
  // Loads the template ahead of the scene. Otherwise the asset's own probe would first appear
  // during the load and look like a leftover.
  ASSERT_TRUE(te->templateAsset("counted"));
  // The baseline is what the template itself keeps alive; one abandoned copy would make the later
  // count templateOnly + 1.
  const int templateOnly = CountedProbe::live;
  EXPECT_FALSE(te->loadSceneNow("Bad"));
  EXPECT_EQ(CountedProbe::live, templateOnly);
}

// In order: a value that is not an object, a child the template lacks, and a child that exists but
// lacks the named component.
INSTANTIATE_TEST_SUITE_P(Cases, BadTemplateCopies,
                         ::testing::Values(R"(5)", R"({"Nowhere": {}})", R"({"Inner": {"CountedProbe": {}}})"));

TEST(SceneFiles, AFailedLoadKeepsTheSceneThatWasRunning) {
  registerProbe();
  testing_support::TestEngine te;
  ASSERT_TRUE(te->loadSceneNow("Basic"));
  // Emptied here so that the last check can only be met by a line from the failed load.
  eng::Log::take();
  // loadScene only asks for the change; the frame that follows attempts it, and its failure must
  // leave Basic in place.
  te->loadScene("DoesNotExist");
  te.frames(1);
  EXPECT_EQ(te->sceneName(), "Basic");
  EXPECT_TRUE(te->find("Holder"));
  EXPECT_FALSE(eng::Log::take().empty());
}

TEST(SceneFiles, ReloadAtTheEndOfTheFrameKeepsPersistentObjects) {
  registerProbe();
  testing_support::TestEngine te;
  ASSERT_TRUE(te->loadSceneNow("Basic"));
  eng::Object* keep = te->find("Holder");
  te->dontDestroyOnLoad(keep);
  // An ObjRef turns false when its object is destroyed, so it can be tested after the reload, when
  // a raw pointer would dangle.
  eng::ObjRef crate(te->find("World/Crate A"));
  te->reloadScene();
  EXPECT_TRUE(crate) << "the load waits for the end of the frame";
  te.frames(1);
  EXPECT_FALSE(crate);
  EXPECT_TRUE(te->find("World/Crate A"));
  // The crate copy counts twice, for its root and its Lid, and each Holder once: 2 + 1 + 1 = 4.
  // The probes on the template asset are not included.
  EXPECT_EQ(te->findObjectsOfType<SceneProbe>().size(), 4u) << "a new Holder, its crate copy, and the kept Holder";
}

TEST(SceneFiles, AsyncLoadReportsProgressAndSwapsWhenAllowed) {
  registerProbe();
  testing_support::TestEngine te;
  auto* op = te->loadSceneAsync("Basic");
  // Set before any frame runs, so the load can't swap scenes early. Progress then stays at 0.9
  // however many frames pass, and the old state remains visible.
  op->allowSceneActivation = false;
  te.frames(3);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_FALSE(te->find("Holder"));
  op->allowSceneActivation = true;
  // With activation allowed, a single frame is enough for the swap.
  te.frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(te->find("Holder"));
}

}  // namespace
