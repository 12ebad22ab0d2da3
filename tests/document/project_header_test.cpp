// The configuration keys in a deck header, the configuration file and media path safety.
#include "document/project/lumora_project.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace lumora {
namespace {

using namespace LumoraProject;

QString lines(std::initializer_list<const char*> parts) {
    QStringList list;
    for (const char* part : parts) {
        list.append(QString::fromUtf8(part));
    }
    return list.join(QLatin1Char('\n'));
}

TEST(ProjectHeader, LoadsConfigurationIntoAFencedHeader) {
    const QByteArray configuration = R"({"version": 1, "background": "#101010"})";
    EXPECT_EQ(effectiveMarkdown(QStringLiteral("# Oi"), configuration),
              lines({"---", "background: #101010", "---", "# Oi"}));
    // A header value of its own wins over the configuration's.
    EXPECT_EQ(
        effectiveMarkdown(lines({"---", "background: #222222", "---", "# Oi"}), configuration),
        lines({"---", "background: #222222", "---", "# Oi"}));
}

TEST(ProjectHeader, ConfigurationErrors) {
    const auto codeOf = [](const QByteArray& data) {
        try {
            (void)effectiveMarkdown(QStringLiteral("# Oi"), data);
        } catch (const ProjectError& error) {
            return std::make_pair(error.code(), error.localizedDescription());
        }
        return std::make_pair(0, QString());
    };
    EXPECT_EQ(codeOf(R"({"version": 2})"),
              std::make_pair(3, QStringLiteral("Esta versão do Lumora não abre configuration.json "
                                               "versão 2.")));
    const auto invalid =
        std::make_pair(2, QStringLiteral("O configuration.json do projeto Lumora não é válido."));
    EXPECT_EQ(codeOf(R"({"version": "1"})"), invalid);
    EXPECT_EQ(codeOf(R"({})"), invalid);
    EXPECT_EQ(codeOf(R"({"version": 1, "background": 3})"), invalid);
    EXPECT_EQ(codeOf("[1]"), invalid);
    EXPECT_EQ(codeOf("not json"), invalid);
}

TEST(ProjectHeader, CleansOnlyConfigurationKeys) {
    EXPECT_EQ(cleanMarkdown(lines({"---", "lumora-visual: {}", "---", "# A"})),
              QStringLiteral("# A"));
    EXPECT_EQ(cleanMarkdown(lines({"---", "title: T", "lumora-visual: {}", "---", "# A"})),
              lines({"---", "title: T", "---", "# A"}));
    const QString plain = lines({"---", "title: T", "---", "", "# A\r", "b"});
    EXPECT_EQ(cleanMarkdown(plain), plain);
    // A byte-order mark survives the removal of the first line.
    const QString bom =
        QString(QChar(0xFEFF)) + lines({"background: #000000", "title: T", "", "# A"});
    EXPECT_EQ(cleanMarkdown(bom), QString(QChar(0xFEFF)) + lines({"title: T", "", "# A"}));
}

TEST(ProjectHeader, HeaderLines) {
    // A space before the colon makes a key only in a fenced header, as the deck reads it.
    EXPECT_TRUE(metadataValues(QStringLiteral("background : x\n# A")).empty());
    EXPECT_EQ(metadataValues(lines({"---", "Background :\t'#FFF'\r", "---"})),
              (MetadataValues{{QStringLiteral("background"), QStringLiteral("#FFF")}}));
    // Lines of a footer block are not entries.
    const auto values =
        metadataValues(lines({"footer: <<<", "background: no", ">>>", "background: #123456"}));
    EXPECT_EQ(values.at(QStringLiteral("background")), QStringLiteral("#123456"));
}

TEST(ProjectHeader, InjectingKeepsExistingKeysAndMovesTheMark) {
    EXPECT_EQ(injecting({{QStringLiteral("background"), QStringLiteral("#1")}},
                        lines({"title: T", "", "# A"})),
              lines({"background: #1", "title: T", "", "# A"}));
    EXPECT_EQ(injecting({{QStringLiteral("background"), QStringLiteral("#1")}},
                        QString(QChar(0xFEFF)) + QStringLiteral("# A")),
              QString(QChar(0xFEFF)) + lines({"---", "background: #1", "---", "# A"}));
    const QString text = lines({"---", "background: #2", "---"});
    EXPECT_EQ(injecting({{QStringLiteral("background"), QStringLiteral("#1")}}, text), text);
}

// Only the header is split: the body after it, blank lines, separators and a final line
// feed included, comes back exactly, also when every header line is taken out.
TEST(ProjectHeader, TheBodyAfterTheHeaderComesBackUntouched) {
    const QString body = lines({"# A", "", "---", "", "# B\r", "", "```", "title: x", "```", ""});
    const QString bom(QChar(0xFEFF));
    const struct {
        QString text;
        QString clean;
        QString injected;
    } cases[] = {
        {lines({"---", "lumora-visual: {}", "---"}) + "\n" + body, body,
         lines({"---", "background: #1", "lumora-visual: {}", "---"}) + "\n" + body},
        {bom + lines({"---", "lumora-visual: {}", "---"}) + "\n" + body, bom + body,
         bom + lines({"---", "background: #1", "lumora-visual: {}", "---"}) + "\n" + body},
        {lines({"title: T", "background: #2"}) + "\n" + body, lines({"title: T"}) + "\n" + body,
         lines({"title: T", "background: #2"}) + "\n" + body},
        {body, body, lines({"---", "background: #1", "---"}) + "\n" + body},
        {lines({"---", "background: #2", "---"}), QString(),
         lines({"---", "background: #2", "---"})},
        {lines({"title: T", ""}), lines({"title: T", ""}),
         lines({"background: #1", "title: T", ""})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(cleanMarkdown(c.text), c.clean);
        EXPECT_EQ(injecting({{QStringLiteral("background"), QStringLiteral("#1")}}, c.text),
                  c.injected);
    }
}

TEST(ProjectHeader, ConfigurationDataKeepsOtherKeys) {
    const QByteArray previous = R"({"version": 1, "background": "#1", "extra": {"a/b": 2}})";
    const QByteArray data =
        configurationData(lines({"---", "lumora-thumbnail-index: 2", "---", "# A"}), previous);
    EXPECT_EQ(QString::fromUtf8(data).simplified(),
              QStringLiteral(
                  R"({ "extra" : { "a/b" : 2 }, "lumora-thumbnail-index" : "2", "version" : 1 })")
                  .simplified());
}

TEST(ProjectMediaPaths, PortablePaths) {
    EXPECT_EQ(portableAssetPath(QStringLiteral("fotos/My%20Pic.png?v=2")),
              QStringLiteral("fotos/My Pic.png"));
    EXPECT_EQ(portableAssetPath(QStringLiteral("https://example.com/a.png")), std::nullopt);
    // A path is normalised before it is judged.
    for (const auto& [written, path] :
         std::vector<std::pair<const char*, const char*>>{{"./img/a.png", "img/a.png"},
                                                          {"img/./a.png", "img/a.png"},
                                                          {"img//a.png", "img/a.png"},
                                                          {"img/../a.png", "a.png"}}) {
        EXPECT_EQ(portableAssetPath(QString::fromUtf8(written)), QString::fromUtf8(path))
            << written;
    }
    for (const char* unsafe : {"/x.png", "file:///x.png", "a\\b.png", "../x.png", "img/../../x.png",
                               "", ".", "Preview.PNG", "./preview.png", "%zz.png"}) {
        const QString raw = QString::fromUtf8(unsafe);
        try {
            (void)portableAssetPath(raw);
            ADD_FAILURE() << unsafe << " was accepted";
        } catch (const ProjectError& error) {
            EXPECT_EQ(error.localizedDescription(),
                      QStringLiteral("A mídia usa um caminho inseguro: ") + raw + QLatin1Char('.'));
        }
    }
}

TEST(ProjectMediaPaths, ReferencedPathsInFirstUseOrder) {
    const QString deck = lines({"---", "background-image: bg.png cover", "---", "", "# A", "",
                                "![x](a.png)", "", "---", "", "![y](b.png) ![z](a.png)", "",
                                "[.background-image: c.jpg]", "", "![w](https://e.com/r.png)"});
    EXPECT_EQ(referencedLocalAssetPaths(deck),
              (QStringList{QStringLiteral("a.png"), QStringLiteral("b.png"),
                           QStringLiteral("bg.png"), QStringLiteral("c.jpg")}));
}

}  // namespace
}  // namespace lumora
