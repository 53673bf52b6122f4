/*
 * Checks the calls to natively linked functions on an iPhone: the bindings do nothing on other
 * platforms, and an entry point finds its function by name at the first call and keeps it. The
 * second test passes its own lookup, which counts requests and knows a single name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "game/platform/IPhoneBindings.h"

namespace game {
namespace {

// Lives outside the test because Receive is handed over as a plain function pointer and can carry
// no state; the test clears it before use.
std::vector<std::string> received;
void Receive(const char* text) { received.emplace_back(text); }

TEST(IPhoneBindings, DoNothingOnThePlatformsBuiltHere) {
  engine::LogCapture log;
  // The silence checked below holds just when this is false, so the test stops here otherwise.
  ASSERT_FALSE(RunningOnIPhonePlayer());
  struct Binding {
    void (*send)(const std::string&);
    NativeEntryPoint& entry;
    std::string name;
  };
  const Binding bindings[] = {
      {TarqestoCMSBinding::sendMessage, TarqestoCMSBinding::EntryPoint(), "_sendMessage"},
      {TarqestoFlurryBinding::sendMessage, TarqestoFlurryBinding::EntryPoint(),
       "_sendMessageFlurry"},
      {TarqestoOtherMessagesBinding::sendMessage, TarqestoOtherMessagesBinding::EntryPoint(),
       "_sendMessageOther"},
  };
  for (const Binding& b : bindings) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(b.entry.Name(), b.name);
    EXPECT_NO_THROW(b.send("app-signature"));
    EXPECT_FALSE(b.entry.Resolved()) << "not even looked up";
  }
  EXPECT_TRUE(log.Entries().empty());
}

TEST(IPhoneBindings, AnEntryPointIsLookedUpOnceAndKept) {
  received.clear();
  int lookups = 0;
  const NativeEntryPoint::Lookup lookup = [&](const char* name) -> void* {
    ++lookups;
    return std::string(name) == "_sendMessage" ? reinterpret_cast<void*>(&Receive) : nullptr;
  };
  NativeEntryPoint entry("_sendMessage");
  entry.Call("first", lookup);
  entry.Call("second", lookup);
  EXPECT_EQ(lookups, 1);
  EXPECT_TRUE(entry.Resolved());
  EXPECT_EQ(received, (std::vector<std::string>{"first", "second"}));

  // One that cannot be found fails in the caller, and is looked for again next time.
  NativeEntryPoint missing("_sendMessageOther");
  EXPECT_THROW(missing.Call("x", lookup), engine::NativeCallUnavailable);
  EXPECT_THROW(missing.Call("x", lookup), engine::NativeCallUnavailable);
  // One lookup for the found name plus two for the missing one, since a failed lookup is not
  // remembered.
  EXPECT_EQ(lookups, 3);
  EXPECT_FALSE(missing.Resolved());
}

}  // namespace
}  // namespace game
