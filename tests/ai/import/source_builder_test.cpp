#include "ai/import/local_source_importer.h"

#include "platform/ai_error.h"

#include "import_failure.h"

#include "zip_builder.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::failure;

using LocalSourceImporter::makeSource;

AISource build(const std::vector<SourceSection>& sections) {
    return makeSource(QStringLiteral("T"), AISource::Kind::text, sections, {}, std::nullopt);
}

TEST(SourceBuilder, CutsAtSixThousandCharactersAndNumbersWithoutGaps) {
    const AISource one = build({{"Texto", QString(6000, u'a')}});
    ASSERT_EQ(one.parts.size(), 1u);
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
            .match(one.id)
            .hasMatch());
    EXPECT_EQ(one.parts[0].id, one.id + QStringLiteral("-1"));

    const AISource two = build({{"Texto", QString(6000, u'a') + u'b'}});
    ASSERT_EQ(two.parts.size(), 2u);
    EXPECT_EQ(two.parts[0].text.size(), 6000);
    EXPECT_EQ(two.parts[1].text, QStringLiteral("b"));
    EXPECT_EQ(two.parts[1].id, two.id + QStringLiteral("-2"));

    // Characters are what people count: "é" written as e + U+0301 is one.
    QString combined;
    for (int i = 0; i < 6000; ++i) {
        combined += QStringLiteral("e\u0301");
    }
    EXPECT_EQ(build({{"Texto", combined}}).parts.size(), 1u);
}

TEST(SourceBuilder, TrimsPiecesAndDropsBlankOnesWithoutUsingAnOrdinal) {
    // The second piece is all spaces; the third starts after more spaces.
    const QString text = QString(5998, u'a') + QString(6002 + 3, u' ') + QStringLiteral("fim");
    const AISource source = build({{"A", text}, {"B", QStringLiteral("  b  ")}});
    ASSERT_EQ(source.parts.size(), 3u);
    EXPECT_EQ(source.parts[0].text, QString(5998, u'a'));
    EXPECT_EQ(source.parts[1].text, QStringLiteral("fim"));
    EXPECT_EQ(source.parts[1].id, source.id + QStringLiteral("-2"));
    EXPECT_EQ(source.parts[2].location, QStringLiteral("B"));
    EXPECT_EQ(source.parts[2].id, source.id + QStringLiteral("-3"));
}

TEST(SourceBuilder, NormalisesLineEndsAndNul) {
    const AISource source = build({{"Texto", QStringLiteral("a\r\nb\rc") + QChar(u'\0') + u'd'}});
    EXPECT_EQ(source.parts[0].text, QStringLiteral("a\nb\rcd"));
}

TEST(SourceBuilder, EnforcesItsLimits) {
    // 80,000 characters pass, over 13 full parts and one more.
    std::vector<SourceSection> exact(16, {"S", QString(5000, u'x')});
    EXPECT_EQ(build(exact).characterCount(), 80000);
    exact.push_back({"S", QStringLiteral("y")});
    EXPECT_EQ(failure([&] { build(exact); }),
              "O material ultrapassa 80.000 caracteres. Importe um trecho menor.");

    std::vector<SourceSection> many(200, {"S", QStringLiteral("parte")});
    EXPECT_EQ(build(many).parts.size(), 200u);
    many.push_back({"S", QStringLiteral("parte")});
    EXPECT_EQ(failure([&] { build(many); }), "O material contém trechos demais para o piloto.");

    EXPECT_EQ(failure([] {
                  build({{"S", QStringLiteral(" \n\t ")}});
              }),
              "Não foi encontrado texto utilizável neste material.");
}

TEST(SourceBuilder, StopsWhenCancelled) {
    CancellationSource cancel;
    cancel.cancel();
    EXPECT_THROW(
        makeSource("T", AISource::Kind::text, {{"S", "a"}}, {}, std::nullopt, cancel.token()),
        CancellationError);
}

class TextFiles : public ::testing::Test {
  protected:
    QString file(const QString& name, const QByteArray& bytes) {
        return testing::writeFile(dir.filePath(name), bytes);
    }
    QTemporaryDir dir;
};

TEST_F(TextFiles, DispatchOnTheExtensionInLowerCase) {
    const AISource text = LocalSourceImporter::read(file("NOTAS.TXT", "Olá\r\nmundo"));
    EXPECT_EQ(text.kind, AISource::Kind::text);
    EXPECT_EQ(text.title, QStringLiteral("NOTAS.TXT"));
    EXPECT_EQ(text.parts[0].location, QStringLiteral("Texto"));
    EXPECT_EQ(text.parts[0].text, QStringLiteral("Olá\nmundo"));
    EXPECT_FALSE(text.origin.has_value());
    EXPECT_TRUE(text.warnings.isEmpty());
    EXPECT_EQ(LocalSourceImporter::read(file("a.Md", "# T")).kind, AISource::Kind::markdown);
    EXPECT_EQ(LocalSourceImporter::read(file("b.markdown", "x")).kind, AISource::Kind::markdown);
    for (const char* name : {"a.html", "a.htm", "a.docx", "sem-extensao"}) {
        EXPECT_EQ(failure([&] { LocalSourceImporter::read(file(name, "x")); }),
                  "Importe TXT, Markdown, PDF, PPTX, ODP ou uma página salva em HTML.")
            << name;
    }
    EXPECT_EQ(failure([&] { LocalSourceImporter::read(dir.path()); }), "Escolha um arquivo local.");
    const QString title = QString(250, u'n') + QStringLiteral(".txt");
    EXPECT_EQ(LocalSourceImporter::read(file(title, "x")).title, QString(240, u'n'));
}

TEST_F(TextFiles, DecodeUtf8OrUtf16ByItsMark) {
    const QString text = QStringLiteral("Ação");
    QByteArray little("\xFF\xFE");
    QByteArray big("\xFE\xFF");
    for (const QChar c : text) {
        little += char(c.unicode() & 0xFF);
        little += char(c.unicode() >> 8);
        big += char(c.unicode() >> 8);
        big += char(c.unicode() & 0xFF);
    }
    EXPECT_EQ(LocalSourceImporter::read(file("le.txt", little)).parts[0].text, text);
    EXPECT_EQ(LocalSourceImporter::read(file("be.txt", big)).parts[0].text, text);
    EXPECT_EQ(LocalSourceImporter::read(file("bom.txt", "\xEF\xBB\xBFOi")).parts[0].text, "Oi");

    const QString message = QStringLiteral("Use um arquivo de texto em UTF-8 ou UTF-16.");
    EXPECT_EQ(failure([&] { LocalSourceImporter::read(file("nomark.txt", little.mid(2))); }),
              message);
    EXPECT_EQ(failure([&] { LocalSourceImporter::read(file("latin1.txt", "caf\xE9")); }), message);
}

TEST_F(TextFiles, RefuseFilesOverTwentyMegabytesBeforeReading) {
    const QString path = dir.filePath("grande.txt");
    QFile big(path);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(20'000'001));
    big.close();
    EXPECT_EQ(failure([&] { LocalSourceImporter::read(path); }),
              "O piloto aceita arquivos de até 20 MB.");
    EXPECT_EQ(failure([&] { LocalSourceImporter::read(file("branco.md", " \n \n")); }),
              "Não foi encontrado texto utilizável neste material.");
}

}  // namespace
}  // namespace lumora
