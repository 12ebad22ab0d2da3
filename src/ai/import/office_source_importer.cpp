#include "ai/import/office_source_importer.h"

#include "ai/import/drawingml_text_parser.h"
#include "ai/import/local_source_importer.h"
#include "ai/import/open_document_parser.h"
#include "ai/import/open_xml_relationships.h"
#include "ai/import/zip_archive.h"
#include "platform/ai_error.h"
#include "platform/qstring_text.h"

#include <algorithm>

namespace lumora::OfficeSourceImporter {

namespace {

const QString kNotesSuffix = QStringLiteral(" — notas");

// The sections gathered so far, held to the builder's character limit as they grow, so a
// package that names one large part many times is not read to its end.
class Sections {
  public:
    void add(const QString& location, const QString& text) {
        total_ += characterCount(LocalSourceImporter::normalizedSectionText(text));
        if (total_ > LocalSourceImporter::kMaxSourceCharacters) {
            throw AIError(QStringLiteral(
                "O material ultrapassa 80.000 caracteres. Importe um trecho menor."));
        }
        sections_.push_back({location, text});
    }
    const std::vector<SourceSection>& all() const { return sections_; }

  private:
    std::vector<SourceSection> sections_;
    qsizetype total_ = 0;
};

QString slideLabel(int n) {
    return QStringLiteral("Slide %1").arg(n);
}

QStringList coverage(const QList<int>& empty, const QList<int>& illustrated) {
    QStringList warnings;
    if (!empty.isEmpty()) {
        warnings << QStringLiteral("Sem texto extraído em: ") + list(empty) +
                        QStringLiteral(". O conteúdo pode estar em imagens ou formas.");
    }
    if (!illustrated.isEmpty()) {
        warnings << QStringLiteral("Imagens não são interpretadas nesta entrega, inclusive em: ") +
                        list(illustrated) + u'.';
    }
    warnings << QStringLiteral(
        "Animações, transições, tabelas e o estilo do arquivo original não "
        "são preservados. A ordem de leitura pode exigir conferência.");
    return warnings;
}

[[noreturn]] void noSlides() {
    throw AIError(QStringLiteral("Nenhum slide foi encontrado neste arquivo."));
}

[[noreturn]] void tooManySlides() {
    throw AIError(QStringLiteral("O piloto aceita apresentações de até 200 slides."));
}

}  // namespace

QString list(const QList<int>& slides) {
    QStringList names;
    for (qsizetype i = 0; i < std::min<qsizetype>(12, slides.size()); ++i) {
        names << QStringLiteral("slide %1").arg(slides[i]);
    }
    return names.join(QStringLiteral(", ")) +
           (slides.size() > 12 ? QStringLiteral(" e outros") : QString());
}

QStringList numbered(const QStringList& names, const QString& prefix) {
    std::vector<std::pair<qlonglong, QString>> slides;
    for (const QString& name : names) {
        if (!name.startsWith(prefix) || !name.endsWith(QStringLiteral(".xml")) ||
            name.size() < prefix.size() + 4) {
            continue;
        }
        bool ok = false;
        const qlonglong number =
            QStringView(name).mid(prefix.size(), name.size() - prefix.size() - 4).toLongLong(&ok);
        slides.emplace_back(ok ? number : 0, name);
    }
    std::sort(slides.begin(), slides.end());
    QStringList ordered;
    for (const auto& slide : slides) {
        ordered << slide.second;
    }
    return ordered;
}

AISource pptx(const QString& path, const QString& title, const CancellationToken& cancel) {
    ZipArchive archive = ZipArchive::open(path);
    return pptx(archive, title, cancel);
}

AISource odp(const QString& path, const QString& title, const CancellationToken& cancel) {
    ZipArchive archive = ZipArchive::open(path);
    return odp(archive, title, cancel);
}

AISource pptx(ZipArchive& archive, const QString& title, const CancellationToken& cancel) {
    const QString main = QStringLiteral("ppt/presentation.xml");
    const std::optional<QByteArray> presentation = archive.part(main);
    if (!presentation) {
        throw AIError(
            QStringLiteral("Este arquivo não parece um PPTX. Salve novamente pelo "
                           "PowerPoint ou Keynote."));
    }
    const std::vector<OpenXMLRelationship> relationships =
        OpenXMLRelationships::read(archive, main);
    QStringList paths;
    for (const QString& id : DrawingMLTextParser::slideOrder(*presentation)) {
        const auto found =
            std::find_if(relationships.begin(), relationships.end(),
                         [&](const OpenXMLRelationship& r) { return r.id == id && !r.isExternal; });
        if (found != relationships.end()) {
            paths << found->target;
        }
    }
    if (paths.isEmpty()) {
        paths = numbered(archive.names(), QStringLiteral("ppt/slides/slide"));
    }
    if (paths.isEmpty()) {
        noSlides();
    }
    if (paths.size() > kMaxSlides) {
        tooManySlides();
    }
    Sections sections;
    QStringList warnings;
    QList<int> empty;
    QList<int> illustrated;
    for (qsizetype index = 0; index < paths.size(); ++index) {
        cancel.check();
        const int n = int(index + 1);
        const std::optional<QByteArray> slide = archive.part(paths[index]);
        if (!slide) {
            warnings << QStringLiteral("Slide %1: parte ausente no arquivo.").arg(n);
            continue;
        }
        const QString text = DrawingMLTextParser::text(*slide);
        if (text.isEmpty()) {
            empty << n;
        }
        sections.add(slideLabel(n), text);
        const std::vector<OpenXMLRelationship> links =
            OpenXMLRelationships::read(archive, paths[index]);
        if (std::any_of(links.begin(), links.end(), [](const OpenXMLRelationship& r) {
                return r.type.endsWith(QStringLiteral("/image"));
            })) {
            illustrated << n;
        }
        const auto notes =
            std::find_if(links.begin(), links.end(), [](const OpenXMLRelationship& r) {
                return r.type.endsWith(QStringLiteral("/notesSlide"));
            });
        if (notes != links.end()) {
            if (const std::optional<QByteArray> part = archive.part(notes->target)) {
                const QString notesText = DrawingMLTextParser::text(*part);
                if (!notesText.isEmpty()) {
                    sections.add(slideLabel(n) + kNotesSuffix, notesText);
                }
            }
        }
    }
    warnings << coverage(empty, illustrated);
    return LocalSourceImporter::makeSource(title, AISource::Kind::pptx, sections.all(), warnings,
                                           std::nullopt, cancel);
}

AISource odp(ZipArchive& archive, const QString& title, const CancellationToken& cancel) {
    const std::optional<QByteArray> content = archive.part(QStringLiteral("content.xml"));
    if (!content) {
        throw AIError(
            QStringLiteral("Este arquivo não parece um ODP. Salve novamente pelo "
                           "LibreOffice ou Keynote."));
    }
    const std::vector<OpenDocumentParser::Page> pages = OpenDocumentParser::pages(*content);
    if (pages.empty()) {
        noSlides();
    }
    if (pages.size() > std::size_t(kMaxSlides)) {
        tooManySlides();
    }
    Sections sections;
    QList<int> empty;
    QList<int> illustrated;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        cancel.check();
        const int n = int(index + 1);
        const OpenDocumentParser::Page& page = pages[index];
        if (page.lines.isEmpty()) {
            empty << n;
        }
        if (page.images > 0) {
            illustrated << n;
        }
        sections.add(slideLabel(n), page.lines.join(u'\n'));
        if (!page.notes.isEmpty()) {
            sections.add(slideLabel(n) + kNotesSuffix, page.notes.join(u'\n'));
        }
    }
    return LocalSourceImporter::makeSource(title, AISource::Kind::odp, sections.all(),
                                           coverage(empty, illustrated), std::nullopt, cancel);
}

}  // namespace lumora::OfficeSourceImporter
