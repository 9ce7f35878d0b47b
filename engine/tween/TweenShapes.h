#pragma once
// The shapes of the punch and jump tweens, as functions of the eased fraction t in [0, 1]. Both are
// exactly 0 at t = 1, so those tweens end exactly on their rest or target value.
namespace engine::tween {

// The punch offset as a multiple of its amplitude: out along the amplitude first, then back through
// rest and `elasticity` (0..1) as far to the other side, `vibrato` full oscillations over the tween,
// the swing shrinking linearly to nothing at the end. A vibrato below 1 counts as 1.
float PunchShape(float t, int vibrato, float elasticity);

// The height of a jump as a multiple of the jump height: `count` parabolic arcs, each rising from 0
// to 1 at its middle and back to 0. A count below 1 counts as 1.
float JumpArc(float t, int count);

} // namespace engine::tween
