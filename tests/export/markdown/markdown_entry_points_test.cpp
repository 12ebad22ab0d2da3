// The Markdown exports as the export service starts them: the save panel each asks with,
// what it writes where, and what the service reports.
#include "export/export_service.h"
#include "export/media/left_out_media.h"

#include "../export_test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

using testing::readFile;
using testing::writeFile;

struct Chooser {
    std::vector<SavePanel> panels;
    std::optional<SaveChoice> choice;
    SaveChooser function() {
        return [this](const SavePanel& panel) {
            panels.push_back(panel);
            return choice;
        };
    }
};

TEST(MarkdownEntryPoints, PlainMarkdownWithoutMediaIsOneFile) {
    QTemporaryDir root;
    Chooser chooser;
    chooser.choice = SaveChoice{root.filePath(u"Aula.md"_s), false};
    ExportService service(chooser.function());
    service.chooseAndExportMarkdown(u"# Olá\n"_s, std::nullopt, u"Aula"_s);
    ASSERT_EQ(chooser.panels.size(), 1u);
    EXPECT_EQ(chooser.panels[0].suggestedName, u"Aula.md"_s);
    EXPECT_EQ(chooser.panels[0].fileType, u"md"_s);
    EXPECT_EQ(service.exportedURL(), root.filePath(u"Aula.md"_s));
    EXPECT_EQ(service.progress(), 1.0);
    EXPECT_FALSE(service.isExporting());
    EXPECT_TRUE(QFile::exists(root.filePath(u"Aula.md"_s)));
}

TEST(MarkdownEntryPoints, PlainMarkdownWithPicturesFillsTheChosenFolder) {
    QTemporaryDir root;
    writeFile(root.filePath(u"deck/foto.png"_s), QByteArray("png"));
    Chooser chooser;
    chooser.choice = SaveChoice{root.filePath(u"saida/Aula"_s), false};
    ExportService service(chooser.function());
    service.chooseAndExportMarkdown(u"# Olá\n\n![](foto.png)\n"_s, root.filePath(u"deck"_s),
                                    u"Aula"_s);
    ASSERT_EQ(chooser.panels.size(), 1u);
    EXPECT_EQ(chooser.panels[0].suggestedName, u"Aula"_s);
    EXPECT_TRUE(chooser.panels[0].fileType.isEmpty());
    EXPECT_EQ(chooser.panels[0].message,
              u"O Markdown e as imagens serão salvos juntos nesta pasta."_s);
    EXPECT_EQ(service.exportedURL(), root.filePath(u"saida/Aula"_s));
    EXPECT_TRUE(QFile::exists(root.filePath(u"saida/Aula/Aula.md"_s)));
    EXPECT_TRUE(QFile::exists(root.filePath(u"saida/Aula/imagens/foto.png"_s)));
}

TEST(MarkdownEntryPoints, PlainMarkdownReportsTheMediaItLeftBehind) {
    QTemporaryDir root;
    writeFile(root.filePath(u"deck/foto.png"_s), QByteArray("png"));
    writeFile(root.filePath(u"fora.png"_s), QByteArray("secret"));
    Chooser chooser;
    chooser.choice = SaveChoice{root.filePath(u"saida/Aula"_s), false};
    ExportService service(chooser.function());
    const QString source = u"# Olá\n\n![](foto.png)\n\n![](../fora.png)\n"_s;
    service.chooseAndExportMarkdown(source, root.filePath(u"deck"_s), u"Aula"_s);
    EXPECT_EQ(service.leftOutMedia(),
              (LeftOutMedia{{u"../fora.png"_s, LeftOutMedium::Reason::unavailable}}));
    EXPECT_FALSE(QFile::exists(root.filePath(u"saida/Aula/imagens/fora.png"_s)));

    // A cancelled panel keeps the list; the next export starts it anew.
    chooser.choice.reset();
    service.chooseAndExportMarkdown(u"# Olá\n"_s, root.filePath(u"deck"_s), u"Aula"_s);
    EXPECT_EQ(service.leftOutMedia().size(), 1u);
    chooser.choice = SaveChoice{root.filePath(u"Aula.md"_s), false};
    service.chooseAndExportMarkdown(u"# Olá\n"_s, root.filePath(u"deck"_s), u"Aula"_s);
    EXPECT_TRUE(service.leftOutMedia().empty());
}

TEST(LeftOutMediaList, OneNoticeGroupsTheMediaByReason) {
    using Reason = LeftOutMedium::Reason;
    LeftOutMedia media;
    LeftOutMediaList::add(media, u"falta.png"_s, Reason::unavailable);
    LeftOutMediaList::add(media, u"../logo.png"_s, Reason::outsideFolder);
    LeftOutMediaList::add(media, u"../logo.png"_s, Reason::outsideFolder);
    LeftOutMediaList::add(media, u"foto.png"_s, Reason::unsavedDocument);
    EXPECT_EQ(media.size(), 3u);
    EXPECT_EQ(LeftOutMediaList::message(media),
              u"Fora da pasta da apresentação (só a mídia dessa pasta entra na exportação):\n"
              "• ../logo.png\n\n"
              "A apresentação ainda não foi salva, e só a mídia da pasta dela entra na "
              "exportação:\n"
              "• foto.png\n\n"
              "Não encontradas ou ilegíveis:\n"
              "• falta.png"_s);
    EXPECT_TRUE(LeftOutMediaList::message({}).isEmpty());

    // A long list names the first of each reason and counts the rest.
    LeftOutMedia many;
    for (int i = 1; i <= 11; ++i) {
        LeftOutMediaList::add(many, u"f%1.png"_s.arg(i), Reason::unavailable);
    }
    const QString text = LeftOutMediaList::message(many);
    EXPECT_TRUE(text.contains(u"• f8.png\n• … e mais 3"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"f9.png"_s));
}

TEST(MarkdownEntryPoints, DialectMarkdownReportsItsRefusals) {
    QTemporaryDir root;
    Chooser chooser;
    chooser.choice = SaveChoice{root.filePath(u"Aula.md"_s), false};
    ExportService service(chooser.function());
    service.chooseAndExportLumoraMarkdown(u"# A\n\n![](foto.png)\n"_s, std::nullopt, u"Aula"_s);
    ASSERT_EQ(chooser.panels.size(), 1u);
    EXPECT_EQ(chooser.panels[0].message,
              u"O Markdown Lumora e suas mídias locais serão salvos juntos."_s);
    EXPECT_EQ(service.error(),
              u"Salve a apresentação antes de exportar a mídia local “foto.png”."_s);
    EXPECT_FALSE(service.exportedURL());
    EXPECT_FALSE(QFile::exists(root.filePath(u"Aula.md"_s)));

    // An unsafe reference fails the scan; the export reports it and writes nothing.
    service.chooseAndExportLumoraMarkdown(u"# A\n\n![](/etc/hostname)\n"_s, root.path(), u"Aula"_s);
    EXPECT_TRUE(service.error().has_value());
    EXPECT_FALSE(QFile::exists(root.filePath(u"Aula.md"_s)));

    // A cancelled panel changes nothing, not even the last message.
    chooser.choice.reset();
    const auto before = service.error();
    service.chooseAndExportLumoraMarkdown(u"# A\n"_s, root.path(), u"Aula"_s);
    EXPECT_EQ(service.error(), before);
}

}  // namespace
}  // namespace lumora
