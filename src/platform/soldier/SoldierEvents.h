#pragma once

// The notification types the soldiers raise; the match subscribes its handlers to them.
#include "engine/core/Notification.h"

namespace tf {

// A soldier died: whether the player dealt the killing damage, and the dead soldier's team.
using OnAIDeth = engine::Notification<bool, int>;
// The player damaged a soldier for the first time.
using OnDamage = engine::Notification<>;

}  // namespace tf
