/*
 * Folds a transform's local pose through its parents, nearest first.
 */
#include "engine/physics/BulletConvert.h"

#include "engine/scene/GameObject.h"

namespace engine::detail {

Pose WorldPose(const Transform& transform) {
    Pose pose{transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
    for (const Transform* p = transform.Parent(); p; p = p->Parent()) {
        // Scale, rotate, then move: x 1 under an unrotated parent of scale 2 at x 3 becomes 5.
        pose.position = p->LocalRotation() * (pose.position * p->LocalScale()) + p->LocalPosition();
        pose.rotation = p->LocalRotation() * pose.rotation;
        pose.scale = p->LocalScale() * pose.scale;
    }
    return pose;
}

} // namespace engine::detail
