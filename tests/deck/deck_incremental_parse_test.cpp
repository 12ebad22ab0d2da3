// Reading an edited text again while taking over the slides the edit left alone: the deck
// must be the one a full reading gives, and untouched text must come back byte for byte.
#include "deck/deck_parser.h"
#include "deck/deck_writer.h"
#include "deck_test_print.h"

#include <gtest/gtest.h>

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
    out << QStringLiteral("blockKeys ") + QStringList(deck.blockMetaKeys.begin(),
                                                      deck.blockMetaKeys.end())
                                              .join('|');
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
         "title: Teste\naccent: #FFB000\n<!--\n\n# Um\n\nTexto **forte**.\n\n-->\n---\n\n## Dois\n\n"
         "- a\n- b\n\n^ nota\n\n---\n\n## Três\n\n```js\nlet x = 1\n```\n\n---\n\n## Quatro\n",
         3},
        {"trailing separator and blank lines", base,
         "title: Teste\naccent: #FFB000\n\n# Um\n\nTexto **forte**.\n\n---\n\n## Dois\n\n"
         "- a\n- b\n\n^ nota\n\n---\n\n## Três\n\n```js\nlet x = 1\n```\n\n---\n\n## Quatro\n\n---\n\n",
         4},
        {"identical slides are each taken once",
         "# A\n\n---\n\n# B\n\n---\n\n# B\n\n---\n\n# B\n",
         "# Á\n\n---\n\n# B\n\n---\n\n# B\n\n---\n\n# B\n", 3},
        {"fenced header and line ends",
         "---\ntitle: X\n---\r\n\r\n# A\r\n\r\n---\r\n\r\n# B\r\n",
         "---\ntitle: Y\n---\r\n\r\n# A\r\n\r\n---\r\n\r\n# B\r\n", 2},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const QString after = QString::fromUtf8(edit.after);
        const auto before = DeckParser::parse(QString::fromUtf8(edit.before));
        const auto full = DeckParser::parse(after);
        const auto incremental = DeckParser::parse(after, before->slides.peek());
        EXPECT_EQ(described(*incremental), described(*full));
        QString normalized = after;
        normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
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
    }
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
