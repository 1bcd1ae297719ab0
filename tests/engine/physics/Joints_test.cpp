/*
 * Hangs a ball from a kinematic one by a character joint and steps the world to see when the joint
 * holds and when it lets go. SetUp builds a fresh pair for each test. The tests then disturb the
 * bob's speed, the enabled flags or the anchor's existence, step on, and read the outcome from
 * holding() and the bodies' positions.
 */
#include "PhysicsTestSupport.h"

#include "engine/math/Vectors.h"
#include "engine/physics/CharacterJoint.h"

namespace phystest {
namespace {

// A pendulum: a fixed (kinematic) anchor ball and a ball hanging below it, joined at the top.
class JointsTest : public PhysicsTest {
protected:
    void SetUp() override {
        anchor = &Ball("Anchor", {0, 5, 0}, 0.2f);
        anchor->SetIsKinematic(true);
        bob = &Ball("Bob", {0, 4, 0}, 0.2f);
        joint = bob->gameObject().AddComponent<CharacterJoint>();
        joint->connectedBody = anchor;
        // Measured from the bob's centre at y = 4, this puts the pivot at (0, 5, 0), the anchor's
        // own centre, so the arm is 1 long.
        joint->anchor = {0, 1, 0};
        joint->axis = {0, -1, 0};
        joint->swingLimit = 30;
    }

    Rigidbody* anchor = nullptr;
    Rigidbody* bob = nullptr;
    CharacterJoint* joint = nullptr;
};

TEST_F(JointsTest, AJointedBodyHangsAtItsAnchorAndSwingsNoFurtherThanItsLimit) {
    bob->SetVelocity({4, 0, 0});
    float widest = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        const Vector3 arm = bob->transform().position() - anchor->transform().position();
        EXPECT_NEAR(Magnitude(arm), 1, 0.05f) << "step " << i;
        widest = std::max(widest, Angle(arm, {0, -1, 0}));
    }
    EXPECT_TRUE(joint->holding());
    // Under a gravity of 9.81 a speed of 4 would carry a free pendulum to about 79 degrees, so
    // staying below 38 shows the 30 degree limit at work, with some give.
    EXPECT_GT(widest, 20);
    EXPECT_LT(widest, 38);
}

TEST_F(JointsTest, ADisabledJointLetsGoAndHoldsAgainWhenEnabled) {
    Steps(1);
    ASSERT_TRUE(joint->holding());
    joint->SetEnabled(false);
    Steps(25);
    // Half a second of free fall is about 1.2 units, well past the 0.5 asked for here.
    EXPECT_LT(bob->transform().position().y, 3.5f);
    EXPECT_FALSE(joint->holding());

    // It holds again from where the bodies are then.
    bob->SetVelocity({0, 0, 0});
    joint->SetEnabled(true);
    const float y = bob->transform().position().y;
    Steps(25);
    EXPECT_TRUE(joint->holding());
    EXPECT_NEAR(bob->transform().position().y, y, 0.05f);
}

TEST_F(JointsTest, AJointWaitsForItsBodiesAndLetsGoWhenOneLeaves) {
    bob->SetEnabled(false);
    Steps(2);
    EXPECT_FALSE(joint->holding());
    bob->SetEnabled(true);
    Steps(2);
    EXPECT_TRUE(joint->holding());
    // The anchor pointer must not be used after this.
    world.Destroy(anchor->gameObject());
    Steps(25);
    EXPECT_FALSE(joint->holding());
    EXPECT_LT(bob->transform().position().y, 3.5f);
}

}  // namespace
}  // namespace phystest
