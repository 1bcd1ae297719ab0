#pragma once

#include "engine/math/Types.h"

namespace engine {
class Object;
}

namespace tf {

// Makes a battle-ready player from a player template: a copy at the given place, every
// weapon set from its catalogue record, the grenade from the profile's count, the weapons
// the profile does not carry removed, the weapon holder activated (which draws the first
// slot), the six sound sources registered for the sound setting, and the copy's "Canvas"
// left at the top of the scene. Needs the stores of the application root.
engine::Object* SpawnPlayer(const engine::Object& playerTemplate, engine::Vector3 position,
                            engine::Quaternion rotation);

}  // namespace tf
