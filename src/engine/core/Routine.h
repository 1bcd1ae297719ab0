#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct LifeToken;

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Until, Routine };

struct RoutineRecord;

// A timed routine: a C++20 coroutine driven by the engine between frames.
// Write routines as member functions taking their arguments by value, and re-check handles
// after every wait: the world may have changed meanwhile.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeTime = 0;
        std::function<bool()> condition;
        std::weak_ptr<RoutineRecord> awaited;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from recycled storage, so routines started every frame do not allocate
        // once warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

struct RoutineRecord {
    Routine::Handle coroutine;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    std::uint64_t suspendFrame = 0;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

// Names a started routine; empty once it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRecord> r) : record_(std::move(r)) {}
    bool Running() const;
    explicit operator bool() const { return Running(); }
    std::shared_ptr<RoutineRecord> Lock() const { return record_.lock(); }

private:
    std::weak_ptr<RoutineRecord> record_;
};

// Game time of the current world, in seconds; what WaitSeconds counts against.
double RoutineClockNow();

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after the updates.
struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
};

// Resumes at the end of the current frame, after everything else ran.
struct EndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
};

// Resumes once this many seconds of game time have passed (the time scale applies).
struct WaitSeconds : WaitBase {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().wakeTime = RoutineClockNow() + seconds;
    }
};

// g++ 12 destroys temporaries of a co_await expression twice, so every awaitable here is
// trivially destructible, and so must be the conditions handed to WaitUntil and WaitWhile:
// capture pointers or plain values, and take handles or shared objects into named locals
// first (auto* request = shared.get(); co_await WaitUntil([request] { ... });).
template <typename F>
concept RoutineCondition =
    std::is_invocable_r_v<bool, F&> && std::is_trivially_destructible_v<F> && std::is_copy_constructible_v<F>;

// Resumes in the first frame whose check finds the condition true.
template <RoutineCondition F>
struct WaitUntil : WaitBase {
    explicit WaitUntil(F c) : condition(c) {}
    F condition;
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::Until;
        h.promise().condition = condition;
    }
};

// Resumes in the first frame whose check finds the condition false.
template <RoutineCondition F>
struct WaitWhile : WaitBase {
    explicit WaitWhile(F c) : condition(c) {}
    F condition;
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::Until;
        h.promise().condition = [c = condition]() mutable { return !c(); };
    }
};

// Resumes once the given routine has ended. The handle must outlive the wait (a named local).
struct WaitFor : WaitBase {
    explicit WaitFor(const RoutineHandle& r) : routine(&r) {}
    explicit WaitFor(RoutineHandle&&) = delete;
    const RoutineHandle* routine;
    bool await_ready() const noexcept { return !routine->Running(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Routine;
        h.promise().awaited = routine->Lock();
    }
};

// Runs the routines of one world.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine, std::uint64_t frame);
    void Stop(const RoutineHandle& routine);
    void StopAll(const Component* owner);
    // The phase after the frame's updates: next-frame, seconds and condition waits.
    void RunFramePhase(std::uint64_t frame, double now);
    // The end-of-frame phase.
    void RunEndOfFramePhase(std::uint64_t frame);
    std::size_t ActiveCount() const;
    void Clear();

private:
    void Resume(RoutineRecord& r, std::uint64_t frame);
    void Sweep();
    bool Eligible(const RoutineRecord& r, std::uint64_t frame, double now) const;

    std::vector<std::shared_ptr<RoutineRecord>> records_;
};

}  // namespace engine
