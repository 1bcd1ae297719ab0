/*
 * Spins the item every frame and, on PlayAni, runs a coroutine that eases its scale from scaleform
 * back to 1.
 */
#include "ui/SelectedAni.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"

namespace tf {

using namespace engine;

void SelectedAni::Update() { transform().Rotate({0, 0, speedRotate * Time::deltaTime()}, Space::Self); }

void SelectedAni::PlayAni() {
    gameObject().SetActive(true);
    // Without this stop, a second PlayAni would leave two pops writing the scale in turn.
    StopCoroutine(pop_);
    pop_ = StartCoroutine(Pop());
}

Routine SelectedAni::Pop() {
    float t = 1;
    const Vector3 start{scaleform, scaleform, scaleform};
    while (t > 0) {
        co_await NextFrame{};
        t -= Time::deltaTime() * scaleSpeed;
        transform().SetLocalScale(Lerp(start, Vector3{1, 1, 1}, 1 - t));
    }
}

}  // namespace tf
