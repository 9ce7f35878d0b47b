#pragma once
// A class-wide multicast event. Subscribers are called in the order they were added; adding the
// same callback twice calls it twice; removing takes away one matching occurrence.
//
// A raise iterates the subscriber list as it stood when the raise began: every add or remove builds
// a new list (copy on write) and swaps it in, so handlers that subscribe or unsubscribe during a
// raise change only the next raise. Raising never allocates; subscribing does.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Returned by the functional form of Add, and the key to remove that subscription again.
struct EventHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(EventHandle, EventHandle) = default;
};

namespace detail {
std::uint64_t NextEventHandleId();
}

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    // Member-function subscriptions are identified by (object, member function).
    template <class C, class M>
    void Add(C* target, M method) {
        Slot s = MemberSlot(target, method);
        s.call = [target, method](Args... a) { (target->*method)(a...); };
        Replace([&](std::vector<Slot>& v) { v.push_back(std::move(s)); });
    }

    template <class C, class M>
    void Remove(C* target, M method) {
        const Slot key = MemberSlot(target, method);
        Replace([&](std::vector<Slot>& v) {
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (it->SameMember(key)) {
                    v.erase(it);
                    return;
                }
            }
        });
    }

    EventHandle Add(Callback fn) {
        Slot s;
        s.handle = EventHandle{detail::NextEventHandleId()};
        s.call = std::move(fn);
        const EventHandle h = s.handle;
        Replace([&](std::vector<Slot>& v) { v.push_back(std::move(s)); });
        return h;
    }

    void Remove(EventHandle handle) {
        if (!handle)
            return;
        Replace([&](std::vector<Slot>& v) {
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (it->handle == handle) {
                    v.erase(it);
                    return;
                }
            }
        });
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const std::vector<Slot>> snapshot = m_slots;
        if (!snapshot)
            return;
        for (const Slot& s : *snapshot)
            s.call(args...);
    }

    bool HasSubscribers() const { return m_slots && !m_slots->empty(); }
    size_t SubscriberCount() const { return m_slots ? m_slots->size() : 0; }
    void Clear() { m_slots.reset(); }

private:
    struct Slot {
        const void* target = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        const void* typeKey = nullptr;
        EventHandle handle{};
        Callback call;

        bool SameMember(const Slot& o) const {
            return target && target == o.target && typeKey == o.typeKey && method == o.method;
        }
    };

    template <class M>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }

    template <class C, class M>
    static Slot MemberSlot(C* target, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "member function pointer too large");
        Slot s;
        s.target = target;
        std::memcpy(s.method.data(), &method, sizeof(M));
        s.typeKey = TypeKey<M>();
        return s;
    }

    template <class F>
    void Replace(F&& edit) {
        auto next =
            m_slots ? std::make_shared<std::vector<Slot>>(*m_slots) : std::make_shared<std::vector<Slot>>();
        edit(*next);
        m_slots = std::move(next);
    }

    std::shared_ptr<const std::vector<Slot>> m_slots;
};

} // namespace engine
