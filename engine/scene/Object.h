#pragma once
// The base of everything the scene owns (objects and components), and the reference type that
// code keeps across frames. A Ref reads as absent once its target has been destroyed, so a tween, a
// routine or a manager that outlives its target never touches freed memory.
#include <memory>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique among every object and component of the process; never reused.
    int InstanceId() const { return m_instanceId; }
    const std::shared_ptr<LifeToken>& Token() const { return m_token; }

private:
    std::shared_ptr<LifeToken> m_token;
    int m_instanceId;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_token(target ? target->Token() : nullptr), m_target(target) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return m_token && m_token->alive ? m_target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        m_token.reset();
        m_target = nullptr;
    }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<LifeToken> m_token;
    T* m_target = nullptr;
};

} // namespace engine
