/*
 * Checks the two ways the game calls into a phone's native side: guarded calls, which turn a
 * failure into a false result and log nothing, and direct calls, which throw when no native side
 * takes them. The platform of the fixture's world starts with no native side, and each test
 * installs what it needs: one that refuses, one that throws or one that records. Recorded calls
 * are turned into text and compared in order. The last test makes a direct call inside a
 * component's callback to see where the exception ends.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/RecordingNativeSide.h"
#include "game/platform/AndroidExtension.h"
#include "game/platform/NativeMethods.h"
#include "tests/support/NativeCalls.h"

namespace game {
namespace {

using engine::LogLevel;

// A phone whose native side lacks every method.
class BareNativeSide : public engine::NativeSide {
 public:
  // Shows that a false result came from a call that did arrive, and not from one given up
  // beforehand.
  int calls = 0;
  bool Call(const std::string&, const std::vector<engine::NativeArg>&) override {
    ++calls;
    return false;
  }
};

// A native side whose own code fails, as a phone's Java method may.
class FailingNativeSide : public engine::NativeSide {
 public:
  bool Call(const std::string&, const std::vector<engine::NativeArg>&) override {
    // An exception instead of a false result; a guarded call has to catch it, whereas
    // BareNativeSide merely declines.
    throw std::runtime_error("java exception");
  }
};

struct Bridge : ::testing::Test {
  engine::LogCapture log;
  engine::World world;
  // Refers into the world, as does the panel below, so the world has to be declared before both.
  engine::Platform& activity = world.GetPlatform();
  engine::GameObject* panel = world.CreateObject("Panel", world.CreateObject("Canvas"));

  // Every form of the guarded call, for the cases where they all must agree.
  std::vector<bool> CallEveryForm() {
    // The order is relied on when recorded calls are compared: no argument, text, number, object.
    // The list is evaluated from left to right, so the number is the call at index 2.
    return {AndroidExtension::CallMethod(activity, "flurryAnalytics"),
            AndroidExtension::CallMethod(activity, "flurryAnalytics", "x"),
            AndroidExtension::CallMethod(activity, "flurryAnalytics", 5),
            AndroidExtension::CallMethod(activity, "flurryAnalytics", *panel)};
  }
  std::shared_ptr<engine::RecordingNativeSide> Record() {
    // Shared with the platform, so the test can still read the calls after handing the recorder
    // over.
    auto side = std::make_shared<engine::RecordingNativeSide>();
    activity.SetNativeSide(side);
    return side;
  }
};

TEST_F(Bridge, GuardedCallsThatFailReturnFalseAndStaySilent) {
  // Parentheses make this four elements of false, one for each form.
  const std::vector<bool> allFalse(4, false);
  EXPECT_EQ(CallEveryForm(), allFalse) << "no native side at all";

  auto bare = std::make_shared<BareNativeSide>();
  activity.SetNativeSide(bare);
  EXPECT_EQ(CallEveryForm(), allFalse) << "a native side without the method";
  // One arrival for each form: nothing is retried after a refusal.
  EXPECT_EQ(bare->calls, 4);

  activity.SetNativeSide(std::make_shared<FailingNativeSide>());
  EXPECT_EQ(CallEveryForm(), allFalse) << "the native method itself fails";

  // Covers the three situations together, since the log is not cleared between them.
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Bridge, GuardedCallsPassTheirArgumentWithItsKind) {
  auto side = Record();
  EXPECT_EQ(CallEveryForm(), std::vector<bool>(4, true));
  // The object argument is described by its path in the scene, which is why the panel was created
  // under a canvas.
  EXPECT_EQ(testing_support::DescribeCalls(*side), (std::vector<std::string>{
                                                       "flurryAnalytics()",
                                                       "flurryAnalytics(\"x\")",
                                                       "flurryAnalytics(5)",
                                                       "flurryAnalytics(Canvas/Panel)",
                                                   }));
  // The number travels as a number, not as its text.
  EXPECT_EQ(std::get<int>(side->Calls()[2].args.at(0)), 5);
}

TEST_F(Bridge, DirectCallsSendTheirArgumentsInOrder) {
  auto side = Record();
  NativeMethods::SendNotification(activity, "Back to story!", 60, 1112333);
  NativeMethods::CancelNotification(activity, 1112333);
  NativeMethods::ShareToAll(activity, "/data/ShareScreenShoot.png", "https://example.com/store");
  NativeMethods::StartAction(activity, "Reward");
  NativeMethods::CheckConsent(activity);
  // The native names are part of the contract and do not share one style of capitals:
  // "sendNotification" and "startAction" start small, "ShareToAll" and "CheckConsent" do not.
  EXPECT_EQ(testing_support::DescribeCalls(*side),
            (std::vector<std::string>{
                "sendNotification(\"Back to story!\", 60, 1112333)",
                "cancelNotification(1112333)",
                "ShareToAll(\"/data/ShareScreenShoot.png\", \"https://example.com/store\")",
                "startAction(\"Reward\")",
                "CheckConsent()",
            }));
}

// A component whose operation makes a direct call and then goes on.
struct Caller : engine::Component {
  // Set after the direct call, so it stays false when the exception leaves Consent() early.
  bool after = false;
  void Consent() {
    NativeMethods::CheckConsent(GetWorld().GetPlatform());
    after = true;
  }
};

TEST_F(Bridge, DirectCallsWithoutANativeSideFailInTheCallersFrame) {
  // Called straight from the test there is no engine in between, so the exception arrives here.
  EXPECT_THROW(NativeMethods::StartAction(activity, "Click"), engine::NativeCallUnavailable);

  // Has to come before the component is added, because both AddComponent() and Invoke() go by
  // registered names.
  world.Registry().Register<Caller>(
      "Caller", [](engine::ClassBuilder<Caller>& c) { c.Op("Consent", &Caller::Consent); });
  auto* caller = static_cast<Caller*>(world.CreateObject("Caller")->AddComponent("Caller"));
  // Run by the engine and not called directly, so the exception ends at the callback: Step()
  // returns normally and one error line is left behind.
  caller->Invoke("Consent", 0);
  world.Step(1.0 / 60);

  EXPECT_FALSE(caller->after) << "the rest of the caller's callback is skipped";
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("no native implementation takes CheckConsent"), std::string::npos)
      << log.Errors()[0];
}

}  // namespace
}  // namespace game
