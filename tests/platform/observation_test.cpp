#include "platform/observation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lumora {
namespace {

// A small observable model: one text, one list of child objects.
struct Child {};

class Note {
public:
    enum Property { kText, kChildren };
    ObservationRegistrar registrar;
    Tracked<std::string> text{registrar, kText};
    Tracked<std::vector<std::shared_ptr<Child>>, ChangePolicy::always> children{registrar,
                                                                               kChildren};
};

TEST(Observation, SignalsOnlyRealChanges) {
    Note note;
    std::vector<int> changes;
    note.registrar.addListener([&](int property) { changes.push_back(property); });
    EXPECT_TRUE(note.text.set("a"));
    EXPECT_FALSE(note.text.set("a"));  // equal: stored quietly
    EXPECT_TRUE(note.text.set("b"));
    auto list = note.children.peek();
    note.children.set(list);  // lists of model objects always signal
    EXPECT_EQ(changes, (std::vector<int>{Note::kText, Note::kText, Note::kChildren}));
}

TEST(Observation, FiresOnceOnTheFirstChangeOfAPropertyRead) {
    Note note;
    int fired = 0;
    auto handle = observeOnce([&] { (void)note.text.get(); }, [&] { ++fired; });
    EXPECT_TRUE(handle.isArmed());
    note.children.set({});  // not read: no effect
    EXPECT_EQ(fired, 0);
    note.text.set("x");
    note.text.set("y");  // fires once only
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(handle.isArmed());
}

TEST(Observation, EqualAssignmentDoesNotFireAndRearmingWatchesAgain) {
    Note note;
    note.text.set("same");
    int fired = 0;
    ObservationHandle handle;
    std::function<void()> arm = [&] {
        handle = observeOnce([&] { (void)note.text.get(); }, [&] {
            ++fired;
        });
    };
    arm();
    note.text.set("same");
    EXPECT_EQ(fired, 0);
    note.text.set("other");
    EXPECT_EQ(fired, 1);
    note.text.set("third");  // not re-armed yet
    EXPECT_EQ(fired, 1);
    arm();
    note.text.set("fourth");
    EXPECT_EQ(fired, 2);
}

TEST(Observation, CancelledOrDestroyedRegistrationsNeverFire) {
    Note note;
    int fired = 0;
    {
        auto handle = observeOnce([&] { (void)note.text.get(); }, [&] { ++fired; });
    }
    auto cancelled = observeOnce([&] { (void)note.text.get(); }, [&] { ++fired; });
    cancelled.cancel();
    note.text.set("changed");
    EXPECT_EQ(fired, 0);
}

TEST(Observation, ReadsOutsideAScopeAndPeeksAreNotRecorded) {
    Note note;
    (void)note.text.get();
    int fired = 0;
    auto handle = observeOnce([&] { (void)note.text.peek(); }, [&] { ++fired; });
    EXPECT_FALSE(handle.isArmed());
    note.text.set("x");
    EXPECT_EQ(fired, 0);
}

TEST(Observation, ObjectGoingAwayDisarmsRegistrationsOnIt) {
    auto note = std::make_unique<Note>();
    int fired = 0;
    auto handle = observeOnce([&] { (void)note->text.get(); }, [&] { ++fired; });
    note.reset();
    Note other;  // may reuse the address
    other.text.set("x");
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace lumora
