#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// The names content may give object layers and tags. The engine knows layer 0 "Default" and
// the tags "Untagged" and "MainCamera"; a game declares its own in one place and defines them
// here before its content loads, so that a misspelt layer or tag is an error at load.
class ObjectNames {
public:
    static ObjectNames& Global();

    void DefineLayer(int layer, std::string name);
    void DefineTag(std::string name);

    std::optional<int> LayerNamed(std::string_view name) const;
    bool IsTag(std::string_view name) const;
    // "Default, Player, ..." for error messages.
    std::string LayerList() const;
    std::string TagList() const;

private:
    ObjectNames();

    std::map<int, std::string> layers_;
    std::set<std::string, std::less<>> tags_;
};

}  // namespace engine
