#pragma once

namespace tf {

// Registers the on-screen joystick's pictures, painted from vector shapes when first used:
// its base "JoystickRing" (a rim around a faint disc) and its knob "JoystickKnob".
void RegisterJoystickPictures();

}  // namespace tf
