#include "ai/import/office_source_importer.h"
#include "ai/import/local_source_importer.h"
#include "ai/import/open_xml_relationships.h"

#include "platform/ai_error.h"

#include "import_failure.h"

#include "zip_builder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace lumora {
namespace {

using testing::failure;

using testing::buildZip;
using testing::ZipMember;

const QByteArray kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QString kLastWarning = QStringLiteral(
    "Animações, transições, tabelas e o estilo do arquivo original não são "
    "preservados. A ordem de leitura pode exigir conferência.");

QByteArray slideXml(const QStringList& paragraphs) {
    QByteArray body;
    for (const QString& p : paragraphs) {
        body += "<a:p><a:r><a:t>" + p.toHtmlEscaped().toUtf8() + "</a:t></a:r></a:p>";
    }
    return R"(<?xml version="1.0"?><p:sld xmlns:p="p" xmlns:a="a"><p:cSld><p:spTree><p:sp><p:txBody>)" +
           body + "</p:txBody></p:sp></p:spTree></p:cSld></p:sld>";
}

QByteArray relationships(const QList<std::tuple<QByteArray, QByteArray, QByteArray>>& rels,
                         bool external = false) {
    QByteArray out = R"(<?xml version="1.0"?><Relationships xmlns="r">)";
    for (const auto& [id, type, target] : rels) {
        out += "<Relationship Id=\"" + id + "\" Type=\"" + kRel + "/" + type + "\" Target=\"" +
               target + "\"" + (external ? " TargetMode=\"External\"" : "") + "/>";
    }
    return out + "</Relationships>";
}

// A presentation whose slide list names the given relationship ids in order.
QByteArray presentation(const QList<QByteArray>& ids) {
    QByteArray list;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        list += "<p:sldId id=\"" + QByteArray::number(256 + i) + "\" r:id=\"" + ids[i] + "\"/>";
    }
    return R"(<?xml version="1.0"?><p:presentation xmlns:p="p" xmlns:r="r"><p:sldIdLst>)" + list +
           "</p:sldIdLst></p:presentation>";
}

class OfficeImport : public ::testing::Test {
  protected:
    QString write(const QString& name, const std::vector<ZipMember>& members) {
        return testing::writeFile(dir.filePath(name), buildZip(members));
    }
    AISource pptx(const std::vector<ZipMember>& members) {
        return LocalSourceImporter::read(write("a.pptx", members));
    }
    QTemporaryDir dir;
};

TEST_F(OfficeImport, PptxFollowsTheSlideListWithNotesAndWarnings) {
    const AISource source = pptx({
        {"ppt/presentation.xml", presentation({"rId3", "rId1", "rId9", "rId2"})},
        {"ppt/_rels/presentation.xml.rels",
         relationships({{"rId1", "slide", "slides/slide1.xml"},
                        {"rId2", "slide", "/ppt/slides/slide2.xml"},
                        {"rId3", "slide", "slides/slide3.xml"},
                        {"rId9", "slide", "slides/slide9.xml"}})},
        {"ppt/slides/slide1.xml", slideXml({"Um"})},
        {"ppt/slides/slide2.xml",
         R"(<p:sld xmlns:p="p" xmlns:a="a"><a:p><a:r><a:t>Linha</a:t></a:r><a:br/><a:r><a:t>quebrada</a:t></a:r></a:p></p:sld>)"},
        {"ppt/slides/slide3.xml", slideXml({"Três", "  ", "fim"})},
        {"ppt/slides/_rels/slide3.xml.rels",
         relationships({{"rId1", "notesSlide", "../notesSlides/notesSlide3.xml"},
                        {"rId2", "image", "../media/image1.png"}})},
        {"ppt/notesSlides/notesSlide3.xml", slideXml({"Fale devagar"})},
    });
    EXPECT_EQ(source.kind, AISource::Kind::pptx);
    std::vector<std::pair<QString, QString>> parts;
    for (const AISourcePart& part : source.parts) {
        parts.emplace_back(part.location, part.text);
    }
    EXPECT_EQ(parts, (std::vector<std::pair<QString, QString>>{{"Slide 1", "Três\nfim"},
                                                               {"Slide 1 — notas", "Fale devagar"},
                                                               {"Slide 2", "Um"},
                                                               {"Slide 4", "Linha\nquebrada"}}));
    EXPECT_EQ(source.warnings,
              QStringList({"Slide 3: parte ausente no arquivo.",
                           "Imagens não são interpretadas nesta entrega, inclusive em: slide 1.",
                           kLastWarning}));
}

TEST_F(OfficeImport, PptxFallsBackToSlidePartsByNumber) {
    // An external relationship is no slide of the package.
    const AISource source = pptx({
        {"ppt/presentation.xml", presentation({"rId1"})},
        {"ppt/_rels/presentation.xml.rels",
         relationships({{"rId1", "slide", "https://exemplo.invalid/slide.xml"}}, true)},
        {"ppt/slides/slide10.xml", slideXml({"dez"})},
        {"ppt/slides/slide2.xml", slideXml({"dois"})},
        {"ppt/slides/slideX.xml", slideXml({"zero"})},
    });
    ASSERT_EQ(source.parts.size(), 3u);
    EXPECT_EQ(source.parts[0].text, QStringLiteral("zero"));
    EXPECT_EQ(source.parts[1].text, QStringLiteral("dois"));
    EXPECT_EQ(source.parts[2].text, QStringLiteral("dez"));
}

TEST_F(OfficeImport, PptxListsSlidesWithoutTextAndReadsNoMalformedXml) {
    std::vector<ZipMember> members = {{"ppt/presentation.xml", "<p:presentation xmlns:p='p'/>"},
                                      {"ppt/slides/slide1.xml", slideXml({"único texto"})}};
    for (int n = 2; n <= 14; ++n) {
        members.push_back({"ppt/slides/slide" + QByteArray::number(n) + ".xml", slideXml({})});
    }
    // Malformed, and a part with a DTD whose entities would expand: both read as no text.
    members[2].data = "<p:sld><a:p><a:t>sem fim";
    members[3].data =
        R"(<?xml version="1.0"?><!DOCTYPE x [<!ENTITY a "aaaaaaaaaa">]><x><a:p><a:t>&a;&a;</a:t></a:p></x>)";
    const AISource source = pptx(members);
    ASSERT_EQ(source.parts.size(), 1u);
    EXPECT_EQ(source.warnings.first(),
              "Sem texto extraído em: slide 2, slide 3, slide 4, slide 5, slide 6, slide 7, "
              "slide 8, slide 9, slide 10, slide 11, slide 12, slide 13 e outros. O conteúdo pode "
              "estar em imagens ou formas.");
    EXPECT_EQ(source.warnings.last(), kLastWarning);
}

TEST_F(OfficeImport, PptxRefusals) {
    EXPECT_EQ(failure([&] {
                  pptx({{"content.xml", "<x/>"}});
              }),
              "Este arquivo não parece um PPTX. Salve novamente pelo PowerPoint ou Keynote.");
    EXPECT_EQ(failure([&] {
                  pptx({{"ppt/presentation.xml", "<x/>"}});
              }),
              "Nenhum slide foi encontrado neste arquivo.");
    std::vector<ZipMember> many = {{"ppt/presentation.xml", "<x/>"}};
    for (int n = 1; n <= 201; ++n) {
        many.push_back({"ppt/slides/slide" + QByteArray::number(n) + ".xml", "<broken"});
    }
    EXPECT_EQ(failure([&] { pptx(many); }), "O piloto aceita apresentações de até 200 slides.");
}

TEST_F(OfficeImport, OnePartNamedByEverySlideStopsAtTheCharacterLimit) {
    // 200 slides listing the same 1,000-character part: the gathering stops at 80,000.
    QList<QByteArray> ids;
    QList<std::tuple<QByteArray, QByteArray, QByteArray>> rels;
    for (int i = 1; i <= 200; ++i) {
        ids << "rId" + QByteArray::number(i);
        rels.append({ids.last(), "slide", "slides/slide1.xml"});
    }
    EXPECT_EQ(failure([&] {
                  pptx({{"ppt/presentation.xml", presentation(ids)},
                        {"ppt/_rels/presentation.xml.rels", relationships(rels)},
                        {"ppt/slides/slide1.xml", slideXml({QString(1000, u'x')})}});
              }),
              "O material ultrapassa 80.000 caracteres. Importe um trecho menor.");
}

TEST_F(OfficeImport, OdpReadsPagesNotesSpacesAndImages) {
    const QByteArray content = R"(<?xml version="1.0"?>
<office:document-content xmlns:office="o" xmlns:draw="d" xmlns:text="t" xmlns:presentation="p">
<office:body><office:presentation>
<draw:page><draw:frame><draw:text-box>
  <text:h>Título</text:h>
  <text:p>a<text:s text:c="3"/>b<text:s text:c="500"/>c<text:s text:c="0"/>d<text:s/>e<text:tab/>f<text:line-break/>g</text:p>
</draw:text-box></draw:frame>
<presentation:notes><draw:frame><draw:text-box><text:p>Nota um</text:p></draw:text-box></draw:frame></presentation:notes>
</draw:page>
<draw:page><draw:frame><draw:image/></draw:frame>
<presentation:notes><draw:frame><draw:text-box><text:p>Só nota</text:p></draw:text-box></draw:frame></presentation:notes>
</draw:page>
</office:presentation></office:body></office:document-content>)";
    const AISource source = LocalSourceImporter::read(write("b.odp", {{"content.xml", content}}));
    EXPECT_EQ(source.kind, AISource::Kind::odp);
    ASSERT_EQ(source.parts.size(), 3u);
    EXPECT_EQ(source.parts[0].location, QStringLiteral("Slide 1"));
    EXPECT_EQ(source.parts[0].text,
              QStringLiteral("Título\na   b") + QString(64, u' ') + QStringLiteral("c d e\tf\ng"));
    EXPECT_EQ(source.parts[1].location, QStringLiteral("Slide 1 — notas"));
    EXPECT_EQ(source.parts[2].location, QStringLiteral("Slide 2 — notas"));
    EXPECT_EQ(source.warnings,
              QStringList({"Sem texto extraído em: slide 2. O conteúdo pode estar em imagens ou "
                           "formas.",
                           "Imagens não são interpretadas nesta entrega, inclusive em: slide 2.",
                           kLastWarning}));

    EXPECT_EQ(failure([&] {
                  LocalSourceImporter::read(write("c.odp", {{"mimetype", "x"}}));
              }),
              "Este arquivo não parece um ODP. Salve novamente pelo LibreOffice ou Keynote.");
    EXPECT_EQ(failure([&] {
                  LocalSourceImporter::read(write("d.odp", {{"content.xml", "<draw:page>"}}));
              }),
              "Nenhum slide foi encontrado neste arquivo.");
}

TEST_F(OfficeImport, StopWhenCancelled) {
    CancellationSource cancel;
    cancel.cancel();
    const QString deck = write(
        "c.pptx", {{"ppt/presentation.xml", "<x/>"}, {"ppt/slides/slide1.xml", slideXml({"um"})}});
    EXPECT_THROW(OfficeSourceImporter::pptx(deck, "c.pptx", cancel.token()), CancellationError);
    const QString pages =
        write("c.odp", {{"content.xml", "<draw:page><text:p>a</text:p></draw:page>"}});
    EXPECT_THROW(OfficeSourceImporter::odp(pages, "c.odp", cancel.token()), CancellationError);
}

TEST(OfficeNames, ResolveTargetsInsideThePackage) {
    using OpenXMLRelationships::resolve;
    EXPECT_EQ(resolve("../notesSlides/notesSlide3.xml", "ppt/slides"),
              QStringLiteral("ppt/notesSlides/notesSlide3.xml"));
    EXPECT_EQ(resolve("/ppt/slides/slide1.xml", "x"), QStringLiteral("ppt/slides/slide1.xml"));
    EXPECT_EQ(resolve("../../../../etc/passwd", "ppt/slides"), QStringLiteral("etc/passwd"));
    EXPECT_EQ(resolve("./a%20b.xml", ""), QStringLiteral("a%20b.xml"));
    EXPECT_EQ(OfficeSourceImporter::list({1, 4, 9}), QStringLiteral("slide 1, slide 4, slide 9"));
}

}  // namespace
}  // namespace lumora
