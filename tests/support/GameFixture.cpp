#include "support/GameFixture.h"

#include "app/Application.h"
#include "engine/io/DataFolder.h"
#include "platform/games/GamesService.h"
#include "world/PoolManager.h"

namespace tf::testing {

void GameFixture::SetUp() {
    engine::Log::SetConsole(false);
    // Caches and services that keep files in the run's data folder keep them here, never in the
    // user's own.
    engine::io::DataFolder::Set(dataDir.path());
    store = engine::io::PrefsStore::OpenIn(dataDir.path());
    engine::io::PlayerPrefs::Use(store.get());
    tf::app::RegisterAllComponents();
    world = std::make_unique<engine::World>();
    content = std::make_unique<engine::ContentLibrary>(*world, TF_CONTENT_DIR, TF_GENERATED_CONTENT_DIR);
    world->SetSceneSource(content.get());
}

void GameFixture::TearDown() {
    world.reset();
    PoolManager::Reset();
    content.reset();
    // The menu's games service keeps its store in the data folder, which goes with this fixture.
    platform::GamesService::Activate(nullptr);
    engine::io::PlayerPrefs::Use(nullptr);
    store.reset();
    engine::io::DataFolder::Set({});
}

void GameFixture::ReopenStore() {
    engine::io::PlayerPrefs::Use(nullptr);
    store.reset();
    store = engine::io::PrefsStore::OpenIn(dataDir.path());
    engine::io::PlayerPrefs::Use(store.get());
}

std::map<std::string, std::string> GameFixture::StoredRows() const {
    std::map<std::string, std::string> rows;
    for (const auto& e : store->Entries()) rows[e.key] = e.value;
    return rows;
}

void GameFixture::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world->Step(dt);
}

}  // namespace tf::testing
