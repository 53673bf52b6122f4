#include <gtest/gtest.h>

#include "tests/game/serviceclient/ServiceClientWorld.h"

namespace game {
namespace {

using testing::ServiceClientWorld;

struct ClientIdentity : ::testing::Test, ServiceClientWorld {
  int CountClients() {
    int clients = 0;
    for (engine::GameObject* root : world.Roots())
      clients += static_cast<int>(root->GetComponentsInChildren<TarqestoCMS>(true).size());
    return clients;
  }
};

TEST_F(ClientIdentity, TheFirstTransferringClientIsRenamedAndOutlivesItsCopies) {
  engine::GameObject* first = nullptr;
  scenes->Add("Loading", [&](engine::World& w) {
    first = AddClient(w, "ServiceClient", true);
    AddClient(w, "SecondClient", true);
  });
  scenes->Add("MainMenu", [](engine::World& w) {
    AddCanvas(w);
    AddClient(w, "MenuClient", true);
  });
  world.Scenes().LoadImmediately("Loading");
  Frame();

  EXPECT_EQ(first->Name(), "TarqestoCMS");
  EXPECT_EQ(CountClients(), 1) << "the second client's object is gone";
  EXPECT_EQ(world.Find("TarqestoCMS"), first);
  EXPECT_EQ(&Client().GetGameObject(), first);

  Load("MainMenu");
  EXPECT_EQ(world.Find("TarqestoCMS"), first) << "it survives the load; the menu's copy does not";
  EXPECT_EQ(&Client().GetGameObject(), first);
  EXPECT_EQ(CountClients(), 1);

  // The native side's callbacks find it by its name.
  Callback("onCMSReady", "true");
  EXPECT_TRUE(TarqestoCMS::cmsReady);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(ClientIdentity, AClientThatDoesNotTransferBelongsToItsScene) {
  scenes->Add("Loading", [](engine::World& w) { AddClient(w, "ServiceClient", false); });
  scenes->Add("MainMenu", [](engine::World& w) { AddCanvas(w); });
  world.Scenes().LoadImmediately("Loading");
  Frame();
  ASSERT_NE(world.Find("TarqestoCMS"), nullptr);
  EXPECT_NE(TarqestoCMS::Instance(world), nullptr);

  Load("MainMenu");
  EXPECT_EQ(world.Find("TarqestoCMS"), nullptr);
  EXPECT_EQ(TarqestoCMS::Instance(world), nullptr) << "the instance does not outlive its object";
}

}  // namespace
}  // namespace game
