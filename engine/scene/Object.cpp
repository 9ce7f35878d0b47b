/*
 * Hands out instance ids counting from 1, and flags the shared life token dead on destruction.
 */
#include "engine/scene/Object.h"

namespace engine {
namespace {
int g_nextInstanceId = 0;
}

Object::Object() : m_token(std::make_shared<LifeToken>()), m_instanceId(++g_nextInstanceId) {}

Object::~Object() {
    m_token->alive = false;
}

} // namespace engine
