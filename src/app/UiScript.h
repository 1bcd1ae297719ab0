#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tf::app {

// A UI element named the way a script names it: `Component.field`, `Component.field[i]`, or
// a path of object names from a scene root (`Canvas/MenuPanel/btnPlay`).
struct ScriptTarget {
    std::string written;  // as the script wrote it
    std::string component, field;
    std::optional<std::size_t> index;
    std::string path;  // set for a scene path, empty for a component field

    bool isField() const { return path.empty(); }
};

// One line of a script. The step table:
//   tap TARGET                        a finger down and up at the centre of the element
//   drag TARGET DX DY                 a finger down there, moved DX, DY canvas units (854x480
//                                     reference, y down) over a few frames, and up
//   wait SECONDS                      game seconds pass
//   wait-for TARGET [SECONDS]         until TARGET is active in the hierarchy (default 10 s)
//   expect-text TARGET TEXT           the label's text is TEXT (the rest of the line)
//   expect-text-not TARGET TEXT       the label's text is not TEXT
//   expect-active / expect-inactive TARGET
//   expect-interactable / expect-not-interactable TARGET
//   expect-pref KEY VALUE             the stored value of KEY, as text, is VALUE
//   clock SECONDS                     moves the wall clock (negative: back)
//   screenshot FILE                   writes the current frame (windowed runs)
struct ScriptStep {
    enum class Kind {
        Tap,
        Drag,
        Wait,
        WaitFor,
        ExpectText,
        ExpectTextNot,
        ExpectActive,
        ExpectInactive,
        ExpectInteractable,
        ExpectNotInteractable,
        ExpectPref,
        Clock,
        Screenshot,
    };

    int line = 0;
    Kind kind = Kind::Wait;
    ScriptTarget target;
    std::string text;  // TEXT, KEY (with VALUE in value) or FILE
    std::string value;
    double seconds = 0;
    double dx = 0, dy = 0;  // drag: the finger's travel in canvas units
};

struct ScriptError {
    int line = 0;
    std::string why;
};

// Says why a component field cannot be a target (unknown component type, no such field), or
// nothing when it can.
using FieldCheck = std::function<std::optional<std::string>(const ScriptTarget&)>;

// The steps of a script, or the first line that is not one. `#` at the start of a line or
// after a blank starts a comment, except inside the TEXT or VALUE that ends a line.
std::variant<std::vector<ScriptStep>, ScriptError> ParseScript(std::string_view source, const FieldCheck& check);

// Reads a TARGET; none with the reason in `why`.
std::optional<ScriptTarget> ParseTarget(std::string_view written, std::string* why);

}  // namespace tf::app
