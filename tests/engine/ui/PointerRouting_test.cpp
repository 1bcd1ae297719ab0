/*
 * Checks which element receives each pointer event. Recorders on overlapping images write what
 * they get into one shared log, so the tests compare both who was told and in what order. A press
 * picks the topmost element that takes pointers, and the event goes to a handler on it or on a
 * parent. From then on that element keeps the pointer until it comes up, wherever it moves, and a
 * click follows only if it comes up over the same element.
 */
#include "support/UiTestWorld.h"

#include "engine/ui/PointerHandler.h"

#include <string>
#include <vector>

namespace tf::testing {
namespace {

using namespace engine;

// Writes down every pointer event it receives, as "down 0 (x,y)".
struct Recorder : Component, PointerHandler {
    // Must be set before the first event, since Write uses it unchecked; Listen does so right
    // after adding the component.
    std::vector<std::string>* log = nullptr;
    void Write(const char* what, const PointerEventData& e) {
        // Positions are cut to whole pixels, so the expected strings hold plain integers.
        log->push_back(name() + " " + what + " " + std::to_string(e.pointerId) + " " +
                       std::to_string(static_cast<int>(e.position.x)) + "," +
                       std::to_string(static_cast<int>(e.position.y)));
    }
    void OnPointerDown(const PointerEventData& e) override { Write("down", e); }
    void OnDrag(const PointerEventData& e) override { Write("drag", e); }
    void OnPointerUp(const PointerEventData& e) override { Write("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Write("click", e); }
};

class PointerRoutingTest : public UiTest {
protected:
    // Two overlapping areas: "back" 200 x 200 at the centre, "front" 100 x 100 over its right half.
    PointerRoutingTest() {
        back = &MakeImage(canvas, "back", {0.5f, 0.5f}, {0, 0}, {200, 200});
        // Made after "back", which puts it on top; the tests count on that order. It spans x
        // 427..527 and y 190..290, "back" x 327..527 and y 140..340.
        front = &MakeImage(canvas, "front", {0.5f, 0.5f}, {50, 0}, {100, 100});
        Listen(*back);
        Listen(*front);
    }
    Recorder* Listen(Component& c) {
        auto* r = c.gameObject().AddComponent<Recorder>();
        r->log = &log;
        return r;
    }

    Object& canvas = MakeCanvas();
    Image* back = nullptr;
    Image* front = nullptr;
    std::vector<std::string> log;
    // The centre of "front": the canvas centre (427, 240) plus its offset of 50.
    static constexpr Vector2 kOverlap{477, 240};   // inside both
    static constexpr Vector2 kBackOnly{347, 240};  // left half of back
};

TEST_F(PointerRoutingTest, DownGoesToTheTopmostElementOnly) {
    pointers.Tap(kOverlap);
    EXPECT_EQ(log, (std::vector<std::string>{"front down 0 477,240", "front up 0 477,240", "front click 0 477,240"}));
}

TEST_F(PointerRoutingTest, ElementsThatDoNotTakePointersAreSkippedOrBlock) {
    // The image stays visible but no longer takes pointers, so the press falls through to "back".
    front->raycastTarget = false;
    pointers.Tap(kOverlap);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "back down 0 477,240");

    log.clear();
    front->raycastTarget = true;
    front->gameObject().SetActive(false);
    pointers.Tap(kOverlap);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "back down 0 477,240");

    // A raycast target without handlers takes the pointer from what lies below.
    log.clear();
    front->gameObject().SetActive(true);
    // Only the recorder is switched off; the image is still a target. "back" is a sibling and not
    // a parent, so the event is not passed on to it.
    front->GetComponent<Recorder>()->SetEnabled(false);
    pointers.Tap(kOverlap);
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerRoutingTest, HandlersOnAParentTakeTheirChildrensPointers) {
    // The icon has no recorder of its own. It sits at the centre of "front", so the tap lands on
    // the same point as in the other tests.
    Image& icon = MakeImage(front->gameObject(), "icon", {0.5f, 0.5f}, {0, 0}, {20, 20});
    pointers.Tap(icon.rectTransform().screenPosition());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "front down 0 477,240");
}

TEST_F(PointerRoutingTest, HigherSortingOrderCanvasIsOnTop) {
    Object& overlay = MakeCanvas("overlay");
    overlay.GetComponent<Canvas>()->sortingOrder = 1;
    Image& cover = MakeImage(overlay, "cover", {0.5f, 0.5f}, {0, 0}, {854, 480});
    Listen(cover);
    // Made last, it would be on top; a lower order puts it below.
    overlay.GetComponent<Canvas>()->sortingOrder = -1;
    pointers.Tap(kOverlap);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "front down 0 477,240");
    log.clear();
    // Nothing but the order changes between the two taps, so it alone decides who is on top.
    overlay.GetComponent<Canvas>()->sortingOrder = 1;
    pointers.Tap(kOverlap);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "cover down 0 477,240");
}

TEST_F(PointerRoutingTest, EachFingerKeepsTheElementItWentDownOn) {
    pointers.Down(1, kOverlap);
    pointers.Down(2, kBackOnly);
    Frame();
    // Both drag far outside their elements; each still reaches its own.
    pointers.Move(2, {20, 20});
    pointers.Move(1, {800, 400});
    Frame();
    pointers.Up(1, {800, 400});
    pointers.Up(2, kBackOnly);  // back over where it started: a click
    Frame();
    // Events arrive in the order they were put in, hence the drag of finger 2 before that of
    // finger 1. The click of finger 2 comes straight after its up, even though it had been dragged
    // far away; finger 1 comes up outside "front" and gets none.
    EXPECT_EQ(log, (std::vector<std::string>{"front down 1 477,240", "back down 2 347,240", "back drag 2 20,20",
                                             "front drag 1 800,400", "front up 1 800,400", "back up 2 347,240",
                                             "back click 2 347,240"}));
}

TEST_F(PointerRoutingTest, UpOnAnotherElementIsNoClick) {
    pointers.Down(0, kOverlap);
    Frame();
    pointers.Up(0, kBackOnly);
    Frame();
    // "front" is told of the up although the pointer is over "back", which hears nothing of it.
    EXPECT_EQ(log, (std::vector<std::string>{"front down 0 477,240", "front up 0 347,240"}));
    // A pointer that has come up is over no element, even if its last position was on one.
    EXPECT_FALSE(ui->IsPointerOverUi(0));
}

TEST_F(PointerRoutingTest, DragDeltaIsSinceThePointersLastEvent) {
    // Keeps the raw values of each drag, which the text log does not record.
    struct DeltaProbe : Component, PointerHandler {
        std::vector<Vector2> deltas;
        Vector2 press{0, 0};
        void OnDrag(const PointerEventData& e) override {
            deltas.push_back(e.delta);
            press = e.pressPosition;
        }
    };
    auto* probe = front->gameObject().AddComponent<DeltaProbe>();
    pointers.Drag(kOverlap, kOverlap + Vector2{40, -20}, 2);
    // Two steps of half the way each. Measured from the press, the second would be (40, -20).
    EXPECT_EQ(probe->deltas, (std::vector<Vector2>{{20, -10}, {20, -10}}));
    // The press position stays at the start while the pointer moves.
    EXPECT_EQ(probe->press, kOverlap);
}

}  // namespace
}  // namespace tf::testing
