#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace tf {

// One reply of the promotion server.
struct RMD {
    int rc = -1;
    std::string msg;
    nlohmann::json data;
};

}  // namespace tf
