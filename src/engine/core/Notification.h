#pragma once

#include <functional>
#include <vector>

namespace engine {

// A multicast list of handlers without results, called in the order they were added.
template <typename... Args>
class Notification {
public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

    // Handlers added or cleared while raising take effect from the next raise on.
    void Raise(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& h : snapshot) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
