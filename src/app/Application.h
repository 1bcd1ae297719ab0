#pragma once

#include "app/AssetWarmup.h"
#include "app/Options.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class RenderSystem;
class Window;
class WindowOpening;
struct WindowOptions;
class World;
class ContentLibrary;
}  // namespace engine

namespace tf::app {

class MissionRun;
class WindowLifecycle;
class RunSaves;
class ScriptRunner;
class TimeDemo;

// One run of the game: the engine, its services and the game wired together.
class Application {
public:
    static constexpr const char* kSceneFailedMessage = "That battle could not be loaded";

    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs until the frames are done (headless) or the window closes; the process exit code.
    int Run();

    engine::World& world() { return *world_; }

private:
    bool Boot();
    int RunHeadless();
    int RunWindowed();
    int RunTimeDemo();
    // Adds how many soldiers, tanks and cars are alive now to the demo's figures.
    void SampleCrowd(TimeDemo& demo) const;
    static constexpr long kCrowdSampleFrames = 60;
    engine::WindowOptions WindowOptionsOfRun() const;
    // Takes the window opened aside and sets up what draws in it; without one the run goes on headless.
    void FinishOpeningWindow();
    // Painted textures are kept in the data folder for the next start.
    void UseTextureCache();
    // The graphics preset of --quality, else the stored one, else the device's default.
    void ApplyQuality();
    // Before a frame: the bot's input. After it: true when an autoplayed battle has its result,
    // which is then printed.
    void BeforeFrame();
    bool MissionDone();
    // After a frame, when a scene could not be loaded: the exit code of a run that plays itself
    // (headless, autoplayed, a timed demo); a player is taken back to the menu and told instead.
    std::optional<int> AfterSceneFailure();
    // The exit code of a run that ended with `code`: a run whose changes did not all reach the
    // store fails with kExitNotSaved.
    int Finish(int code);
    // After a frame: the script's next steps; the exit code once the run is over.
    std::optional<int> AfterFrame();
    bool LoadScript();
    // The script could not finish: the run stopped first.
    int ScriptCutShort(const std::string& why);

    Options options_;
    // Joined last: the workers load into the engine's libraries, which outlive the run.
    std::unique_ptr<AssetWarmup> warmup_;
    std::unique_ptr<RunSaves> saves_;
    int bootFailure_ = 1;  // the exit code when Boot fails
    // Until the window is taken from it.
    std::unique_ptr<engine::WindowOpening> windowOpening_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<WindowLifecycle> lifecycle_;
    std::unique_ptr<engine::World> world_;
    engine::RenderSystem* render_ = nullptr;
    std::unique_ptr<engine::ContentLibrary> content_;
    std::unique_ptr<MissionRun> mission_;
    std::unique_ptr<ScriptRunner> script_;
    bool resultPrinted_ = false;
    int logSink_ = -1;  // the log on standard error of an autoplayed run
};

// Makes every component type of the engine and the game known to content files.
void RegisterAllComponents();

}  // namespace tf::app
