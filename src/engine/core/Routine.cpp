/*
 * Runs coroutines as timed routines. Start puts a coroutine in a shared record and runs it at once
 * up to its first wait; the two frame phases later resume those whose wait is over. An awaitable
 * writes its wait kind and data into the promise, and the phases read them back from there. The
 * scheduler does not destroy a coroutine that is still running: it only flags the record as
 * stopped, and the frame goes once control is back. Ended records leave the list in Sweep, after a
 * phase's loop.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RecycledBlocks.h"

#include <algorithm>
#include <exception>

namespace engine {

// Rethrows the exception in flight to get at its text, logs it and returns, so the coroutine goes
// on to its final suspend and counts as done instead of throwing out of resume().
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Errorf("routine failed: {}", e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
}

namespace {

// Set as the thread's storage ends; a plain flag stays readable until the thread is gone.
thread_local bool storageEnded = false;

struct ThreadStorage {
    RecycledBlocks blocks;
    // The body runs before blocks is destroyed, so the flag is already set while the kept blocks
    // are freed.
    ~ThreadStorage() { storageEnded = true; }
};

// Routine frames and the scheduler's records, recycled per thread, or none once the thread's
// storage has ended. It ends before objects of the thread made earlier and before the
// program's statics, so a world kept in one still frees routines after that.
RecycledBlocks* Storage() {
    if (storageEnded) return nullptr;
    static thread_local ThreadStorage storage;
    return &storage.blocks;
}

// Frames and records go to the heap once the storage has ended.
struct FrameStorage {
    static void* Take(std::size_t size) {
        RecycledBlocks* blocks = Storage();
        return blocks ? blocks->Take(size) : ::operator new(size);
    }
    static void Give(void* p, std::size_t size) noexcept {
        if (RecycledBlocks* blocks = Storage())
            blocks->Give(p, size);
        else
            ::operator delete(p);
    }
};

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return FrameStorage::Take(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    FrameStorage::Give(frame, size);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // A Routine owns its coroutine, so the one held so far goes first; without the self check,
        // a move onto itself would destroy the one it should keep.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// A stopped routine reads as not running even while its code is still on the stack, and so does a
// handle whose record is gone.
bool RoutineHandle::Running() const {
    auto r = record_.lock();
    return r && !r->done && !r->stopped;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& r : records_) {
        r->stopped = true;
        if (!r->running && r->coroutine) {
            r->coroutine.destroy();
            r->coroutine = {};
        }
    }
    records_.clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::uint64_t frame) {
    auto record = std::allocate_shared<RoutineRecord>(RecycledBlockAllocator<RoutineRecord, FrameStorage>());
    record->coroutine = routine.Release();
    if (!record->coroutine) return {};
    record->owner = &owner;
    record->ownerLife = owner.Life();
    // Listed before its first run, so a routine that calls StopAll for its own owner before its
    // first wait is found too.
    records_.push_back(record);
    Resume(*record, frame);
    return RoutineHandle(record);
}

void RoutineScheduler::Resume(RoutineRecord& r, std::uint64_t frame) {
    r.running = true;
    // Clears the last wait, so that a suspension which sets no kind stays at None, and neither
    // phase resumes that.
    r.coroutine.promise().wait = WaitKind::None;
    r.coroutine.resume();
    r.running = false;
    r.suspendFrame = frame;
    if (r.coroutine.done()) r.done = true;
    // Also catches a routine that was stopped during its own run: only now, suspended again, can
    // its frame be destroyed.
    if (r.done || r.stopped) {
        r.coroutine.destroy();
        r.coroutine = {};
        r.done = true;
    }
}

void RoutineScheduler::Stop(const RoutineHandle& routine) {
    auto r = routine.Lock();
    if (!r || r->done) return;
    r->stopped = true;
    if (!r->running && r->coroutine) {
        r->coroutine.destroy();
        r->coroutine = {};
        r->done = true;
    }
}

// Leaves the records in the list, since a phase may be walking it by index; the next Sweep removes
// them.
void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& r : records_) {
        if (r->owner != owner || r->done) continue;
        r->stopped = true;
        if (!r->running && r->coroutine) {
            r->coroutine.destroy();
            r->coroutine = {};
            r->done = true;
        }
    }
}

bool RoutineScheduler::Eligible(const RoutineRecord& r, std::uint64_t frame, double now) const {
    if (r.done || r.stopped || r.running || !r.coroutine) return false;
    if (!r.ownerLife->alive) return false;
    // A routine that suspended in frame 10 is first looked at in frame 11, so even a wait of zero
    // seconds lasts until then.
    if (r.suspendFrame >= frame) return false;
    const auto& p = r.coroutine.promise();
    switch (p.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return now >= p.wakeTime;
        case WaitKind::Until: return !p.condition || p.condition();
        case WaitKind::Routine: {
            // A record already dropped counts as ended. A waiter listed after the routine it
            // awaits can resume in the same phase that ends it; one listed before it resumes a
            // frame later.
            auto awaited = p.awaited.lock();
            return !awaited || awaited->done || awaited->stopped;
        }
        case WaitKind::EndOfFrame:
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::RunFramePhase(std::uint64_t frame, double now) {
    // Routines started during this phase are appended and wait for a later frame.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: the resumed code may start routines, and the list may then move
        // its elements.
        auto r = records_[i];
        if (Eligible(*r, frame, now)) Resume(*r, frame);
    }
    Sweep();
}

void RoutineScheduler::RunEndOfFramePhase(std::uint64_t frame) {
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto r = records_[i];
        if (r->done || r->stopped || r->running || !r->coroutine) continue;
        // Unlike in Eligible, an equal frame passes: a routine that began this wait in frame 10
        // resumes at the end of frame 10.
        if (!r->ownerLife->alive || r->suspendFrame > frame) continue;
        if (r->coroutine.promise().wait != WaitKind::EndOfFrame) continue;
        // A routine that waits again for the end of the frame resumes next frame.
        Resume(*r, frame + 1);
        // Other waits get the real frame back: after frame 10, a suspendFrame of 11 would make a
        // next-frame wait miss frame 11.
        if (!r->done && r->coroutine.promise().wait != WaitKind::EndOfFrame) r->suspendFrame = frame;
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    for (auto& r : records_) {
        // A dead owner ends its routines here; the next test then destroys their frames.
        if (!r->done && !r->running && r->coroutine && !r->ownerLife->alive) r->stopped = true;
        if (r->stopped && !r->running && r->coroutine) {
            r->coroutine.destroy();
            r->coroutine = {};
            r->done = true;
        }
    }
    std::erase_if(records_, [](const std::shared_ptr<RoutineRecord>& r) { return r->done && !r->running; });
}

std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->done && !r->stopped; }));
}

}  // namespace engine
