#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tf::ads {

// Removes a handler from an SDK notification when it goes; safe if the notification went first.
class SdkSubscription {
public:
    SdkSubscription() = default;
    explicit SdkSubscription(std::function<void()> remove) : remove_(std::move(remove)) {}
    SdkSubscription(SdkSubscription&& other) noexcept : remove_(std::exchange(other.remove_, {})) {}
    SdkSubscription& operator=(SdkSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::exchange(other.remove_, {});
        }
        return *this;
    }
    SdkSubscription(const SdkSubscription&) = delete;
    SdkSubscription& operator=(const SdkSubscription&) = delete;
    ~SdkSubscription() { Reset(); }

    void Reset() {
        if (auto remove = std::exchange(remove_, {})) remove();
    }
    // Keeps the handler for as long as the notification lives.
    void Release() { remove_ = nullptr; }

private:
    std::function<void()> remove_;
};

// A notification of an SDK: any number of handlers, called in the order they were added.
// Handlers may add or remove handlers while it is raised; a removed one is not called.
template <typename... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    SdkEvent() : slots_(std::make_shared<Slots>()) {}
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    [[nodiscard]] SdkSubscription Add(Handler handler) {
        const int id = slots_->nextId++;
        slots_->handlers.emplace_back(id, std::make_shared<Handler>(std::move(handler)));
        return SdkSubscription([weak = std::weak_ptr<Slots>(slots_), id] {
            if (auto slots = weak.lock()) std::erase_if(slots->handlers, [id](const auto& h) { return h.first == id; });
        });
    }

    void Invoke(Args... args) const {
        const auto snapshot = slots_->handlers;
        for (const auto& [id, handler] : snapshot)
            if (Registered(id)) (*handler)(args...);
    }

private:
    struct Slots {
        int nextId = 1;
        std::vector<std::pair<int, std::shared_ptr<Handler>>> handlers;
    };

    bool Registered(int id) const {
        for (const auto& h : slots_->handlers)
            if (h.first == id) return true;
        return false;
    }

    std::shared_ptr<Slots> slots_;
};

// A question an SDK asks its host before it acts; one answerer at a time, and the SDK's own
// answer while nobody answers.
template <typename... Args>
class SdkQuestion {
public:
    using Answerer = std::function<bool(Args...)>;

    SdkQuestion() : slot_(std::make_shared<Slot>()) {}
    SdkQuestion(const SdkQuestion&) = delete;
    SdkQuestion& operator=(const SdkQuestion&) = delete;

    [[nodiscard]] SdkSubscription Set(Answerer answerer) {
        const int id = ++slot_->generation;
        slot_->answerer = std::move(answerer);
        return SdkSubscription([weak = std::weak_ptr<Slot>(slot_), id] {
            if (auto slot = weak.lock(); slot && slot->generation == id) slot->answerer = nullptr;
        });
    }

    bool Ask(bool unanswered, Args... args) const {
        const auto answerer = slot_->answerer;
        return answerer ? answerer(args...) : unanswered;
    }

    bool Answered() const { return static_cast<bool>(slot_->answerer); }

private:
    struct Slot {
        int generation = 0;
        Answerer answerer;
    };
    std::shared_ptr<Slot> slot_;
};

}  // namespace tf::ads
