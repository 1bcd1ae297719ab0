/*
 * Takes a run of the game from its options to an exit code. Run calls Boot, which opens the saves,
 * builds the world and its systems and loads the first scene, then enters one of three loops:
 * headless, windowed or time demo. The loops step the world between BeforeFrame and
 * AfterSceneFailure; the headless and windowed ones then ask AfterFrame whether a script or an
 * autoplayed battle is over. Finish turns a good ending with unsaved progress into a failure.
 * Boot's order matters, since later steps rely on process-wide state set by earlier ones.
 */
#include "app/Application.h"

#include "app/ExitCode.h"
#include "app/MatchWiring.h"
#include "app/MissionRun.h"
#include "app/RunSaves.h"
#include "app/ScriptRunner.h"
#include "app/ScriptTargets.h"
#include "app/TimeDemo.h"
#include "app/WindowLifecycle.h"
#include "core/Data.h"
#include "core/Set.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/io/BuildId.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileReplace.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Window.h"
#include "engine/render/WindowOpening.h"
#include "engine/ui/UiSystem.h"
#include "platform/ads/DesktopAdScript.h"
#include "platform/soldier/SoldierHealth.h"
#include "platform/store/DesktopStoreBridge.h"
#include "services/AdsWL.h"
#include "ui/DesktopControls.h"
#include "ui/MenuPictureStudio.h"
#include "ui/MessageWindow.h"

#include <SDL.h>
#include <fmt/format.h>
#include "world/AiCar.h"
#include "world/PoolManager.h"
#include "world/TankComponent.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>

namespace tf::app {
namespace {
// The fixed step of headless runs and time demos, in seconds; it also turns a time limit into a
// number of frames.
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// Ten seconds of game time, for a headless run with no frame count, script or autoplayed battle to
// set its length.
constexpr long kDefaultHeadlessFrames = 600;
constexpr std::chrono::seconds kResultLinger{3};
}  // namespace

Application::Application(Options options) : options_(std::move(options)) {}

// Boot changes process-wide state (log sink, texture cache, pools, clock), so it is undone here
// and not left to the members' own destructors. This also runs after a Boot that stopped halfway,
// when many of the members are still empty.
Application::~Application() {
    // The script runner and the mission were both given a reference to the world, so they go
    // before it.
    script_.reset();
    mission_.reset();
    // The scene's objects go before the services they use, and the window last of the engine.
    world_.reset();
    // A window still opening when the start failed is waited for and closed with the rest.
    windowOpening_.reset();
    // The render system was built on a reference to this window and belongs to the world, so the
    // window may close only now that the world is gone.
    window_.reset();
    PoolManager::Reset();
    engine::Texture::UseCache(nullptr);
    // The world was handed a plain pointer to this library as its scene source, so the library has
    // to outlive it.
    content_.reset();
    saves_.reset();
    engine::Log::CloseFile();
    if (logSink_ >= 0) engine::Log::RemoveSink(logSink_);
    engine::WallClock::UseSystemClock();
}

// Prepares everything up to the first frame; false ends the run with bootFailure_. Only a folder
// in use and a bad script set a code of their own here. The steps build on one another, so check
// what a step reads before moving it.
bool Application::Boot() {
    // A battle the bot plays leaves the user's mouse free.
    DesktopControls::captureMouse = !options_.autoplay;
    if (options_.autoplay) {
        // Standard output carries the result line alone; the log goes to standard error.
        engine::Log::SetConsole(false);
        logSink_ = engine::Log::AddSink([](engine::LogLevel level, std::string_view message) {
            std::cerr << engine::Log::FormatLine(level, message) << '\n';
        });
    }
    if (!options_.logFile.empty() && !engine::Log::OpenFile(options_.logFile))
        engine::Log::Errorf("cannot write the log file {}", options_.logFile.string());

    // Has to come first among the steps that touch files: the saves just below and the texture
    // folder later are both found through DataFolder::Get.
    engine::io::DataFolder::Set(options_.dataDir.empty() ? engine::io::DataFolder::Default() : options_.dataDir);
    std::string error;
    saves_ = RunSaves::Open(engine::io::DataFolder::Get(), &error);
    if (!saves_) {
        engine::Log::Errorf("{}; close it, or start this one with another --data-dir", error);
        // The box waits for someone to close it, so it is shown only when a person is expected at
        // the screen; headless and autoplayed runs have just the log line.
        if (!options_.headless && !options_.autoplay &&
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tidefront", (error + ".").c_str(), nullptr) != 0)
            engine::Log::Errorf("the message box could not be shown: {}", SDL_GetError());
        bootFailure_ = kExitFolderInUse;
        return false;
    }

    // Without a given seed the clock's tick count is used, so runs differ. Seeding comes before
    // the world and its scene are built, so that what they draw also repeats under the same seed.
    const auto seed =
        options_.seed.value_or(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Random::InitState(seed);

    if (auto script = ads::DesktopAdScript::FromSetting(options_.ads)) ads::DesktopAdScript::SetDefault(*script);
    if (!options_.promoHost.empty()) AdsWL::SetHost(options_.promoHost);

    RegisterAllComponents();
    WireMatch();
    world_ = std::make_unique<engine::World>();
    // Set before the script and the scene are loaded, so that both start under the chosen time.
    if (options_.now) engine::WallClock::StartAt(*options_.now);
    // Read before the window starts to open, so a mistake in the script ends the run early. It has
    // to follow the world's creation, because the runner takes a reference to it.
    if (!options_.script.empty() && !LoadScript()) return false;
    world_->AddSystem(engine::AudioSystem::CreateForRun(options_.headless));
    // The UI reads this frame's pointers before the input layer closes the frame.
    world_->AddSystem(std::make_unique<engine::UiSystem>(*world_));
    world_->AddSystem(std::make_unique<engine::InputSystem>());
    // A window takes a while to open: it opens aside while the pictures and sounds are made (or
    // loaded as an earlier start painted them) and the first scene is built.
    if (!options_.headless) {
        // The cache is in place before the warm-up starts, so pictures painted by an earlier start
        // can be loaded instead of made again.
        UseTextureCache();
        warmup_ = AssetWarmup::Everything();
        windowOpening_ = std::make_unique<engine::WindowOpening>(WindowOptionsOfRun());
    }
    const auto contentDir = options_.contentDir.empty() ? std::filesystem::path(TF_CONTENT_DIR) : options_.contentDir;
    // Files of a --content folder win over the build's generated ones.
    content_ = std::make_unique<engine::ContentLibrary>(*world_, contentDir, TF_GENERATED_CONTENT_DIR);
    world_->SetSceneSource(content_.get());
    // The front of this list is taken below and again in AfterSceneFailure, which would be
    // undefined on an empty list.
    if (content_->BuildList().empty()) {
        engine::Log::Errorf("no scenes found in {}", contentDir.string());
        return false;
    }
    // The menus' pictures are drawn before the menu's root takes them, in the window, only when
    // the content changed since they were last drawn.
    if (windowOpening_ && !MenuPictureCache(MenuPictureCache::DefaultFolder()).Holds(MenuPictureCache::KeyOf(*content_))) {
        // Drawing needs the window now, so this path waits for it early. The call clears
        // windowOpening_, which keeps the later call in this method from taking the window twice.
        FinishOpeningWindow();
        // Still null when no window could be opened; the pictures are then left undrawn and the
        // start goes on headless.
        if (render_) {
            // Fills Data::weapons, which the loop below reads for the names.
            Data::LoadWeapons(*content_);
            std::vector<std::string> weapons;
            for (const WeaponStats& w : Data::weapons) weapons.push_back(w.weaponName);
            MenuPictureCache cache(MenuPictureCache::DefaultFolder());
            RefreshMenuPictures(*render_, *content_, weapons, cache);
        }
    }
    const std::string first = options_.scene.empty() ? content_->BuildList().front() : options_.scene;
    if (!world_->LoadSceneNow(first)) {
        const auto failure = world_->TakeSceneLoadFailure();
        engine::Log::Errorf("the scene \"{}\" could not be started: {}", first,
                            failure ? failure->reason : "it did not become the active scene");
        return false;
    }
    // The usual place to wait for the window: the scene has been built while it was opening.
    if (windowOpening_) FinishOpeningWindow();
    // With a script but no map, the script is what starts a battle, so the mission only follows
    // the one that appears.
    if (!options_.map && !options_.script.empty() && options_.autoplay)
        mission_ = MissionRun::Follow(*world_, options_.autoplay);
    if (options_.map) {
        const auto mode = ModeNamed(options_.mode);
        if (!mode) {
            engine::Log::Errorf("unknown game mode \"{}\"", options_.mode);
            return false;
        }
        // Made after the first scene is active. A mission that cannot start fails the whole start.
        mission_ = std::make_unique<MissionRun>(*world_, *options_.map, *mode, options_.level, options_.autoplay);
        if (!mission_->Start()) return false;
    }
    return true;
}

void Application::BeforeFrame() {
    if (mission_) mission_->BeforeFrame();
}

// Reads and parses the script file into script_. Errors go straight to standard error, and both
// kinds set the script's exit code for Run to return.
bool Application::LoadScript() {
    std::ifstream file(options_.script);
    std::stringstream text;
    text << file.rdbuf();
    // A file that cannot be opened leaves its stream failed. An empty one marks only the text
    // stream as failed, so it passes here and goes to the parser as empty text.
    if (!file) {
        std::cerr << "script: cannot read " << options_.script.string() << std::endl;
        bootFailure_ = kExitScriptFailed;
        return false;
    }
    auto parsed = ParseScript(text.str(), CheckTargetField);
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        std::cerr << "script: line " << error->line << ": " << error->why << std::endl;
        bootFailure_ = kExitScriptFailed;
        return false;
    }
    // The error case has returned above, so the variant holds the steps and std::get cannot throw.
    script_ = std::make_unique<ScriptRunner>(*world_, std::move(std::get<std::vector<ScriptStep>>(parsed)));
    return true;
}

// Tells whether an autoplayed battle is over, and prints its result line the first time it is. It
// is false for a battle that a person plays.
bool Application::MissionDone() {
    if (!mission_ || !mission_->autoplay()) return false;
    // RunWindowed goes on calling this while the result lingers on screen; the flag keeps the line
    // from being printed again.
    if (resultPrinted_) return true;
    const auto line = mission_->ResultLine(saves_->AllSaved());
    if (!line) return false;
    std::cout << *line << std::endl;
    resultPrinted_ = true;
    return true;
}

// Gives the exit code once the run should end, or nothing to go on. A failed script ends it at
// once; otherwise the script and an autoplayed battle must both be done. If the script ends at
// frame 500 and the battle at 2000, the report is printed at 500 and the code returned at 2000.
std::optional<int> Application::AfterFrame() {
    // Asked before the script is looked at, so the result line is printed even when the script
    // fails in the same frame.
    const bool battleOver = MissionDone();
    if (!script_) return battleOver ? std::optional<int>(kExitDone) : std::nullopt;
    // Taken before the script advances: a finished script is called again while its battle goes
    // on, and its report must appear only once.
    const bool wasFinished = script_->finished();
    script_->AfterFrame();
    if (script_->failed()) {
        std::cerr << script_->report() << std::endl;
        return kExitScriptFailed;
    }
    if (!script_->finished()) return std::nullopt;
    // Standard output of an autoplayed run carries the battle's result line alone.
    if (!wasFinished) (mission_ && mission_->autoplay() ? std::cerr : std::cout) << script_->report() << std::endl;
    if (mission_ && mission_->autoplay() && !battleOver) return std::nullopt;
    return kExitDone;
}

// For a run that ends before its script does, which counts as a failure. The caller must have
// checked that script_ is set.
int Application::ScriptCutShort(const std::string& why) {
    script_->Interrupt(why);
    std::cerr << script_->report() << std::endl;
    return kExitScriptFailed;
}

int Application::Run() {
    // Returned without Finish, which reads saves_; that is null when the data folder could not be
    // opened.
    if (!Boot()) return bootFailure_;
    // Tested after Boot because a window that failed to open has switched the run to headless, and
    // these options cannot work there either. A missing screenshot is only a warning, while a time
    // demo has nothing to measure.
    if (options_.headless && !options_.screenshot.empty())
        engine::Log::Warning(
            "--screenshot needs a window; run without --headless (under Xvfb where there is no display)");
    if (options_.headless && options_.timedemo) {
        engine::Log::Error("--timedemo needs a window; run without --headless (under Xvfb where there is no display)");
        return 1;
    }
    if (options_.timedemo) return Finish(RunTimeDemo());
    return Finish(options_.headless ? RunHeadless() : RunWindowed());
}

// Changes only a good ending: a run that failed for another reason keeps its own code.
int Application::Finish(int code) {
    if (code != kExitDone || saves_->AllSaved()) return code;
    engine::Log::Error("the run ends with progress that could not be saved");
    return kExitNotSaved;
}

// Called after each step. Nothing means that no scene failed or that the menu has been loaded
// instead; a code means that the run has to end.
std::optional<int> Application::AfterSceneFailure() {
    const auto failure = world_->TakeSceneLoadFailure();
    if (!failure) return std::nullopt;
    engine::Log::Errorf("the scene \"{}\" could not be loaded: {}", failure->scene, failure->reason);
    // The first scene of the build list is the one to fall back on. If that is the scene that
    // failed, loading it again would not help, so the run ends.
    const std::string& menu = content_->BuildList().front();
    // Nobody is there to choose again: a run that plays itself ends here.
    if (options_.headless || options_.autoplay || options_.timedemo || failure->scene == menu) return kExitFailed;
    // The mission was made for the battle that could not be loaded, so it is dropped before the
    // menu takes over.
    mission_.reset();
    if (!world_->LoadSceneNow(menu)) return kExitFailed;
    if (MessageWindow* toast = MessageWindow::Instance.Get()) toast->ShowMessage(kSceneFailedMessage);
    return std::nullopt;
}

// Steps the world at a fixed rate, as fast as it can unless real time is asked for, until a code,
// a quit request or the frame limit ends it. A given frame count wins over the limits that follow
// from a script or a battle.
int Application::RunHeadless() {
    const bool autoplay = mission_ && mission_->autoplay();
    // At 60 steps a second, a limit of 120 seconds comes to about 7200 frames.
    const long battleFrames =
        static_cast<long>(options_.maxSeconds.value_or(MissionRun::kDefaultMaxSeconds) / kHeadlessFrame);
    // A script sets its own length; an autoplayed battle has its time limit.
    long frames = options_.frames.value_or(script_    ? std::numeric_limits<long>::max()
                                           : autoplay ? battleFrames
                                                      : kDefaultHeadlessFrames);
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    long frame = 0;
    for (; frame < frames && !world_->quitRequested(); ++frame) {
        BeforeFrame();
        world_->Step(kHeadlessFrame);
        if (auto code = AfterSceneFailure()) return *code;
        // Has to be read before AfterFrame, which may finish the script, so that the new limit is
        // set just once. If the script ends in frame 499 and battleFrames is 7200, the loop may
        // run up to frame 7700.
        const bool scriptWasRunning = script_ && !script_->finished();
        if (const auto code = AfterFrame()) return *code;
        // Once its script is done, the battle it started has the time limit of an autoplayed one.
        if (scriptWasRunning && script_->finished() && !options_.frames) frames = frame + 1 + battleFrames;
        // Each wake-up time is counted from the start and not from the last frame, so small delays
        // do not add up: after frame index 59 it waits until one second has passed.
        if (options_.realtime)
            std::this_thread::sleep_until(start + std::chrono::duration_cast<clock::duration>(
                                                      std::chrono::duration<double>((frame + 1) * kHeadlessFrame)));
    }
    engine::Log::Infof("headless run finished after {} frames in scene \"{}\"", frame, world_->activeScene().name);
    if (script_ && !script_->finished())
        return ScriptCutShort(world_->quitRequested()
                                  ? "the game quit before this step was done"
                                  : fmt::format("the run ended after {} frames, before this step was done", frame));
    // A battle that was decided has already returned through AfterFrame, so an autoplayed run that
    // gets here has no result.
    if (autoplay) {
        engine::Log::Errorf("the autoplayed battle did not end within {} frames", frame);
        return 1;
    }
    return 0;
}

// Boot may call this only after RunSaves::Open has succeeded, since the clean-up below deletes
// files in the data folder. Without a build id to hand to the cache none is installed, and the
// start is only slower.
void Application::UseTextureCache() {
    const auto build = engine::io::ProgramBuildId();
    if (!build) {
        engine::Log::Warning("the program has no build id; its textures are painted at every start");
        return;
    }
    const auto folder = engine::io::DataFolder::Get() / "textures";
    // This run holds the data folder: files a killed run was writing are nobody's.
    engine::io::RemoveLeftoverTemporaries(folder);
    engine::Texture::UseCache(std::make_shared<engine::TextureCache>(folder, *build));
}

engine::WindowOptions Application::WindowOptionsOfRun() const {
    engine::WindowOptions windowOptions;
    // With vsync a finished frame waits for the display: one that takes 4 ms would measure as
    // about 17 ms at 60 Hz.
    windowOptions.vsync = !options_.timedemo;
    windowOptions.width = options_.windowSize.at(0);
    windowOptions.height = options_.windowSize.at(1);
    return windowOptions;
}

// Waits for the window and connects what needs one: input events, the store bridge and the
// renderer. Without a window it switches the options to headless, which makes Run choose the
// headless loop, and leaves render_ null. windowOpening_ must be set.
void Application::FinishOpeningWindow() {
    std::string error;
    window_ = windowOpening_->Take(&error);
    windowOpening_.reset();
    if (!window_) {
        engine::Log::Warningf("no window could be opened ({}); running headless", error);
        options_.headless = true;
        return;
    }
    window_->AddEventListener([](const SDL_Event& event) { engine::Input::HandleSdlEvent(event); });
    lifecycle_ = std::make_unique<WindowLifecycle>(*world_);
    window_->AddEventListener([this](const SDL_Event& event) { lifecycle_->Handle(event); });
    platform::DesktopStoreBridge::Options store;
    // SDL wants a null-terminated string, which a string_view does not promise, hence the copy; it
    // returns 0 on success.
    store.setClipboard = [](std::string_view text) { return SDL_SetClipboardText(std::string(text).c_str()) == 0; };
    platform::StoreBridge::Install(std::make_unique<platform::DesktopStoreBridge>(std::move(store)));
    // Drawn last, after the UI has queued its 2D layer for the frame.
    render_ = &world_->AddSystem(std::make_unique<engine::RenderSystem>(*world_, *window_));
    // Needs render_, which was set just above, because the default level depends on whether the
    // renderer is a software one.
    ApplyQuality();
    if (!options_.screenshot.empty())
        render_->RequestScreenshot(options_.screenshot, static_cast<std::uint64_t>(options_.screenshotFrame));
}

// Takes the first that names a known level: the option, the saved setting, then the default for
// this renderer. A misspelt option therefore falls through to the saved setting.
void Application::ApplyQuality() {
    auto level = engine::QualitySettings::Named(options_.quality);
    if (!level) level = engine::QualitySettings::Named(engine::io::PlayerPrefs::GetString(Set::CONST_QUALITY));
    engine::QualitySettings::SetLevel(level.value_or(engine::QualitySettings::DefaultFor(render_->software())));
    engine::Log::Infof("Graphics quality: {}", engine::QualitySettings::NameOf(engine::QualitySettings::level()));
}

// Counts living soldiers and tanks that are not dead; cars are counted as they are found, with no
// such test.
void Application::SampleCrowd(TimeDemo& demo) const {
    const auto soldiers = world_->FindObjectsOfType<SoldierHealth>();
    const auto tanks = world_->FindObjectsOfType<TankComponent>();
    demo.AddCrowd(
        static_cast<int>(
            std::count_if(soldiers.begin(), soldiers.end(), [](const SoldierHealth* s) { return s->alive(); })),
        static_cast<int>(std::count_if(tanks.begin(), tanks.end(), [](const TankComponent* t) { return !t->dead(); })),
        static_cast<int>(world_->FindObjectsOfType<AiCar>().size()));
}

// Draws a fixed number of frames, or fewer if the battle ends, and prints the figures. Run has
// already turned away headless runs, so window_ and render_ are set.
int Application::RunTimeDemo() {
    using clock = std::chrono::steady_clock;
    TimeDemo demo;
    const long frames = options_.frames.value_or(Options::kTimedemoFrames);
    if (options_.passProfile) render_->passClock().Enable();
    // Fixed steps: every machine draws the same battle, frame for frame.
    while (static_cast<long>(demo.frames()) < frames && !window_->quitRequested() && !world_->quitRequested()) {
        // The timed part covers events, the mission and the whole step, drawing included, because
        // the renderer is one of the world's systems.
        const auto start = clock::now();
        window_->PumpEvents();
        BeforeFrame();
        world_->Step(kHeadlessFrame);
        if (auto code = AfterSceneFailure()) return *code;
        demo.AddFrame(std::chrono::duration<double>(clock::now() - start).count());
        // Counted outside the timed frame, once a second of game time, so the count costs the figure nothing.
        if (demo.frames() % kCrowdSampleFrames == 0) SampleCrowd(demo);
        // The result is only tested here and not printed: frames after the battle would dilute its
        // figures.
        if (mission_ && mission_->ResultLine(saves_->AllSaved())) break;
    }
    std::cout << demo.ResultLine() << '\n' << demo.CrowdLine() << '\n' << TimeDemo::PeakMemoryLine() << '\n';
    if (options_.passProfile) std::cout << render_->passClock().Line() << '\n';
    std::cout.flush();
    return 0;
}

// Steps the world by the real time between frames until a quit request, the frame limit, a
// finished script, a result that has lingered or a finished screenshot ends it.
int Application::RunWindowed() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    long frame = 0;
    std::optional<clock::time_point> resultShown;
    while (!window_->quitRequested() && !world_->quitRequested()) {
        if (options_.frames && frame >= *options_.frames) break;
        window_->PumpEvents();
        const auto now = clock::now();
        BeforeFrame();
        world_->Step(std::chrono::duration<float>(now - last).count());
        if (auto code = AfterSceneFailure()) return *code;
        // Keeps this frame's starting time and not a new reading, so the time spent in the step
        // counts towards the next one: frames that begin at 0, 16 and 50 ms give steps of 16 and
        // 34 ms.
        last = now;
        // What start-up time is measured to (bench/startup_bench).
        if (++frame == 1) engine::Log::Info("The first frame is drawn");
        const auto code = AfterFrame();
        // A scripted run ends as soon as there is a code. Without a script a code means that an
        // autoplayed battle is over, and the loop goes on for a while.
        if (code && script_) return *code;
        // The result box stays on screen a moment before an autoplayed run closes.
        if (code && !resultShown) resultShown = now;
        // AfterFrame goes on returning a code, but resultShown keeps the first time: a result at
        // 100 s closes the run at the first frame after 103 s.
        if (resultShown && now - *resultShown > kResultLinger) break;
        // A run made for a screenshot ends once it is taken, unless a script still decides the
        // length.
        if (!options_.screenshot.empty() && render_->screenshotDone() && !script_) break;
    }
    // The loop can also end by a quit or the frame limit while steps are left, which is a failure;
    // the limit is tested first to choose the reason given.
    if (script_ && !script_->finished())
        return ScriptCutShort(options_.frames && frame >= *options_.frames
                                  ? fmt::format("the run ended after {} frames, before this step was done", frame)
                                  : "the game quit before this step was done");
    return 0;
}

}  // namespace tf::app
