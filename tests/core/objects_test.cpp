// Objects, transforms, references and the life cycle of components.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace zn;

namespace {

// Every hook call in the order it happened, shared by all recorders. Tests clear it between steps,
// so a comparison covers only the calls since the last clear.
std::vector<std::string> g_calls;

// Writes "tag.Hook" to g_calls for each life cycle hook, so a test can compare the exact order
// across several objects.
struct Recorder : Component {
  std::string tag;
  explicit Recorder(std::string t) : tag(std::move(t)) {}
  void Awake() override { g_calls.push_back(tag + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag + ".Start"); }
  void Update() override { g_calls.push_back(tag + ".Update"); }
  void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

// The scene registry, g_calls and the log outlive a single test, so SetUp empties all three and no
// test depends on what ran before it.
class ObjectsTest : public testing::Test {
 protected:
  void SetUp() override {
    SceneManager::ClearRegistry();
    g_calls.clear();
    Log::Clear();
  }
  void TearDown() override { SceneManager::ClearRegistry(); }
  // The core's part of a frame.
  static void Frame() {
    // The order matters: the clock moves first, then Start and Update run, and only then does
    // EndOfFrame carry out the requested scene loads and destructions.
    Time::Advance(Time::kFixedStep);
    SceneManager::RunStartAndUpdate();
    SceneManager::EndOfFrame();
  }
};

bool Near(Vec3 a, Vec3 b) { return (a - b).Length() < 1e-4f; }

TEST_F(ObjectsTest, SceneLoadRunsHooksInOrderAndInactiveObjectsWakeWhenActivated) {
  // Hooks wait until this function returns, which is why "built" comes first in the list below. It
  // also means that SetActive(false) after AddComponent is still early enough to keep the sleeper
  // from waking.
  SceneManager::Register("A", [] {
    auto* root = GameObject::Create("root");
    root->AddComponent<Recorder>("root");
    auto* child = GameObject::Create("child", &root->transform());
    child->AddComponent<Recorder>("child");
    auto* sleeper = GameObject::Create("sleeper");
    sleeper->AddComponent<Recorder>("sleeper");
    sleeper->SetActive(false);
    g_calls.push_back("built");
  });
  ASSERT_TRUE(SceneManager::LoadImmediately("A"));
  // Awake and OnEnable come as a pair for each object, parent before child; it is not every Awake
  // first and then every OnEnable.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "child.Awake",
                                                "child.OnEnable"}));
  g_calls.clear();
  Frame();
  // Every Start runs before the first Update of the frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update"}));
  g_calls.clear();
  // The second root is the sleeper, since the child hangs under the first and is not a root. Its
  // Awake and OnEnable run inside SetActive, without waiting for a frame.
  SceneManager::Active()->roots()[1]->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"sleeper.Awake", "sleeper.OnEnable"}));
  g_calls.clear();
  SceneManager::UnloadActive();
  // No frame ran after the sleeper woke, so it never had a Start, yet it still gets OnDisable and
  // OnDestroy like the others.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"root.OnDisable", "root.OnDestroy", "child.OnDisable",
                                                "child.OnDestroy", "sleeper.OnDisable", "sleeper.OnDestroy"}));
}

TEST_F(ObjectsTest, LoadHappensAtEndOfFrameLastRequestWinsAndUnknownNamesChangeNothing) {
  SceneManager::Register("A", [] { GameObject::Create("a"); });
  SceneManager::Register("B", [] { GameObject::Create("b"); });
  SceneManager::Register("C", [] { GameObject::Create("c"); });
  SceneManager::LoadImmediately("A");
  // LoadImmediately has already switched to A; LoadScene only notes a request, and the second one
  // replaces the first.
  SceneManager::LoadScene("B");
  SceneManager::LoadScene("C");
  EXPECT_EQ(SceneManager::Active()->name(), "A");  // not before the end of the frame
  // An unknown name logs one error and leaves the waiting request for C in place, as the next
  // frame shows.
  SceneManager::LoadScene("Nowhere");
  EXPECT_EQ(Log::ErrorCount(), 1);
  Frame();
  EXPECT_EQ(SceneManager::Active()->name(), "C");
  EXPECT_NE(GameObject::Find("c"), nullptr);
  // This time nothing else is waiting, so the running scene must simply stay.
  SceneManager::LoadScene("Nowhere");
  Frame();
  EXPECT_EQ(SceneManager::Active()->name(), "C");
}

TEST_F(ObjectsTest, AliasLoadsTheTargetUnderItsOwnName) {
  SceneManager::Register("Intro", [] {});
  SceneManager::RegisterAlias("MainMod", "Intro");
  SceneManager::LoadScene("MainMod");
  Frame();
  // The active scene carries the target's name, so code that compares scene names never sees the
  // alias.
  EXPECT_EQ(SceneManager::Active()->name(), "Intro");
}

TEST_F(ObjectsTest, SetParentKeepsWorldPlacement) {
  SceneManager::Register("A", [] {});
  SceneManager::LoadImmediately("A");
  auto* head = GameObject::Create("head");
  head->transform().SetLocalPosition({1, 2, 0});
  head->transform().SetLocalEulerAngles({0, 0, 30});
  head->transform().SetLocalScale({2, 2, 1});
  auto* eyes = GameObject::Create("eyes");
  eyes->transform().SetLocalPosition({0.5f, 3, 0});
  eyes->transform().SetLocalScale({1.3f, 1.3f, 0});
  Vec3 before = eyes->transform().position();
  // The local values are worked out anew so that the world placement stays. Under a head turned by
  // 30 and scaled by 2, the eyes' local turn becomes -30 and their local x scale 1.3 / 2 = 0.65.
  eyes->transform().SetParent(&head->transform());
  EXPECT_TRUE(Near(eyes->transform().position(), before));
  EXPECT_NEAR(eyes->transform().rotationZ(), 0, 1e-4);
  EXPECT_NEAR(eyes->transform().lossyScale().x, 1.3f, 1e-5);
  // From now on it follows the parent.
  head->transform().SetLocalEulerAngles({0, 0, 40});
  // Turning the head from 30 to 40 degrees swings the eyes around the head's origin at (1, 2), so
  // their world position has to change.
  EXPECT_FALSE(Near(eyes->transform().position(), before));
  // A cycle is refused.
  head->transform().SetParent(&eyes->transform());
  EXPECT_EQ(head->transform().parent(), nullptr);
  EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(ObjectsTest, FindByNameAndPath) {
  SceneManager::Register("A", [] {
    auto* c = GameObject::Create("Character1");
    auto* goz = GameObject::Create("goz", &c->transform());
    GameObject::Create("pupil", &goz->transform());
    auto* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
  });
  SceneManager::LoadImmediately("A");
  auto* c = GameObject::Find("Character1");
  ASSERT_NE(c, nullptr);
  // A path given to a transform starts at its children and leaves out its own name; a step that
  // does not exist gives null.
  EXPECT_EQ(c->transform().Find("goz/pupil")->gameObject()->name(), "pupil");
  EXPECT_EQ(c->transform().Find("goz/nothing"), nullptr);
  EXPECT_EQ(GameObject::Find("hidden"), nullptr);  // only active objects are found
  // The search by name alone reaches nested objects as well, and Path writes the names from the
  // root down.
  EXPECT_EQ(GameObject::Find("pupil")->Path(), "Character1/goz/pupil");
}

TEST_F(ObjectsTest, RefsReadNullOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
  SceneManager::Register("A", [] {});
  SceneManager::LoadImmediately("A");
  auto* go = GameObject::Create("thing");
  auto* rec = go->AddComponent<Recorder>("thing");
  // A Ref can be asked whether its target still exists, which a raw pointer cannot once the object
  // is freed.
  Ref<GameObject> obj_ref(go);
  Ref<Recorder> comp_ref(rec);
  g_calls.clear();
  Destroy(go);
  EXPECT_TRUE(obj_ref);  // still there until the end of the frame
  Frame();
  EXPECT_FALSE(obj_ref);
  EXPECT_FALSE(comp_ref);
  EXPECT_EQ(obj_ref.get(), nullptr);
  // Destroy only marks the object, so it lives through the rest of the frame: it even gets its
  // first Start and Update before OnDisable and OnDestroy at the end.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"thing.Start", "thing.Update", "thing.OnDisable", "thing.OnDestroy"}));
}

TEST_F(ObjectsTest, ScenesUnloadingFreeTheirObjects) {
  SceneManager::Register("A", [] { GameObject::Create("a"); });
  SceneManager::Register("B", [] {});
  SceneManager::LoadImmediately("A");
  Ref<GameObject> a(GameObject::Find("a"));
  // Replaces A on the spot, with no frame in between, so the Ref must read null straight
  // afterwards.
  SceneManager::LoadImmediately("B");
  EXPECT_FALSE(a);
}

TEST_F(ObjectsTest, InstantiateWakesThePrefabOnceItIsBuilt) {
  SceneManager::Register("A", [] {});
  SceneManager::LoadImmediately("A");
  auto* parent = GameObject::Create("parent");
  // A prefab here is a function that builds the object under the given parent and returns its
  // root.
  Prefab<Recorder> prefab{[](Transform* p) {
    auto* root = GameObject::Create("popup", p);
    root->AddComponent<Recorder>("popup");
    g_calls.push_back("built");
    return root;
  }};
  g_calls.clear();
  // Returns the Recorder on the built root. The hooks are held back until the build function is
  // done, even though the scene is already running and the parent is active, so a prefab can be
  // fully wired before its Awake.
  Recorder* made = Instantiate(prefab, &parent->transform());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().parent(), &parent->transform());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"built", "popup.Awake", "popup.OnEnable"}));
}

TEST_F(ObjectsTest, DisabledComponentsAreAwakenedButNotEnabledOrUpdated) {
  SceneManager::Register("A", [] {
    auto* go = GameObject::Create("go");
    // Disabling the component differs from deactivating its object: the object is active, so Awake
    // still runs at load, but OnEnable, Start and Update do not.
    go->AddComponent<Recorder>("r")->SetEnabled(false);
  });
  SceneManager::LoadImmediately("A");
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake"}));
  g_calls.clear();
  GameObject::Find("go")->GetComponent<Recorder>()->SetEnabled(true);
  Frame();
  // Awake is not repeated. OnEnable comes with the switch, Start and Update with the next frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update"}));
}

// What decides whether a component starts is looked at again after anything that can change
// it, however many quiet frames came before: switched on from another component's Update, woken
// by moving under an active parent, enabled, or attached by a Start hook.
TEST_F(ObjectsTest, ComponentsStartTheFrameAfterTheyBecomeReady) {
  // Switches its target on during its fourth Update, after that frame's Start hooks have already
  // run.
  struct Waker : Component {
    GameObject* target = nullptr;
    int updates = 0;
    void Update() override {
      if (++updates == 4) target->SetActive(true);
    }
  };
  // Adds a component from inside a Start hook, that is, while the frame's starts are being carried
  // out.
  struct Spawner : Component {
    void Start() override {
      g_calls.push_back("spawner.Start");
      gameObject()->AddComponent<Recorder>("spawned");
    }
  };
  SceneManager::Register("A", [] {
    auto* sleeper = GameObject::Create("sleeper");
    sleeper->AddComponent<Recorder>("sleeper");
    sleeper->SetActive(false);
    GameObject::Create("waker")->AddComponent<Waker>()->target = sleeper;
    // Stays inactive for the whole test, so its child "moved" cannot wake until it is taken out
    // from under it.
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject::Create("moved", &off->transform())->AddComponent<Recorder>("moved");
    GameObject::Create("disabled")->AddComponent<Recorder>("disabled")->SetEnabled(false);
  });
  SceneManager::LoadImmediately("A");
  // Drops the Awake that the disabled recorder already had at load.
  g_calls.clear();
  // Picks out only the Start calls, since the other recorders fill g_calls with their updates.
  auto starts = [] {
    std::vector<std::string> out;
    for (const auto& c : g_calls)
      if (c.ends_with(".Start")) out.push_back(c);
    return out;
  };
  for (int i = 0; i < 4; ++i) Frame();  // quiet frames; the sleeper wakes during the fourth
  EXPECT_EQ(starts(), std::vector<std::string>{});
  // Waking happens inside the waker's Update, but this frame's starts are over, so the sleeper's
  // Start has to wait for the next one.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"sleeper.Awake", "sleeper.OnEnable"}));
  g_calls.clear();
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"sleeper.Start", "sleeper.Update"}));

  // One change at a time, each after a quiet frame.
  auto after = [&](const std::function<void()>& change) {
    // The frame before the change lets everything settle. Clearing after the change drops the
    // hooks it runs at once, such as OnEnable, so the result shows only what starts in the
    // following frame.
    Frame();
    change();
    g_calls.clear();
    Frame();
    return starts();
  };
  using Starts = std::vector<std::string>;
  EXPECT_EQ(after([] { GameObject::Find("disabled")->GetComponent<Recorder>()->SetEnabled(true); }), Starts{"disabled.Start"});
  // Roots keep the order of creation: sleeper 0, waker 1, off 2. The index is needed because Find
  // does not return inactive objects. Without a parent, "moved" becomes active and can start.
  EXPECT_EQ(after([] { SceneManager::Active()->roots()[2]->transform().GetChild(0)->SetParent(nullptr); }),
            Starts{"moved.Start"});
  EXPECT_EQ(after([] { GameObject::Find("waker")->AddComponent<Spawner>(); }), Starts{"spawner.Start"});
  g_calls.clear();
  // The recorder added by the Spawner's Start missed the starts of that frame, so it takes its
  // turn in this one.
  Frame();
  EXPECT_EQ(starts(), Starts{"spawned.Start"});
}

// What is updated follows what is switched on and off, by an earlier component's Update in the
// same frame as much as from outside between frames, however many quiet frames came before.
TEST_F(ObjectsTest, UpdatesFollowSwitchingWithinAFrameAndAcrossQuietOnes) {
  // Runs a given function during one Update. The exchange empties the member before the call, so
  // the function runs a single time and could set a new one for the next frame.
  struct Hook : Component {
    std::function<void()> once;
    void Update() override {
      if (once) std::exchange(once, nullptr)();
    }
  };
  SceneManager::Register("A", [] {
    // Created before a, b and c, so its Update comes first and can switch them off before their
    // turn in the same frame.
    GameObject::Create("hook")->AddComponent<Hook>();
    for (const char* name : {"a", "b", "c"}) GameObject::Create(name)->AddComponent<Recorder>(name);
  });
  SceneManager::LoadImmediately("A");
  // Runs one frame and returns the names of the recorders updated in it, in order.
  auto updates = [] {
    g_calls.clear();
    Frame();
    std::vector<std::string> out;
    for (const auto& c : g_calls)
      if (c.ends_with(".Update")) out.push_back(c);
    return out;
  };
  using Updates = std::vector<std::string>;
  // The first frame also contains the Start calls; its result is thrown away so that the next one
  // is a quiet frame.
  updates();
  EXPECT_EQ(updates(), (Updates{"a.Update", "b.Update", "c.Update"}));
  GameObject* b = GameObject::Find("b");
  GameObject* c = GameObject::Find("c");
  // Only stored here. It runs inside the next updates() call, and b and c are still in scope then,
  // so capturing them by reference holds.
  GameObject::Find("hook")->GetComponent<Hook>()->once = [&] {
    b->GetComponent<Recorder>()->SetEnabled(false);
    c->SetActive(false);
  };
  // Both were switched off after the frame began, yet neither is updated in it. The second call
  // shows that they stay off.
  EXPECT_EQ(updates(), Updates{"a.Update"});
  EXPECT_EQ(updates(), Updates{"a.Update"});
  b->GetComponent<Recorder>()->SetEnabled(true);
  // Enabled again, b returns to its old place between a and c instead of going to the end.
  EXPECT_EQ(updates(), (Updates{"a.Update", "b.Update"}));
  c->SetActive(true);
  Destroy(b);
  EXPECT_EQ(updates(), (Updates{"a.Update", "b.Update", "c.Update"}));  // b goes at the end of this frame
  EXPECT_EQ(updates(), (Updates{"a.Update", "c.Update"}));
}

TEST_F(ObjectsTest, ActiveInHierarchyFollowsEveryChangeAbove) {
  SceneManager::Register("A", [] {});
  SceneManager::LoadImmediately("A");
  auto* root = GameObject::Create("root");
  auto* mid = GameObject::Create("mid", &root->transform());
  auto* leaf = GameObject::Create("leaf", &mid->transform());
  auto* other = GameObject::Create("other");
  EXPECT_TRUE(leaf->activeInHierarchy());
  // Only the root's own switch changes, but everything below reads as inactive.
  root->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_FALSE(mid->activeInHierarchy());
  root->SetActive(true);
  // The root is on again by now, so the leaf is inactive because of mid alone, while the root
  // above it is untouched.
  mid->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_TRUE(root->activeInHierarchy());
  // The answer follows the new parent at once: other is active, and mid no longer counts.
  leaf->transform().SetParent(&other->transform());
  EXPECT_TRUE(leaf->activeInHierarchy());
  other->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  // Moves from an inactive parent to an active one. The leaf skips mid, which is still off, and so
  // reads as active.
  leaf->transform().SetParent(&root->transform());
  EXPECT_TRUE(leaf->activeInHierarchy());
}

}  // namespace

namespace {

// A game left running logs every ad load; the lines kept in memory stay bounded while the
// error count stays exact and the newest lines are still there.
TEST(Log, KeepsABoundedTailInMemory) {
  Log::Clear();
  // Keeps thousands of lines off the console. The setting outlasts the test, so it is switched
  // back at the end.
  Log::SetEcho(false);
  // Several times the limit, so old lines must be dropped more than once, and 7 more so that the
  // end does not fall on a multiple of it.
  const size_t written = Log::kDefaultMemoryLines * 5 + 7;
  for (size_t i = 0; i < written; ++i) {
    std::string line = "line " + std::to_string(i);
    if (i % 10 == 0) Log::Error(line);
    else Log::Info(line);
  }
  EXPECT_LE(Log::Lines().size(), Log::kDefaultMemoryLines);
  // The lower bound lets the log drop old lines in blocks, as long as at least half the limit is
  // kept.
  EXPECT_GE(Log::Lines().size(), Log::kDefaultMemoryLines / 2);
  EXPECT_EQ(Log::Lines().back().text, "line " + std::to_string(written - 1));
  EXPECT_TRUE(Log::Contains("line " + std::to_string(written - 100)));
  EXPECT_FALSE(Log::Contains("line 0"));
  EXPECT_EQ(Log::ErrorCount(), int((written + 9) / 10));
  Log::Clear();
  Log::SetEcho(true);
}

// The home folder (often named after the player) never reaches the log, in memory or on disk.
TEST(Log, HidesTheHomeFolder) {
  Log::Clear();
  Log::SetEcho(false);
  Log::Hide("/home/emma", "~");
  // Pairs of the line as written and the line as kept. The folder is replaced wherever it stands
  // as a whole path part, more than once in a line if need be, but not where it is just the
  // beginning of a longer name.
  struct Case {
    const char* written;
    const char* kept;
  } cases[] = {{"saved to /home/emma/Pictures/a.png", "saved to ~/Pictures/a.png"},
               {"in /home/emma", "in ~"},
               {"'/home/emma' and '/home/emma/x'", "'~' and '~/x'"},
               {"/home/emmanuel/x stays", "/home/emmanuel/x stays"},
               {"nothing to hide", "nothing to hide"}};
  for (const auto& c : cases) {
    Log::Info(c.written);
    EXPECT_EQ(Log::Lines().back().text, c.kept);
  }
  Log::Hide("/", "~");  // a root home hides nothing
  Log::Info("/usr/share");
  EXPECT_EQ(Log::Lines().back().text, "/usr/share");
  Log::Hide("", "");
  Log::Clear();
  Log::SetEcho(true);
}

}  // namespace
