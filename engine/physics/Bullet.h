#pragma once
// Bullet's headers, for every engine source that needs them. g++ 12 reports maybe-uninitialized
// inside Bullet's own inline code (btBoxShape::getPlane's btVector4), wherever the compiler happens
// to emit it; the warning is switched off for Bullet's lines only, so it still guards ours.
#pragma GCC diagnostic push
#if defined(__GNUC__) && !defined(__clang__) // clang has no such warning
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop
