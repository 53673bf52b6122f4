/*
 * Closes notifications by name on one world, first with no native side and then with a recording
 * one. The first call must not throw and must leave one error line; the later ones must reach the
 * native side as cancel calls, in the order made.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/RecordingNativeSide.h"
#include "game/chapters/NotificationLogic.h"
#include "tests/support/NativeCalls.h"

namespace game {
namespace {

TEST(NotificationCancel, CancelsByTheChaptersIdAndLogsAMissingNativeSide) {
  engine::LogCapture log;
  engine::World world;
  auto* timers = world.CreateObject("TarqestoCMS")->AddComponent<NotificationLogic>();

  // Without a native side the failure is caught and logged.
  timers->CloseNotification("chapter3");
  EXPECT_EQ(log.Errors(), std::vector<std::string>{
                              "!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Zatvaram notifikaciju: chapter3"});

  auto native = std::make_shared<engine::RecordingNativeSide>();
  // Set after the component was created and had already failed once: the native side is looked up
  // at each call, not kept from the start.
  world.GetPlatform().SetNativeSide(native);
  for (const char* name :
       {"chapter2", "chapter3", "chapter20", "chapter21", "chapter1", "backGame"})
    timers->CloseNotification(name);
  EXPECT_EQ(testing_support::DescribeCalls(*native),
            (std::vector<std::string>{
                "cancelNotification(1112332)",
                "cancelNotification(1112333)",
                "cancelNotification(1112350)",
                "cancelNotification(1112334)",  // outside the table: the id of "chapter4"
                "cancelNotification(1112334)",
                "cancelNotification(1112334)",
            }));
  // Still only the line from the first call, so the successful cancels logged no error.
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace game
