// Events and the subscriptions that end with their subscriber.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace {

using engine::Event;
using engine::Subscription;

// Three subscribers a, b and c in that order, each noting its name and the
// value raised; a case may give any of them more to do during its call.
struct Board {
    // Held by pointer so that a case can destroy the event while the board's subscriptions live
    // on.
    std::unique_ptr<Event<int>> event = std::make_unique<Event<int>>();
    std::vector<std::string> heard;
    // Declared after the event, so when a board goes they end before it does, unless a case has
    // destroyed the event earlier.
    Subscription a, b, c;
    // Read anew at each call, so a case can set or clear them after the subscriptions are made.
    std::function<void()> duringA, duringB;

    // The subscribers capture this, so a board has to stay at one address for as long as they can
    // be called.
    Board() {
        a = event->Subscribe([this](int v) { Note("a", v, duringA); });
        b = event->Subscribe([this](int v) { Note("b", v, duringB); });
        c = event->Subscribe([this](int v) { Note("c", v, {}); });
    }
    // Takes its own copy of more: a case may clear the one it came from while it runs.
    void Note(const char* who, int v, std::function<void()> more) {
        // Noted before more runs, so a subscriber that ends itself or destroys the event is still
        // on record for that call.
        heard.push_back(who + std::to_string(v));
        if (more) more();
    }
};

TEST(EventTest, SubscribersHearEachRaiseInOrderUntilTheirSubscriptionEnds) {
    struct Case {
        const char* what;
        std::function<void(Board&)> act;  // between the board's setup and two raises, 1 then 2
        std::vector<std::string> heard;
    };
    // Two raises tell a change that acts within the current raise from one that acts afterwards.
    // When a ends c, c1 is already missing; when b ends a, a1 has been heard and only a2 is
    // missing.
    const Case cases[] = {
        {"in subscription order, every raise", [](Board&) {}, {"a1", "b1", "c1", "a2", "b2", "c2"}},
        {"reset before the raise", [](Board& x) { x.b.Reset(); }, {"a1", "c1", "a2", "c2"}},
        {"reset twice is harmless", [](Board& x) { x.b.Reset(); x.b.Reset(); }, {"a1", "c1", "a2", "c2"}},
        {"a subscriber ends itself while it is called: it finishes, then never again",
         [](Board& x) { x.duringB = [&x] { x.b.Reset(); }; }, {"a1", "b1", "c1", "a2", "c2"}},
        {"a subscriber ends a later one while called: that one misses this raise already",
         [](Board& x) { x.duringA = [&x] { x.c.Reset(); }; }, {"a1", "b1", "a2", "b2"}},
        {"a subscriber ends an earlier one while called: the later ones still hear this raise",
         [](Board& x) { x.duringB = [&x] { x.a.Reset(); }; }, {"a1", "b1", "c1", "b2", "c2"}},
        {"a subscription assigned over another ends the one it replaces",
         [](Board& x) { x.a = std::move(x.c); }, {"b1", "c1", "b2", "c2"}},
        {"a subscription moved away keeps its subscriber; destroying the empty one changes nothing",
         [](Board& x) {
             // After this x.b is empty, so the next line moves from an empty subscription and
             // destroys the result. Moving back must leave b in its old place between a and c.
             Subscription moved(std::move(x.b));
             { Subscription empty(std::move(x.b)); }
             x.b = std::move(moved);
         },
         {"a1", "b1", "c1", "a2", "b2", "c2"}},
        {"a subscription dropped at once hears nothing",
         [](Board& x) { (void)x.event->Subscribe([&x](int v) { x.heard.push_back("d" + std::to_string(v)); }); },
         {"a1", "b1", "c1", "a2", "b2", "c2"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Board board;
        test.act(board);
        board.event->Raise(1);
        board.event->Raise(2);
        EXPECT_EQ(board.heard, test.heard);
    }
}

TEST(EventTest, ASubscriberAddedDuringARaiseHearsFromTheNextRaiseOn) {
    Board board;
    // Kept outside the lambda, or the new subscription would end as soon as duringA returned.
    Subscription late;
    board.duringA = [&] {
        late = board.event->Subscribe([&](int v) { board.heard.push_back("late" + std::to_string(v)); });
        // Without this the second raise would subscribe again and the assignment would end the
        // first late subscriber before its turn, losing "late2".
        board.duringA = {};
    };
    board.event->Raise(1);
    board.event->Raise(2);
    EXPECT_EQ(board.heard, (std::vector<std::string>{"a1", "b1", "c1", "a2", "b2", "c2", "late2"}));
}

TEST(EventTest, ARaiseFromInsideASubscriberRunsWholeBeforeTheOuterOneGoesOn) {
    Board board;
    board.duringA = [&] {
        // Cleared before the inner raise, which calls a again and would otherwise nest without
        // end.
        board.duringA = {};
        board.b.Reset();  // ended inside the outer raise: neither raise calls it again
        board.event->Raise(9);
    };
    board.event->Raise(1);
    // a1 is noted first, then the inner raise runs through a9 and c9, and only then does the outer
    // one reach c1.
    EXPECT_EQ(board.heard, (std::vector<std::string>{"a1", "a9", "c9", "c1"}));
}

TEST(EventTest, AnEventThatDiesFirstLeavesItsSubscriptionsEnded) {
    struct Case {
        const char* what;
        std::function<void(Board&)> act;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"destroyed between raises: the subscriptions outlive it and end harmlessly",
         [](Board& x) {
             x.event->Raise(1);
             // All three subscriptions now refer to an event that is gone: b is ended by hand, a
             // and c when the board is destroyed.
             x.event.reset();
             x.b.Reset();
         },
         {"a1", "b1", "c1"}},
        {"destroyed by a subscriber during a raise: the rest of that raise is not told",
         [](Board& x) {
             // The event is destroyed while its own Raise is still running, so Raise must go on to
             // neither b nor c once a returns.
             x.duringA = [&x] { x.event.reset(); };
             x.event->Raise(1);
         },
         {"a1"}},
        {"replaced by a fresh event: the old subscribers are dropped, the new event has none",
         [](Board& x) {
             *x.event = Event<int>();
             // Nobody is left to hear this, and resetting a afterwards must not disturb the new
             // event.
             x.event->Raise(1);
             x.a.Reset();
         },
         {}},
        {"moved into another: the subscribers go along with it",
         [](Board& x) {
             // The raise of 1 on the emptied event reaches nobody, so only the 2 raised on other
             // is heard. As a local, other dies before the board's subscriptions do.
             Event<int> other(std::move(*x.event));
             x.event->Raise(1);
             other.Raise(2);
         },
         {"a2", "b2", "c2"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // On the heap so that the teardown can be run as a step of its own, while the trace still
        // names the case.
        auto board = std::make_unique<Board>();
        test.act(*board);
        EXPECT_EQ(board->heard, test.heard);
        board.reset();  // whatever is left of the event and the subscriptions goes without a crash
    }
}

}  // namespace
