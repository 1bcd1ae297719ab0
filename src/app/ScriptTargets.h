#pragma once

#include "app/UiScript.h"

#include <optional>
#include <string>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace tf::app {

// What a target names in the loaded scenes, or why nothing.
struct TargetLookup {
    engine::Object* object = nullptr;
    std::string why;
};

// `Component.field`: the component of that type in the loaded scenes, active or not (an active
// one first, then the first in hierarchy order), and the object its field refers to. A path:
// from a scene root down by object names, active or not (an active one first among namesakes).
TargetLookup FindTarget(const engine::World& world, const ScriptTarget& target);

// For ParseScript: whether the component type is known and has such a field referring to
// scene objects.
std::optional<std::string> CheckTargetField(const ScriptTarget& target);

}  // namespace tf::app
