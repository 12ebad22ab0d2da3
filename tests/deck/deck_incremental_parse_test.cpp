// Reading an edited text again while taking over the slides the edit left alone: the deck
// must be the one a full reading gives, and untouched text must come back byte for byte.
#include "deck/deck_parser.h"
#include "deck/deck_writer.h"
#include "deck_test_print.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace lumora {
namespace {

// Everything a reading fills, model and bookkeeping, as text.
QStringList described(const Deck& deck) {
    QStringList out;
    for (const auto& entry : deck.meta.peek()) {
        out << QStringLiteral("meta ") + entry->key.peek() + QLatin1Char('=') + entry->value.peek();
    }
    out << QStringLiteral("fenced %1").arg(deck.yamlFenced);
    out << QStringLiteral("headerRaw ") + deck.headerRaw.value_or(QStringList{"-"}).join('|');
    out << QStringLiteral("headerCanonical ") +
               deck.headerCanonical.value_or(QStringList{"-"}).join('|');
    out << QStringLiteral("leading ") + deck.headerLeading.join('|');
    out << QStringLiteral("unread %1").arg(deck.headerUnread);
    for (const auto& entry : deck.meta.peek()) {
        out << QStringLiteral("nested ") + entry->nested.join('|');
    }
    out << QStringLiteral("blockKeys ") +
               QStringList(deck.blockMetaKeys.begin(), deck.blockMetaKeys.end()).join('|');
    for (const auto& slide : deck.slides.peek()) {
        out << QStringLiteral("slide at %1").arg(slide->sourceLine);
        out << QStringLiteral("prefix ") + slide->prefix.join('|');
        out << QStringLiteral("raw ") + slide->raw.value_or(QStringList{"-"}).join('|');
        out << QStringLiteral("canonical ") + slide->canonical.value_or(QStringList{"-"}).join('|');
        out << QStringLiteral("model ") + DeckWriter::slideLines(*slide, false).join('|');
        out << QStringLiteral("notes ") + slide->notes.peek();
        for (const auto& block : slide->blocks.peek()) {
            out << QStringLiteral("block raw ") + block->raw.value_or(QStringList{"-"}).join('|') +
                       QStringLiteral(" canonical ") +
                       block->canonical.value_or(QStringList{"-"}).join('|');
        }
    }
    out << QStringLiteral("trailing ") + deck.trailing.join('|');
    return out;
}

struct Edit {
    const char* name;
    const char* before;
    const char* after;
    int reused;  // slides the second reading takes over
};

TEST(IncrementalParse, GivesTheDeckOfAFullReadingAndReadsOnlyTouchedSlides) {
    const char* base =
        "title: Teste\naccent: #FFB000\n\n# Um\n\nTexto **forte**.\n\n---\n\n## Dois\n\n"
        "- a\n- b\n\n^ nota\n\n---\n\n## Três\n\n```js\nlet x = 1\n```\n\n---\n\n## Quatro\n";
    const Edit edits[] = {
        {"inside a slide", base,
         "title: Teste\naccent: #FFB000\n\n# Um\n\nTexto **forte**.\n\n---\n\n## Dois\n\n"
         "- a\n- bc\n\n^ nota\n\n---\n\n## Três\n\n```js\nlet x = 1\n```\n\n---\n\n## Quatro\n",
         3},
        {"a line added inside a slide moves the later ones", base,
         "title: Teste\naccent: #FFB000\n\n# Um\n\nTexto **forte**.\n\nMais.\n\n---\n\n## Dois\n\n"
         "- a\n- b\n\n^ nota\n\n---\n\n## Três\n\n```js\nlet x = 1\n```\n\n---\n\n## Quatro\n",
         3},
        {"across a separator", base,
         "title: Teste\naccent: #FFB000\n\n# Um\n\nTexto **forte**.\n\n---\n\n## Dois\n\n"
         "- a\n- b\n\n^ nota\n\n---\n\n## Treis\n\n```js\nlet x = 2\n```\n\n---\n\n## Quatro\n",
         3},
        {"one edit over two slides", base,
         "title: Teste\naccent: #FFB000\n\n# Um\n\nTexto **fraco**.\n\n---\n\n## Dos\n\n"
         "- a\n- b\n\n^ nota\n\n---\n\n## Três\n\n```js\nlet x = 1\n```\n\n---\n\n## Quatro\n",
         2},
        {"header value", base,
         "title: Outro\naccent: #FFB000\n\n# Um\n\nTexto **forte**.\n\n---\n\n## Dois\n\n"
         "- a\n- b\n\n^ nota\n\n---\n\n## Três\n\n```js\nlet x = 1\n```\n\n---\n\n## Quatro\n",
         4},
        {"header line added", base,
         "title: Teste\naccent: #FFB000\nfooter: Rodapé\n\n# Um\n\nTexto **forte**.\n\n---\n\n"
         "## Dois\n\n- a\n- b\n\n^ nota\n\n---\n\n## Três\n\n```js\nlet x = 1\n```\n\n---\n\n"
         "## Quatro\n",
         4},
        {"header that makes headings divide slides", base,
         "title: Teste\naccent: #FFB000\nslide-dividers: ##\n\n# Um\n\nTexto **forte**.\n\n"
         "## Meio\n\n---\n\n## Dois\n\n- a\n- b\n\n^ nota\n\n---\n\n## Três\n\n```js\n"
         "let x = 1\n```\n\n---\n\n## Quatro\n",
         4},
        {"deleting a separator", base,
         "title: Teste\naccent: #FFB000\n\n# Um\n\nTexto **forte**.\n\n---\n\n## Dois\n\n"
         "- a\n- b\n\n^ nota\n\n\n## Três\n\n```js\nlet x = 1\n```\n\n---\n\n## Quatro\n",
         2},
        {"adding a separator", base,
         "title: Teste\naccent: #FFB000\n\n# Um\n\n---\n\nTexto **forte**.\n\n---\n\n## Dois\n\n"
         "- a\n- b\n\n^ nota\n\n---\n\n## Três\n\n```js\nlet x = 1\n```\n\n---\n\n## Quatro\n",
         3},
        {"an opened fence swallows slides up to its close", base,
         "title: Teste\naccent: #FFB000\n\n# Um\n\n```\nTexto **forte**.\n\n---\n\n## Dois\n\n"
         "- a\n- b\n\n^ nota\n\n---\n\n## Três\n\n```js\nlet x = 1\n```\n\n---\n\n## Quatro\n",
         1},
        {"a comment opened in the header", base,
         "title: Teste\naccent: #FFB000\n<!--\n\n# Um\n\nTexto **forte**.\n\n-->\n---\n\n## "
         "Dois\n\n"
         "- a\n- b\n\n^ nota\n\n---\n\n## Três\n\n```js\nlet x = 1\n```\n\n---\n\n## Quatro\n",
         3},
        {"trailing separator and blank lines", base,
         "title: Teste\naccent: #FFB000\n\n# Um\n\nTexto **forte**.\n\n---\n\n## Dois\n\n"
         "- a\n- b\n\n^ nota\n\n---\n\n## Três\n\n```js\nlet x = 1\n```\n\n---\n\n## "
         "Quatro\n\n---\n\n",
         4},
        {"identical slides are each taken once", "# A\n\n---\n\n# B\n\n---\n\n# B\n\n---\n\n# B\n",
         "# Á\n\n---\n\n# B\n\n---\n\n# B\n\n---\n\n# B\n", 3},
        {"a doubled byte-order mark keeps one",
         "\xEF\xBB\xBF\xEF\xBB\xBFtitle: X\n\n# A\n\n---\n\n# B\n",
         "\xEF\xBB\xBF\xEF\xBB\xBFtitle: X\n\n# A\n\n---\n\n# Bc\n", 1},
        // Lines the reading of the header looked at: taking away the line of text that
        // kept a fenced header open makes it closed by a later "---".
        {"a fenced header closed far down",
         "---\ntitle: A\n\nautor: B\n\n# Um\n\ntexto\n\n---\n\n# Dois\n",
         "---\ntitle: A\n\nautor: B\n\n# Um\n\n\n\n---\n\n# Dois\n", 1},
        {"fenced header and line ends", "---\ntitle: X\n---\r\n\r\n# A\r\n\r\n---\r\n\r\n# B\r\n",
         "---\ntitle: Y\n---\r\n\r\n# A\r\n\r\n---\r\n\r\n# B\r\n", 2},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const QString after = QString::fromUtf8(edit.after);
        const auto before = DeckParser::parse(QString::fromUtf8(edit.before));
        const auto full = DeckParser::parse(after);
        const auto incremental = DeckParser::parse(after, before->slides.peek());
        EXPECT_EQ(described(*incremental), described(*full));
        // Read again from the earlier reading: the cuts before and after the edit are taken
        // over, the same slides are.
        const auto resumed = DeckParser::parse(after, before->slides.peek(), *before);
        EXPECT_EQ(described(*resumed), described(*full));
        EXPECT_EQ(DeckParser::slideSourceLines(after, *resumed),
                  DeckParser::slideSourceLines(after));
        QString normalized = after;
        normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The reader drops one leading byte-order mark.
        if (normalized.startsWith(QChar(0xFEFF))) {
            normalized.remove(0, 1);
        }
        EXPECT_EQ(DeckWriter::lines(*incremental).join('\n'), normalized);

        const std::set<const Slide*> old = [&] {
            std::set<const Slide*> slides;
            for (const auto& slide : before->slides.peek()) {
                slides.insert(slide.get());
            }
            return slides;
        }();
        std::set<const Slide*> taken;
        for (const auto& slide : incremental->slides.peek()) {
            if (old.count(slide.get()) > 0) {
                EXPECT_TRUE(taken.insert(slide.get()).second) << "a slide was taken twice";
            }
        }
        EXPECT_EQ(int(taken.size()), edit.reused);
        std::set<const Slide*> resumedTaken;
        for (const auto& slide : resumed->slides.peek()) {
            if (old.count(slide.get()) > 0) {
                EXPECT_TRUE(resumedTaken.insert(slide.get()).second) << "a slide was taken twice";
            }
        }
        EXPECT_EQ(int(resumedTaken.size()), edit.reused);
    }
}

// A text made of the pieces that steer the cutting: separators, fences, comments, divider
// headings, blank runs, notes.
QString editedBase() {
    return QStringLiteral(
        "---\ntitle: Base\nslide-dividers: ##\n---\n\n# Capa\n\nTexto.\n\n---\n\n"
        "## Um\n\n- a\n- b\n\n^ nota\n\n## Dois\n\n```js\nlet a = 1\n---\n```\n\n"
        "---\n\n<!-- comentário\n---\n-->\n\n### Três\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n"
        "---\n\n\n\n---\n\n~~~\n## dentro\n~~~\n\nÚltimo ✓ 😀\n\n---\n\n$$ x $$\n");
}

// Edits that keep being read from the reading before: typing, deleting, pasting across
// slides, going back to an earlier text (undo). Each result must be the deck a full
// reading gives, slide by slide, bookkeeping included.
TEST(IncrementalParse, ChainsOfEditsMatchFullReadings) {
    const QStringList pieces{
        QStringLiteral("a"),        QStringLiteral("\n"),       QStringLiteral("---"),
        QStringLiteral("\n---\n"),  QStringLiteral("```"),      QStringLiteral("\n```\n"),
        QStringLiteral("<!--"),     QStringLiteral("-->"),      QStringLiteral("## "),
        QStringLiteral("\n## X\n"), QStringLiteral("\n\n"),     QStringLiteral("^ "),
        QStringLiteral("😀"),        QStringLiteral("~~~\n"),    QStringLiteral("title: t\n"),
        QStringLiteral("\r\n"),     QStringLiteral("- item\n"), QStringLiteral(">>>\n"),
    };
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return bound == 0 ? 0u : (seed >> 8) % bound;
    };
    int writtenBack = 0;
    for (int chain = 0; chain < 40; ++chain) {
        SCOPED_TRACE(chain);
        // Every other chain starts from a header without its "---" lines.
        QString text = editedBase();
        if (chain % 2 == 1) {
            text.replace(QStringLiteral("---\ntitle: Base\nslide-dividers: ##\n---\n"),
                         QStringLiteral("title: Base\n"));
        }
        auto deck = DeckParser::parse(text);
        QStringList history{text};
        for (int step = 0; step < 25; ++step) {
            const std::uint32_t kind = next(10);
            const qsizetype at = qsizetype(next(std::uint32_t(text.size() + 1)));
            if (kind < 5) {
                text.insert(at, pieces[qsizetype(next(std::uint32_t(pieces.size())))]);
            } else if (kind < 8) {
                text.remove(at, qsizetype(next(kind == 7 ? 60 : 4)) + 1);
            } else if (kind == 8) {
                // Cut a run and paste it elsewhere, as moving text between slides does.
                const QString run = text.mid(at, qsizetype(next(80)));
                text.remove(at, run.size());
                text.insert(qsizetype(next(std::uint32_t(text.size() + 1))), run);
            } else {
                text = history[qsizetype(next(std::uint32_t(history.size())))];
            }
            // Surrogate pairs cut in half by a random position are not what an editor gives.
            if (!QStringView(text).isValidUtf16()) {
                text = history.back();
            }
            history.append(text);
            SCOPED_TRACE(text.toStdString());
            const auto full = DeckParser::parse(text);
            deck = DeckParser::parse(text, deck->slides.peek(), *deck);
            ASSERT_EQ(described(*deck), described(*full));
            ASSERT_EQ(DeckParser::slideSourceLines(text, *deck),
                      DeckParser::slideSourceLines(text));
            // Written back untouched, the deck is its text, which the session counts on to
            // skip writing a deck it has just read.
            if (DeckParser::writesBack(*deck, text)) {
                ++writtenBack;
                ASSERT_EQ(DeckWriter::lines(*deck).join(QLatin1Char('\n')), text);
            } else {
                ASSERT_TRUE(text.contains(QLatin1Char('\r')));
            }
        }
    }
    EXPECT_GT(writtenBack, 500);
}

TEST(IncrementalParse, AKeystrokeInALongDeckReadsOneSlide) {
    QString text = QStringLiteral("title: Longo\n\n");
    for (int i = 0; i < 1000; ++i) {
        text += QStringLiteral("%1## Slide %2\n\n- ponto %2\n\n^ nota %2\n")
                    .arg(i > 0 ? QStringLiteral("\n---\n\n") : QString())
                    .arg(i + 1);
    }
    const auto before = DeckParser::parse(text);
    QString typed = text;
    typed.insert(typed.indexOf(QStringLiteral("## Slide 501")) + 12, QLatin1Char('a'));
    const auto after = DeckParser::parse(typed, before->slides.peek(), *before);
    ASSERT_EQ(after->slides.peek().size(), 1000u);
    int same = 0;
    for (std::size_t i = 0; i < 1000; ++i) {
        same += after->slides.peek()[i] == before->slides.peek()[i] ? 1 : 0;
    }
    EXPECT_EQ(same, 999);
    EXPECT_NE(after->slides.peek()[500], before->slides.peek()[500]);
    EXPECT_EQ(after->slides.peek()[500]->displayTitle(), QStringLiteral("Slide 501a"));
    EXPECT_EQ(described(*after), described(*DeckParser::parse(typed)));
}

TEST(IncrementalParse, SourceLinesWithoutReadingSlides) {
    const QString text = QStringLiteral(
        "title: X\n\n# A\n\n```\n---\n```\n\n---\n\n<!-- # B -->\n\n---\n\n# C\n\n---\n\n");
    std::vector<int> full;
    const auto deck = DeckParser::parse(text);
    for (const auto& slide : deck->slides.peek()) {
        full.push_back(slide->sourceLine);
    }
    EXPECT_EQ(DeckParser::slideSourceLines(text), full);
    EXPECT_EQ(full.size(), 3u);
}

}  // namespace
}  // namespace lumora
