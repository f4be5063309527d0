// World matrices: what a transform reports after its own public fields, an ancestor's fields or
// the parent chain change between reads, compared with the matrix built afresh from the locals.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "support/EngineFixture.hpp"

namespace {

using engine::GameObject;
using engine::Transform;

// The product of the local matrices up the chain, the way the parent chain defines it.
glm::mat4 builtAfresh(const Transform& node) {
    // Goes from the node up to its root and puts each parent's matrix on the left, so for the leaf
    // the result is root * middle * leaf. Nothing is kept between calls, which makes it a fair
    // measure for a transform that may keep its matrix.
    glm::mat4 m(1.0f);
    for (const Transform* t = &node; t; t = t->parent()) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition);
        // The glm calls multiply on the right, so a point is scaled first, then turned, then
        // moved. Only the z angle is used, the one angle these tests set.
        local = glm::rotate(local, glm::radians(t->localEulerAngles.z), {0, 0, 1});
        m = glm::scale(local, t->localScale) * m;
    }
    return m;
}

void expectNear(const glm::mat4& actual, const glm::mat4& expected) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // The tolerance grows with the expected value, since float error does too: an entry of
            // 100 may be off by 0.001, while entries up to 1 may be off by 0.00001.
            const float tolerance = 1e-5f * std::max(1.0f, std::abs(expected[c][r]));
            EXPECT_NEAR(actual[c][r], expected[c][r], tolerance) << "column " << c << " row " << r;
        }
    }
}

// root > middle > leaf, plus a spare root to re-parent onto; every node moved, turned and scaled.
class AWorldMatrix : public test::EngineFixture {
  protected:
    AWorldMatrix() {
        place(root, {10, 20, 0}, 30, {2, 2, 1});
        place(middle, {3, -1, 0}, -45, {1, 0.5f, 1});
        place(leaf, {1, 1, 0}, 90, {1, 1, 1});
        place(spare, {-5, 7, 0}, 15, {0.5f, 0.5f, 1});
    }
    static void place(GameObject& object, glm::vec3 at, float angle, glm::vec3 scale) {
        object.transform().localPosition = at;
        object.transform().localEulerAngles.z = angle;
        object.transform().localScale = scale;
    }

    // Members are initialised in the order they are declared, so a parent must stand above its
    // child. The constructor's body runs after them all and can place every object.
    GameObject& root = scene().createObject("root");
    GameObject& middle = scene().createObject("middle", &root.transform());
    GameObject& leaf = scene().createObject("leaf", &middle.transform());
    GameObject& spare = scene().createObject("spare");
    Transform& leafTransform = leaf.transform();
};

struct Change {
    std::string name;
    std::function<void(GameObject& root, GameObject& middle, GameObject& leaf, GameObject& spare)>
        apply;
};

TEST_F(AWorldMatrix, FollowsEveryChangeMadeBetweenReads) {
    // The changes add up, each starting from the state the one before it left. Turning the spare
    // root, for instance, reaches the leaf only because the middle was moved under it one step
    // earlier. The step from 0 to -0 alters the bits of a value that still compares equal.
    const Change changes[] = {
        {"the leaf's own position",
         [](auto&, auto&, auto& l, auto&) { l.transform().localPosition.x += 4; }},
        {"the middle's angle",
         [](auto&, auto& m, auto&, auto&) { m.transform().localEulerAngles.z = 10; }},
        {"the root's scale", [](auto& r, auto&, auto&, auto&) { r.transform().localScale.y = 3; }},
        {"the root's position, by a hair",
         [](auto& r, auto&, auto&, auto&) {
             // Moves x from 10 to the very next float, about 0.000001 away, the smallest step up
             // the field can take.
             r.transform().localPosition.x = std::nextafter(r.transform().localPosition.x, 1e9f);
         }},
        {"the root's position from 0 to -0",
         [](auto& r, auto&, auto&, auto&) { r.transform().localPosition.z = -0.0f; }},
        {"the middle moved onto the spare root",
         [](auto&, auto& m, auto&, auto& s) { m.transform().setParent(&s.transform(), false); }},
        {"the spare root's angle after that",
         [](auto&, auto&, auto&, auto& s) { s.transform().localEulerAngles.z = -70; }},
        {"the middle made a root",
         [](auto&, auto& m, auto&, auto&) { m.transform().setParent(nullptr, false); }},
        {"the middle back under the root",
         [](auto& r, auto& m, auto&, auto&) { m.transform().setParent(&r.transform(), false); }},
        {"the world position set through the chain",
         [](auto&, auto&, auto& l, auto&) {
             l.transform().setPosition({100, -50, 2});
         }},
    };
    // This read comes before any change, so that the first change too has an earlier result that
    // could have gone stale.
    expectNear(leafTransform.localToWorld(), builtAfresh(leafTransform));
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply(root, middle, leaf, spare);
        expectNear(leafTransform.localToWorld(), builtAfresh(leafTransform));
        // The fourth column of the matrix holds the translation, which is the node's world
        // position.
        const glm::vec3 expected = glm::vec3(builtAfresh(leafTransform)[3]);
        EXPECT_NEAR(leafTransform.position().x, expected.x, 1e-3f);
        EXPECT_NEAR(leafTransform.position().y, expected.y, 1e-3f);
        // A node's own position, taken back into its own space, has to be the origin.
        const glm::vec3 back = leafTransform.inverseTransformPoint(leafTransform.position());
        EXPECT_NEAR(back.x, 0.0f, 1e-3f);
        EXPECT_NEAR(back.y, 0.0f, 1e-3f);
    }
}

TEST_F(AWorldMatrix, OfAClonedSubtreeStartsFromTheCopiesOwnParent) {
    // Reading the leaf first means that a matrix may already be kept when the subtree is copied.
    // The copy hangs under the spare root, so a matrix carried over from the original would put
    // its leaf in the wrong place.
    const glm::mat4 original = leafTransform.localToWorld();
    GameObject& copy = scene().instantiate(middle, &spare.transform());
    Transform* copiedLeaf = copy.transform().find("leaf");
    ASSERT_NE(copiedLeaf, nullptr);
    expectNear(copiedLeaf->localToWorld(), builtAfresh(*copiedLeaf));
    EXPECT_NE(copiedLeaf->localToWorld(), original);
    expectNear(leafTransform.localToWorld(), original);
}

}  // namespace
