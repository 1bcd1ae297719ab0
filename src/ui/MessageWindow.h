#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

#include <string>

namespace tf {

// The toast: a one-line message that grows in, stays a moment and shrinks away. Any menu
// code shows one through Instance; a new message replaces the one on screen.
class MessageWindow final : public engine::Component {
public:
    static engine::Handle<MessageWindow> Instance;

    engine::Handle<engine::Text> txt;
    float timeA = 0.3f;   // seconds to grow
    float wait = 0.6f;    // seconds at full size
    float timerV = 0.3f;  // seconds to shrink

    // Hides the toast until the first message.
    void Awake() override;
    void ShowMessage(const std::string& mes);

    static constexpr auto fields =
        engine::authored(engine::field("txt", &MessageWindow::txt), engine::field("timeA", &MessageWindow::timeA),
                         engine::field("wait", &MessageWindow::wait), engine::field("timerV", &MessageWindow::timerV));

private:
    engine::Routine Toast();
    engine::RoutineHandle toast_;
};

}  // namespace tf
