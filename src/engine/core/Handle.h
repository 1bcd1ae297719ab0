#pragma once

#include "engine/core/RecycledHeap.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Shared by an object or component and every handle to it; cleared when the target is destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of everything a handle can point at. Objects and components come and go all game long
// (spawned copies): their storage is recycled.
class Trackable : public RecycledStorage {
public:
    Trackable() : life_(std::allocate_shared<LifeToken>(RecycledHeapAllocator<LifeToken>{})) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { life_->alive = false; }

    const std::shared_ptr<LifeToken>& Life() const { return life_; }
    bool Alive() const { return life_->alive; }

    // Handles read empty from now on; the memory is freed by the owner later.
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
};

// A reference to an object or component that reads as empty once its target is destroyed.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {  // NOLINT(google-explicit-constructor): handles stand in for pointers
        if (target) {
            ptr_ = target;
            token_ = static_cast<const Trackable*>(target)->Life();
        }
    }
    Handle(T& target) : Handle(&target) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }
    // The address this handle was made from, alive or not (for identity checks only).
    const T* Raw() const { return ptr_; }

    template <typename U>
    bool operator==(const Handle<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
