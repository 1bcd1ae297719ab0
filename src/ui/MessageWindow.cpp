/*
 * Runs the toast as one coroutine that scales the window up, waits and scales it down, with
 * ShowMessage restarting it for each new text.
 */
#include "ui/MessageWindow.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"

namespace tf {

using namespace engine;

Handle<MessageWindow> MessageWindow::Instance;

void MessageWindow::Awake() {
    Instance = this;
    gameObject().SetActive(false);
    // Starting from zero scale lets the first message grow from nothing.
    transform().SetLocalScale({0, 0, 0});
}

void MessageWindow::ShowMessage(const std::string& mes) {
    if (txt) txt->text = mes;
    // The running routine must stop first, or two would scale the window at once and the older one
    // would hide the new message early.
    StopCoroutine(toast_);
    gameObject().SetActive(true);
    toast_ = StartCoroutine(Toast());
}

// Each frame eases from the scale reached so far, so a restarted toast grows from where it was.
Routine MessageWindow::Toast() {
    float t = 0;
    while (t < timeA) {
        t += Time::deltaTime();
        transform().SetLocalScale(Lerp(transform().localScale(), Vector3{1, 1, 1}, t / timeA));
        co_await NextFrame{};
    }
    co_await WaitSeconds(wait);
    t = 0;
    while (t < timerV) {
        t += Time::deltaTime();
        transform().SetLocalScale(Lerp(transform().localScale(), Vector3{0, 0, 0}, t / timerV));
        co_await NextFrame{};
    }
    gameObject().SetActive(false);
}

}  // namespace tf
