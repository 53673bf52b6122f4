/*
 * Checks which client object remains when scenes load one after another, and under which name it
 * can be found. Scenes are built by lambdas or read from files, and a load from Loading to
 * MainMenu is the event under test. A client created with the transfer setting stays across that
 * load and displaces later copies, while one without it goes with its scene. The name matters
 * because native callbacks are addressed to an object called "TarqestoCMS".
 */
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/scene/ResourceScenes.h"
#include "tests/game/serviceclient/ServiceClientWorld.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using testing::ServiceClientWorld;

struct ClientIdentity : ::testing::Test, ServiceClientWorld {
  // Walks down from each root, so a client nested below another object is counted too.
  int CountClients() {
    int clients = 0;
    for (engine::GameObject* root : world.Roots())
      clients += static_cast<int>(root->GetComponentsInChildren<TarqestoCMS>(true).size());
    return clients;
  }
};

TEST_F(ClientIdentity, TheFirstTransferringClientIsRenamedAndOutlivesItsCopies) {
  // Filled in by the scene lambda, so it is null until Loading has been built.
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
  // Lookup by name and lookup by instance must agree on the same object, otherwise callbacks would
  // reach a different client than the game's own calls.
  EXPECT_EQ(world.Find("TarqestoCMS"), first);
  EXPECT_EQ(&Client().GetGameObject(), first);

  Load("MainMenu");
  EXPECT_EQ(world.Find("TarqestoCMS"), first) << "it survives the load; the menu's copy does not";
  EXPECT_EQ(&Client().GetGameObject(), first);
  EXPECT_EQ(CountClients(), 1);

  // The native side's callbacks find it by its name.
  Callback("onCMSReady", "true");
  EXPECT_TRUE(TarqestoCMS::cmsReady());
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(ClientIdentity, AClientThatDoesNotTransferBelongsToItsScene) {
  scenes->Add("Loading", [](engine::World& w) { AddClient(w, "ServiceClient", false); });
  scenes->Add("MainMenu", [](engine::World& w) { AddCanvas(w); });
  world.Scenes().LoadImmediately("Loading");
  Frame();
  // The client is renamed even without transfer, so the null result after the load means it was
  // removed.
  ASSERT_NE(world.Find("TarqestoCMS"), nullptr);
  EXPECT_NE(TarqestoCMS::Instance(world), nullptr);

  Load("MainMenu");
  EXPECT_EQ(world.Find("TarqestoCMS"), nullptr);
  EXPECT_EQ(TarqestoCMS::Instance(world), nullptr) << "the instance does not outlive its object";
}

// The prefab the first scene uses: a lasting client with the chapter timers beside it.
TEST(ClientPrefab, MakesALastingClientWithTheChapterTimers) {
  engine::LogCapture log;
  testing_support::TempFolder scenes;
  scenes.Write("Scenes/Loading.scene", "<scene><prefab path=\"Prefabs/TarqestoCMS\"/></scene>\n");
  scenes.Write("Scenes/MainMenu.scene", "<scene><object name=\"Canvas\"/></scene>\n");
  auto resources = std::make_shared<engine::Resources>();
  resources->AddFolder(AMOURETTE_RESOURCES_DIR);
  resources->AddFolder(scenes.Path());
  engine::World world;
  RegisterGameComponents(world.Registry());
  engine::UseResourceScenes(world, resources);
  ASSERT_TRUE(world.Scenes().LoadImmediately("Loading"));
  // This load takes effect in the step below, unlike LoadImmediately, so the lookup has to come
  // after the step.
  world.Scenes().LoadScene("MainMenu");
  world.Step(1.0 / 60);

  engine::GameObject* client = world.Find("TarqestoCMS");
  ASSERT_NE(client, nullptr);
  EXPECT_NE(client->GetComponent<TarqestoCMS>(), nullptr);
  EXPECT_NE(client->GetComponent<NotificationLogic>(), nullptr);
  EXPECT_TRUE(world.IsPersistent(*client));
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
}  // namespace game
