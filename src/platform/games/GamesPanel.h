#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace platform {

// The games service's screen: a canvas over the other canvases with a titled list of names and
// values and a close button. One at a time; showing another replaces it.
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

private:
    // Builds the canvas elements that show the title and the rows.
    void Build();
};

}  // namespace platform
