/*
 * Turns the text of a UI script into a list of steps, or into the first line that fails with its
 * reason. ParseScript cuts the source into lines and hands each one that is neither blank nor a
 * comment to ParseStep, which finds the step's name in kSteps and lets that row's Shape decide how
 * the rest is split and checked. Targets go on through ParseTarget, and a component field also
 * through the caller's FieldCheck. No step is carried out here and no state outlives a call. The
 * helpers pass views into the source, while what a step keeps is copied into its own strings.
 */
#include "app/UiScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace tf::app {
namespace {

using Kind = ScriptStep::Kind;

// What follows the step's name on its line.
enum class Shape {
    Target,             // TARGET
    TargetThenText,     // TARGET TEXT...
    TargetThenSeconds,  // TARGET [SECONDS]
    TargetThenOffset,   // TARGET DX DY
    KeyThenText,        // KEY VALUE...
    Seconds,            // SECONDS
    WholeSeconds,       // SECONDS, a whole number, signed
    File,               // FILE
};

struct StepName {
    std::string_view name;
    Kind kind;
    Shape shape;
};

// A new step needs a row here and a larger array size; a new Shape also needs a case in
// ParseStep's switch. Names are compared whole, so "wait" and "wait-for" do not clash in either
// order.
constexpr std::array<StepName, 13> kSteps{{
    {"tap", Kind::Tap, Shape::Target},
    {"drag", Kind::Drag, Shape::TargetThenOffset},
    {"wait", Kind::Wait, Shape::Seconds},
    {"wait-for", Kind::WaitFor, Shape::TargetThenSeconds},
    {"expect-text", Kind::ExpectText, Shape::TargetThenText},
    {"expect-text-not", Kind::ExpectTextNot, Shape::TargetThenText},
    {"expect-active", Kind::ExpectActive, Shape::Target},
    {"expect-inactive", Kind::ExpectInactive, Shape::Target},
    {"expect-interactable", Kind::ExpectInteractable, Shape::Target},
    {"expect-not-interactable", Kind::ExpectNotInteractable, Shape::Target},
    {"expect-pref", Kind::ExpectPref, Shape::KeyThenText},
    {"clock", Kind::Clock, Shape::WholeSeconds},
    {"screenshot", Kind::Screenshot, Shape::File},
}};

constexpr double kDefaultWaitFor = 10;

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
    return s;
}

// The first word of `s`, and the rest after it (with its leading blank still there).
std::pair<std::string_view, std::string_view> Word(std::string_view s) {
    s = TrimLeft(s);
    std::size_t end = 0;
    while (end < s.size() && !Blank(s[end])) ++end;
    return {s.substr(0, end), s.substr(end)};
}

// The text that ends a line: after one blank, taken as it stands.
std::string_view RestText(std::string_view rest) { return rest.empty() ? rest : rest.substr(1); }

// Cuts a comment: a `#` at the start or after a blank.
std::string_view WithoutComment(std::string_view s) {
    // A # inside a word stays: "a#b # c" is cut to "a#b ", and the caller trims the blank that is
    // left.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == '#' && (i == 0 || Blank(s[i - 1]))) return s.substr(0, i);
    return s;
}

// All of `s` must be one finite number: from_chars has to stop exactly at the end, so "2s" is
// refused, and "inf" parses but fails isfinite. A leading + is dropped first because from_chars
// does not accept one.
std::optional<double> Number(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// As Number, for integers: "1.5" stops at the point and is refused, and a value too large for long
// long comes back as an error in `ec` instead of wrapping.
std::optional<long long> WholeNumber(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

bool NameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

// The empty string is refused, which is what makes ParseTarget turn down ".field" and
// "Component.".
bool Identifier(std::string_view s) {
    if (s.empty() || (s.front() >= '0' && s.front() <= '9')) return false;
    for (char c : s)
        if (!NameChar(c)) return false;
    return true;
}

// One line that holds a step; the error's reason when it is not one.
std::variant<ScriptStep, std::string> ParseStep(std::string_view line, const FieldCheck& check) {
    auto [name, rest] = Word(line);
    const StepName* step = nullptr;
    for (const auto& s : kSteps)
        if (s.name == name) step = &s;
    if (!step) return fmt::format("unknown step \"{}\"", name);

    ScriptStep out;
    out.kind = step->kind;
    // A step that ends in text keeps its # and its trailing blanks, since both may belong to the
    // text. Just one blank after the target is dropped: "expect-text A.b  Hi # 1", with two blanks
    // before Hi, gives " Hi # 1". With nothing after the target the text is empty, which is
    // accepted.
    const bool endsWithText = step->shape == Shape::TargetThenText || step->shape == Shape::KeyThenText;
    if (!endsWithText) rest = TrimRight(WithoutComment(rest));

    std::vector<std::string_view> args;
    if (endsWithText) {
        auto [first, text] = Word(rest);
        if (first.empty())
            return fmt::format("{} needs {}", name, step->shape == Shape::KeyThenText ? "a key" : "a target");
        args.push_back(first);
        out.text = std::string(RestText(text));
    } else {
        // Word(r) has returned before the tie assigns, so `r` is read and then replaced safely
        // within one step. An empty word means that only blanks are left.
        for (auto [w, r] = Word(rest); !w.empty(); std::tie(w, r) = Word(r)) args.push_back(w);
    }

    // Gives the reason on failure and nothing on success, the reverse of ParseTarget, so the cases
    // below can return it at once. An empty `check` is skipped because calling an empty
    // std::function throws. `out.target` is set only after both checks pass.
    const auto target = [&](std::string_view written) -> std::optional<std::string> {
        std::string why;
        auto t = ParseTarget(written, &why);
        if (!t) return why;
        if (t->isField() && check)
            if (auto bad = check(*t)) return bad;
        out.target = std::move(*t);
        return std::nullopt;
    };
    // args[most] is the first surplus word and exists only under this condition: "tap A.b c"
    // answers that tap takes 1 argument, not "c".
    const auto tooMany = [&](std::size_t most) -> std::optional<std::string> {
        if (args.size() > most)
            return fmt::format("{} takes {} argument{}, not \"{}\"", name, most, most == 1 ? "" : "s", args[most]);
        return std::nullopt;
    };

    switch (step->shape) {
        case Shape::Target:
        case Shape::TargetThenText:
            if (args.empty()) return fmt::format("{} needs a target", name);
            if (auto bad = tooMany(1)) return *bad;
            if (auto bad = target(args[0])) return *bad;
            break;
        case Shape::TargetThenSeconds:
            if (args.empty()) return fmt::format("{} needs a target", name);
            if (auto bad = tooMany(2)) return *bad;
            if (auto bad = target(args[0])) return *bad;
            // Stands unless a second word replaces it. Zero is refused for this step, whereas
            // Shape::Seconds accepts it.
            out.seconds = kDefaultWaitFor;
            if (args.size() == 2) {
                const auto s = Number(args[1]);
                if (!s || *s <= 0) return fmt::format("\"{}\" is not a number of seconds above 0", args[1]);
                out.seconds = *s;
            }
            break;
        case Shape::TargetThenOffset: {
            if (args.empty()) return fmt::format("{} needs a target", name);
            if (auto bad = tooMany(3)) return *bad;
            if (auto bad = target(args[0])) return *bad;
            // Comes after the target check, so a bad target is reported before a missing offset,
            // and before args[1] and args[2] are read, which need three words.
            if (args.size() < 3) return fmt::format("{} needs how far to move, as DX DY", name);
            const auto dx = Number(args[1]);
            const auto dy = Number(args[2]);
            if (!dx || !dy) return fmt::format("\"{} {}\" is not a distance DX DY", args[1], args[2]);
            out.dx = *dx;
            out.dy = *dy;
            break;
        }
        case Shape::KeyThenText:
            // The shared branch above has put the value into `text`, so it must move out before
            // the key is written there: "expect-pref coins 50" ends with text "coins" and value
            // "50". args[0] exists, as a missing key has already returned.
            out.value = std::move(out.text);
            out.text = std::string(args[0]);
            break;
        case Shape::Seconds: {
            if (args.empty()) return fmt::format("{} needs a number of seconds", name);
            if (auto bad = tooMany(1)) return *bad;
            const auto s = Number(args[0]);
            if (!s || *s < 0) return fmt::format("\"{}\" is not a number of seconds", args[0]);
            out.seconds = *s;
            break;
        }
        case Shape::WholeSeconds: {
            if (args.empty()) return fmt::format("{} needs a number of seconds", name);
            if (auto bad = tooMany(1)) return *bad;
            const auto s = WholeNumber(args[0]);
            if (!s) return fmt::format("\"{}\" is not a whole number of seconds", args[0]);
            // Negative values pass here, unlike in the other shapes with seconds. The double holds
            // whole numbers exactly up to 2^53 in size.
            out.seconds = static_cast<double>(*s);
            break;
        }
        case Shape::File:
            if (args.empty()) return fmt::format("{} needs a file name", name);
            if (auto bad = tooMany(1)) return *bad;
            // The line was split at blanks, so a file name cannot contain one: "my shot.png" fails
            // above as two arguments.
            out.text = std::string(args[0]);
            break;
    }
    return out;
}

}  // namespace

std::optional<ScriptTarget> ParseTarget(std::string_view written, std::string* why) {
    ScriptTarget t;
    t.written = std::string(written);
    const auto fail = [&](std::string reason) -> std::optional<ScriptTarget> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // A slash decides first, so "Canvas/btn.play" is a path despite its dot, and "Canvas" alone is
    // a path of one name. Only a dot with no slash leads to Component.field.
    const bool isPath = written.find('/') != std::string_view::npos || written.find('.') == std::string_view::npos;
    if (isPath) {
        // The bound includes written.size() so that the end is looked at as well: "a/" arrives
        // with `at` 2 and finds an empty last name. An empty target fails the same way at 0. The
        // min turns npos into the end of the text.
        for (std::size_t at = 0; at <= written.size();) {
            const std::size_t slash = std::min(written.find('/', at), written.size());
            if (slash == at) return fail(fmt::format("the path \"{}\" has an empty name", written));
            at = slash + 1;
        }
        t.path = t.written;
        return t;
    }
    const std::size_t dot = written.find('.');
    std::string_view component = written.substr(0, dot), field = written.substr(dot + 1);
    // For "Menu.items[2]", `index` is "2]" and `field` shrinks to "items". "items[]" leaves just
    // "]", which is too short.
    if (const std::size_t open = field.find('['); open != std::string_view::npos) {
        const std::string_view index = field.substr(open + 1);
        if (index.size() < 2 || index.back() != ']')
            return fail(fmt::format("\"{}\": an element is written [i]", written));
        const auto i = WholeNumber(index.substr(0, index.size() - 1));
        // WholeNumber accepts a sign, so the first character is checked too; otherwise "+1" and
        // "-0" would pass as element numbers.
        if (!i || *i < 0 || index[0] == '+' || index[0] == '-')
            return fail(fmt::format("\"{}\": the element number must be 0 or more", written));
        t.index = static_cast<std::size_t>(*i);
        field = field.substr(0, open);
    }
    // Runs after the index is cut off, so brackets never reach it. A second dot fails here:
    // "A.b.c" has the field "b.c", and a dot is no name character.
    if (!Identifier(component) || !Identifier(field))
        return fail(fmt::format("\"{}\" is neither Component.field nor a path of object names", written));
    t.component = std::string(component);
    t.field = std::string(field);
    return t;
}

std::variant<std::vector<ScriptStep>, ScriptError> ParseScript(std::string_view source, const FieldCheck& check) {
    std::vector<ScriptStep> steps;
    int number = 1;
    // The number goes up in the loop header, so lines skipped by `continue` still count and errors
    // name the line as an editor shows it. The last line needs no newline: `end` falls back to the
    // source's size, and start = end + 1 then ends the loop.
    for (std::size_t start = 0; start <= source.size(); ++number) {
        const std::size_t end = std::min(source.find('\n', start), source.size());
        std::string_view line = source.substr(start, end - start);
        start = end + 1;
        // Without this, a script with Windows line ends would carry the \r into the TEXT or VALUE
        // that ends a line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view content = TrimLeft(line);
        if (content.empty() || content.front() == '#') continue;
        auto parsed = ParseStep(content, check);
        // Steps already parsed are dropped with the error, so a caller never gets part of a
        // script.
        if (auto* why = std::get_if<std::string>(&parsed)) return ScriptError{number, std::move(*why)};
        auto& step = std::get<ScriptStep>(parsed);
        step.line = number;
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace tf::app
