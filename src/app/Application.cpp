#include "app/Application.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsStore.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "platform/ads/DesktopAdScript.h"
#include "world/PoolManager.h"

#include <chrono>
#include <thread>

namespace tf::app {
namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr long kDefaultHeadlessFrames = 600;
}  // namespace

Application::Application(Options options) : options_(std::move(options)) {}

Application::~Application() {
    // The scene's objects go before the services they use.
    world_.reset();
    PoolManager::Reset();
    content_.reset();
    engine::io::PlayerPrefs::Use(nullptr);
    store_.reset();
    engine::Log::CloseFile();
}

bool Application::Boot() {
    if (!options_.logFile.empty() && !engine::Log::OpenFile(options_.logFile))
        engine::Log::Errorf("cannot write the log file {}", options_.logFile.string());

    engine::io::DataFolder::Set(options_.dataDir.empty() ? engine::io::DataFolder::Default() : options_.dataDir);
    store_ = engine::io::PrefsStore::OpenIn(engine::io::DataFolder::Get());
    engine::io::PlayerPrefs::Use(store_.get());

    const auto seed = options_.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Random::InitState(seed);

    if (auto script = ads::DesktopAdScript::FromSetting(options_.ads)) ads::DesktopAdScript::SetDefault(*script);

    RegisterAllComponents();
    world_ = std::make_unique<engine::World>();
    world_->AddSystem(engine::AudioSystem::CreateForRun(options_.headless));
    // The UI reads this frame's pointers before the input layer closes the frame.
    world_->AddSystem(std::make_unique<engine::UiSystem>(*world_));
    world_->AddSystem(std::make_unique<engine::InputSystem>());
    const auto contentDir = options_.contentDir.empty() ? std::filesystem::path(TF_CONTENT_DIR) : options_.contentDir;
    content_ = std::make_unique<engine::ContentLibrary>(*world_, contentDir);
    world_->SetSceneSource(content_.get());
    if (content_->BuildList().empty()) {
        engine::Log::Errorf("no scenes found in {}", contentDir.string());
        return false;
    }
    const std::string first = options_.scene.empty() ? content_->BuildList().front() : options_.scene;
    if (!world_->LoadSceneNow(first)) {
        engine::Log::Errorf("the scene \"{}\" could not be started", first);
        return false;
    }
    return true;
}

int Application::Run() {
    if (!Boot()) return 1;
    return options_.headless ? RunHeadless() : RunWindowed();
}

int Application::RunHeadless() {
    const long frames = options_.frames.value_or(kDefaultHeadlessFrames);
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    long frame = 0;
    for (; frame < frames && !world_->quitRequested(); ++frame) {
        world_->Step(kHeadlessFrame);
        if (options_.realtime)
            std::this_thread::sleep_until(start + std::chrono::duration_cast<clock::duration>(
                                                      std::chrono::duration<double>((frame + 1) * kHeadlessFrame)));
    }
    engine::Log::Infof("headless run finished after {} frames in scene \"{}\"", frame, world_->activeScene().name);
    return 0;
}

int Application::RunWindowed() {
    engine::Log::Warning("this build has no window yet; running headless");
    return RunHeadless();
}

}  // namespace tf::app
