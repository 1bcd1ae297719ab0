/*
 * Follows touches through their phases as events are injected and frames end. A probe component
 * records the touches during Update, so those tests see what game code would see, while others
 * read Input directly in the middle of a frame. An ended touch stays visible for one frame and
 * then leaves the list.
 */
#include "InputTest.h"

#include <vector>

namespace engine::testing {
namespace {

// What game code sees of the first touch during each frame's Update.
struct TouchProbe : Component {
    // Gets an entry every frame, whereas the list of first touches grows only in frames with a
    // touch. The same index can therefore mean different frames in the two.
    std::vector<int> counts;
    std::vector<Touch> first;
    void Update() override {
        counts.push_back(Input::touchCount());
        if (Input::touchCount() > 0) first.push_back(Input::GetTouch(0));
    }
};

class TouchPhasesTest : public InputTest {
protected:
    // The world is a member of the base class, so it exists before this initialiser runs. The
    // object owns the probe, and the pointer is only for looking at it.
    TouchProbe* probe = world.CreateObject("probe").AddComponent<TouchProbe>();
};

TEST_F(TouchPhasesTest, FingerGoesThroughBeganMovedStationaryEnded) {
    Input::InjectPointer(0, PointerPhase::Down, {100, 200});
    // The five frames show Began, Stationary, Moved, Ended and then no touch, so four touches are
    // recorded.
    Frame();
    Frame();
    Input::InjectPointer(0, PointerPhase::Move, {110, 190});
    Input::InjectPointer(0, PointerPhase::Move, {130, 180});
    Frame();
    Input::InjectPointer(0, PointerPhase::Up, {130, 180});
    Frame();
    Frame();

    ASSERT_EQ(probe->first.size(), 4u);
    EXPECT_EQ(probe->first[0].phase, TouchPhase::Began);
    EXPECT_EQ(probe->first[0].position, Vector2(100, 200));
    EXPECT_EQ(probe->first[1].phase, TouchPhase::Stationary);
    EXPECT_EQ(probe->first[2].phase, TouchPhase::Moved);
    // From (100, 200) to (130, 180), with the stop at (110, 190) folded in.
    EXPECT_EQ(probe->first[2].deltaPosition, Vector2(30, -20));  // both moves of the frame
    EXPECT_EQ(probe->first[3].phase, TouchPhase::Ended);
    EXPECT_EQ(probe->first[3].deltaPosition, Vector2(0, 0));
    EXPECT_EQ(probe->counts.back(), 0);  // gone the frame after it ended
}

TEST_F(TouchPhasesTest, TapWithinOneFrameStillShowsBeganThenEnded) {
    Input::InjectPointer(3, PointerPhase::Down, {10, 10});
    // The lift comes before any Update has seen the press. Ended is put off to the second frame so
    // that game code cannot miss Began.
    Input::InjectPointer(3, PointerPhase::Up, {12, 10});
    Frame();
    Frame();
    Frame();
    ASSERT_EQ(probe->first.size(), 2u);
    EXPECT_EQ(probe->first[0].phase, TouchPhase::Began);
    EXPECT_EQ(probe->first[1].phase, TouchPhase::Ended);
    EXPECT_EQ(probe->counts, (std::vector<int>{1, 1, 0}));
}

TEST_F(TouchPhasesTest, SeveralFingersKeepTheirIdsAndPositions) {
    Input::InjectPointer(0, PointerPhase::Down, {100, 100});
    Input::InjectPointer(1, PointerPhase::Down, {700, 300});
    Frame();
    Input::InjectPointer(1, PointerPhase::Move, {650, 320});
    Input::InjectPointer(0, PointerPhase::Up, {100, 100});
    // Read before the frame ends, while the lifted finger is still listed.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // Finger 1 has moved up to index 0: an index is only a place in the list, and fingerId is what
    // follows a finger.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(650, 320));
}

TEST_F(TouchPhasesTest, EventsOfFingersThatAreNotDownAreDropped) {
    std::vector<PointerEvent> seen;
    const int id = Input::AddPointerListener([&](const PointerEvent& e) { seen.push_back(e); });
    // Neither event has a Down before it, and the second Down finds the finger already pressed.
    // Only the Down at (2, 2) is left.
    Input::InjectPointer(5, PointerPhase::Move, {1, 1});
    Input::InjectPointer(5, PointerPhase::Up, {1, 1});
    Input::InjectPointer(5, PointerPhase::Down, {2, 2});
    Input::InjectPointer(5, PointerPhase::Down, {3, 3});
    // The listener holds a reference to the local vector, so it has to go before the vector does.
    Input::RemovePointerListener(id);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].position, Vector2(2, 2));
    EXPECT_EQ(Input::touchCount(), 1);
}

}  // namespace
}  // namespace engine::testing
