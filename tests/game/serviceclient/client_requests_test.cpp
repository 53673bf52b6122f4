/*
 * Drives the client in both directions and compares the exact calls, log lines and flags that
 * result. Outgoing requests are called on the client and read back from the recording native side,
 * and incoming answers are queued as native callbacks that run in the next frame. The flags and
 * events behind the answers are static, so rows within a test build on what earlier rows left
 * behind.
 */
#include <gtest/gtest.h>

#include "tests/game/serviceclient/ServiceClientWorld.h"

namespace game {
namespace {

using engine::LogLevel;
using testing::ServiceClientWorld;

struct ClientRequests : ::testing::Test, ServiceClientWorld {
  ClientRequests() {
    scenes->Add("Loading", [](engine::World& w) { AddClient(w, "ServiceClient", true); });
    world.Scenes().LoadImmediately("Loading");
    Frame();
    // Drops the lines logged while the scene started, so the tests can compare complete lists of
    // lines and errors.
    log.Clear();
  }
};

TEST_F(ClientRequests, EachRequestReachesTheNativeSideWithItsLogLine) {
  struct Case {
    std::function<void(TarqestoCMS&)> request;
    const char* logLine;  // empty: none
    const char* nativeCall;
  };
  const Case cases[] = {
      {[](TarqestoCMS& c) { c.ShowAd("Click"); }, "Kliknut je StartCMSAction za Click",
       "startAction(\"Click\")"},
      {[](TarqestoCMS& c) { c.StartCMSAction("Video"); }, "Kliknut je StartCMSAction za Video",
       "startAction(\"Video\")"},
      {[](TarqestoCMS& c) { c.FlurryEvent("GetReward3"); }, "Saljemo FLURRY EVENT: GetReward3",
       "flurryAnalytics(\"GetReward3\")"},
      // The scene's text is logged, not passed on.
      {[](TarqestoCMS& c) { c.LoadFbVideo("scene_7"); },
       "Saljemo Zahtev da se ucita FB VIDEO iz scene: scene_7", "LoadFbVideo()"},
      {[](TarqestoCMS& c) { c.CheckConsent(); }, "", "CheckConsent()"},
  };
  // Both the log and the native mark are reset for each row, so an extra call or an extra line
  // fails the comparison as surely as a missing one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nativeCall);
    log.Clear();
    ClearNative();
    c.request(Client());
    EXPECT_EQ(NativeCalls(), std::vector<std::string>{c.nativeCall});
    std::vector<std::string> expected;
    // An empty logLine points straight at the terminating zero, so nothing is pushed and the
    // request must log no information line at all.
    if (*c.logLine) expected.push_back(c.logLine);
    EXPECT_EQ(GameInfoLines(), expected);
  }
  // Video was the second of the five requests, so the analytics, video and consent requests after
  // it leave the status text alone.
  EXPECT_EQ(Client().statusText, "Kliknut je StartCMSAction za Video");
}

TEST_F(ClientRequests, WithoutANativeSideOnlyTheAdvertisingAndConsentCallsFail) {
  world.GetPlatform().SetNativeSide(nullptr);
  // Analytics and videos are guarded: they just do not happen.
  Client().FlurryEvent("GetReward3");
  Client().LoadFbVideo("scene_7");
  EXPECT_TRUE(log.Errors().empty());

  // The others fail in the caller's frame, and the engine reports it.
  world.QueueNativeCallback("TarqestoCMS", "ShowAd", "Exit");
  // Both callbacks run in the same frame. The failure of the first does not stop the second, which
  // is why two errors are expected, in queue order.
  world.QueueNativeCallback("TarqestoCMS", "CheckConsent", "");
  Frame();
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_NE(log.Errors()[0].find("no native implementation takes startAction"), std::string::npos)
      << log.Errors()[0];
  EXPECT_NE(log.Errors()[1].find("no native implementation takes CheckConsent"), std::string::npos)
      << log.Errors()[1];
  EXPECT_EQ(Client().statusText, "Kliknut je StartCMSAction za Exit") << "set before the call";
}

TEST_F(ClientRequests, StatusCallbacksTakeOnlyTheExactTextTrue) {
  struct Case {
    const char* callback;
    const char* text;
    bool* state;
    bool expected;
  };
  // The order of the rows matters. A text that should give false follows a row that set the flag
  // to true, so the change is visible: "True" takes personalizedAds from true to false. The "yes"
  // rows come once after true and once after false, to show that onCMSReady keeps either value.
  const Case cases[] = {
      {"OnConsentCallback", "true", &InternetManager::personalizedAds(), true},
      {"OnConsentCallback", "True", &InternetManager::personalizedAds(), false},
      {"OnConsentCallback", "true", &InternetManager::personalizedAds(), true},
      {"OnConsentCallback", "", &InternetManager::personalizedAds(), false},
      {"IsEU", "true", &InternetManager::isEU(), true},
      {"IsEU", "TRUE", &InternetManager::isEU(), false},
      {"onCMSReady", "true", &TarqestoCMS::cmsReady(), true},
      {"onCMSReady", "yes", &TarqestoCMS::cmsReady(), true},  // neither text: unchanged
      {"onCMSReady", "false", &TarqestoCMS::cmsReady(), false},
      {"onCMSReady", "yes", &TarqestoCMS::cmsReady(), false},
  };
  int answers = 0;
  InternetManager::OnPersonalizedAnswer().Subscribe([&] { ++answers; });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.callback) + " \"" + c.text + "\"");
    Callback(c.callback, c.text);
    EXPECT_EQ(*c.state, c.expected);
  }
  // Four rows use OnConsentCallback, two ending in true and two in false, and each raises the
  // event once.
  EXPECT_EQ(answers, 4) << "every consent answer is announced";
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ClientRequests, TheStartAdvertisementReachesTheHandlersSubscribedAtThatMoment) {
  std::vector<std::string> runs;
  int late = 0;
  TarqestoCMS::OnStartAdFinished().Subscribe([&] {
    runs.push_back("first");
    TarqestoCMS::OnStartAdFinished().Subscribe([&] { ++late; });
  });
  // Subscribe returns the number that Unsubscribe needs. Removing the middle handler must leave
  // the order of the other two intact.
  int removed = TarqestoCMS::OnStartAdFinished().Subscribe([&] { runs.push_back("removed"); });
  TarqestoCMS::OnStartAdFinished().Subscribe([&] { runs.push_back("third"); });
  TarqestoCMS::OnStartAdFinished().Unsubscribe(removed);

  Callback("OnStartAdCallback", "done");
  EXPECT_EQ(runs, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(late, 0) << "a handler added during the raise waits for the next one";

  // Also drops the handlers that hold references to this test's local variables.
  TarqestoCMS::OnStartAdFinished().Clear();
  TarqestoCMS::StartAdFinishedEvent();  // nobody listens: nothing happens
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace game
