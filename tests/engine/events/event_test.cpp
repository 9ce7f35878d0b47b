// Class-wide events raise over a snapshot of their subscribers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/events/Event.h"

namespace {

// Each call leaves a number that tells who was called and with what: id 2 with value 5 logs 205
// through OnValue and -205 through Other.
struct Listener {
    std::vector<int>* log;
    int id;
    void OnValue(int v) { log->push_back(id * 100 + v); }
    void Other(int v) { log->push_back(-(id * 100 + v)); }
};

TEST(EventTest, SubscribingDuringARaiseTakesEffectOnTheNextRaise) {
    engine::Event<int> e;
    std::vector<int> log;
    Listener late{&log, 2};
    // The callback adds late again on every raise. The second raise still logs 202 once, because
    // the copy added during it is not in its snapshot.
    e.Add([&](int v) {
        log.push_back(100 + v);
        e.Add(&late, &Listener::OnValue);
    });
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<int>{101}));
    log.clear();
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<int>{102, 202}));
}

TEST(EventTest, UnsubscribingDuringARaiseStillDeliversThatRaise) {
    engine::Event<int> e;
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    // This subscriber comes first, so b is removed before its turn and is still called from the
    // snapshot.
    e.Add([&](int) { e.Remove(&b, &Listener::OnValue); });
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Raise(5);
    EXPECT_EQ(log, (std::vector<int>{105, 205}));
    log.clear();
    e.Raise(6);
    EXPECT_EQ(log, (std::vector<int>{106}));
}

TEST(EventTest, IdentityIsObjectAndMethodAndRemovalTakesOneOccurrence) {
    engine::Event<int> e;
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    e.Add(&a, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue); // twice: called twice
    e.Add(&a, &Listener::Other);
    e.Add(&b, &Listener::OnValue);
    e.Remove(&a, &Listener::OnValue); // one of the two
    e.Remove(&b, &Listener::Other);   // not subscribed: nothing happens
    e.Raise(1);
    // The remaining subscribers run in the order they were added.
    EXPECT_EQ(log, (std::vector<int>{101, -101, 201}));

    // A lambda has no object and method to be found by, so Add returns a handle for removing it.
    const auto h = e.Add([&](int) { log.push_back(0); });
    e.Remove(h);
    log.clear();
    e.Raise(1);
    EXPECT_EQ(log.size(), 3u);
}

TEST(EventTest, RaisingAnEmptyEventDoesNothing) {
    engine::Event<> e;
    EXPECT_FALSE(e.HasSubscribers());
    e.Raise();
}

} // namespace
