#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace platform {

// The games service's screen: a titled list of names and values over everything, with a close
// button. One at a time; showing another replaces it.
class GamesPanel final : public engine::Behaviour {
public:
    struct Row {
        std::string name;
        std::string value;
        bool operator==(const Row&) const = default;
    };

    std::string title;
    std::vector<Row> rows;

    // Opens the panel in the current world (and logs what it lists).
    static GamesPanel* Show(std::string title, std::vector<Row> rows);
    // The open panel, or none.
    static GamesPanel* Open();
    void Close();

    void OnGUI() override;
};

}  // namespace platform
