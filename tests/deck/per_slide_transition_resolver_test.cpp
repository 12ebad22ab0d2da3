#include "deck/per_slide_transition_resolver.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using T = SlideTransition;

// Slides separated by "---" lines, each given as its own text.
QString deckOf(const QStringList& slides) {
    return slides.join(QStringLiteral("\n\n---\n\n"));
}

TEST(PerSlideTransitionResolverTest, FollowsTheGlobalTransitionWithoutDirectives) {
    const QString source = deckOf({"# Um", "# Dois", "Texto"});

    const PerSlideTransitionResolver fade(source, T::fade);
    EXPECT_EQ(fade.transitions, (std::vector<T>{T::fade, T::fade, T::fade}));
    EXPECT_EQ(fade.buildTransitions, (std::vector<std::optional<T>>(3, std::nullopt)));
    EXPECT_EQ(fade.buildTransition(1), T::fade);

    // Transitions that cannot run in place fade between build steps.
    const PerSlideTransitionResolver glitch(source, T::glitch);
    EXPECT_EQ(glitch.transitions, (std::vector<T>{T::glitch, T::glitch, T::glitch}));
    EXPECT_EQ(glitch.buildTransition(0), T::fade);

    const PerSlideTransitionResolver phosphor(source, T::phosphor);
    EXPECT_EQ(phosphor.buildTransition(2), T::phosphor);
}

TEST(PerSlideTransitionResolverTest, ReadsEachSlidesOwnDirective) {
    const struct {
        const char* slide;
        T expected;
    } cases[] = {
        {"# A\n\n[.slide-transition: false]", T::none},
        {"# A\n\n[.slide-transition: snow]", T::snow},
        {"# A\n\n[.slide-transition: interlace(0.4)]", T::interlace},
        {"# A\n\n[.Slide-Transition: Glitch]", T::glitch},
        {"# A\n\n[.slide-transition:   push  ]", T::fade},
        {"# A\n\n[.slide-transition: 2s]", T::none},  // unreadable: a cut, not the global
        {"# A\n\n[.slide-transition: wobble]", T::none},
        {"# A\n\n[.slide-transition: snow]\n\n[.slide-transition: terminal]", T::terminal},
        {"# A\n\n<!-- [.slide-transition: snow] -->", T::phosphor},
        {"# A\n\n[.slide-transition: snow] trailing", T::phosphor},
        {"# A\n\n```\n[.slide-transition: snow]\n```", T::phosphor},
    };
    for (const auto& c : cases) {
        const PerSlideTransitionResolver resolver(
            deckOf({QStringLiteral("# Capa"), QString::fromUtf8(c.slide)}), T::phosphor);
        ASSERT_EQ(resolver.transitions.size(), 2u) << c.slide;
        EXPECT_EQ(resolver.transitions[0], T::phosphor);
        EXPECT_EQ(resolver.transitions[1], c.expected) << c.slide;
    }
}

TEST(PerSlideTransitionResolverTest, KeepsAnExplicitBuildTransition) {
    const QString source = deckOf({
        "# Um\n\n[.build-transition: glitch]",
        "# Dois\n\n[.slide-transition: snow]",
        "# Três\n\n[.slide-transition: fade]\n\n[.build-transition: false]",
        "<!--\n# Oculto\n-->",
    });
    const PerSlideTransitionResolver resolver(source, T::phosphor);
    ASSERT_EQ(resolver.transitions.size(), 4u);  // the hidden slide keeps its index
    EXPECT_EQ(resolver.buildTransitions[0], T::glitch);
    EXPECT_EQ(resolver.buildTransition(0), T::glitch);
    EXPECT_EQ(resolver.buildTransition(1), T::fade);  // snow cannot run in place
    EXPECT_EQ(resolver.buildTransitions[2], T::none);
    EXPECT_EQ(resolver.buildTransition(2), T::none);
    EXPECT_EQ(resolver.transitions[3], T::phosphor);
    EXPECT_EQ(resolver.buildTransition(4), T::none);
    EXPECT_EQ(resolver.buildTransition(-1), T::none);
}

TEST(PerSlideTransitionResolverTest, AnEmptyTextGivesEmptyLists) {
    const PerSlideTransitionResolver fromText(QString(), T::fade);
    EXPECT_EQ(fromText, PerSlideTransitionResolver());
    EXPECT_EQ(fromText.buildTransition(0), T::none);
}

}  // namespace
}  // namespace lumora
