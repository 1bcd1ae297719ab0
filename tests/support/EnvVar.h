#pragma once

// Header-only, so the engine-layer tests, which do not link tests/support's library, can use it too.

#include <cstdlib>

#include <optional>
#include <string>

namespace tf_test {

// Sets or clears an environment variable for one test and puts it back afterwards.
class EnvVar {
public:
    explicit EnvVar(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) saved_ = v;
    }
    ~EnvVar() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;
    void Set(const char* value) { setenv(name_, value, 1); }
    void Clear() { unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

}  // namespace tf_test
