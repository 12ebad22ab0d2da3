// PDF files: the text layer of each page, and text recognition for pages that have none.
#include "ai/import/local_source_importer.h"

#include "platform/ai_error.h"
#include "platform/qstring_text.h"

#include <poppler-qt6.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>
#include <QImage>

#include <algorithm>
#include <memory>

namespace lumora::PdfReader {

namespace {

// The page rendered to fit 1600 × 2200 keeping its proportions, as 8-bit grey.
QImage pageImage(const Poppler::Page& page) {
    const QSizeF points = page.pageSizeF();
    if (points.width() <= 0 || points.height() <= 0) {
        return {};
    }
    const double scale = std::min(1600.0 / points.width(), 2200.0 / points.height());
    const double resolution = 72.0 * scale;
    return page.renderToImage(resolution, resolution).convertToFormat(QImage::Format_Grayscale8);
}

// Text recognition of pages without a text layer, started on the first such page and
// reused for the rest of the document.
class Recognizer {
  public:
    ~Recognizer() {
        if (api_) {
            api_->End();
        }
    }

    // The recognised lines of the page, joined by line feeds ("" when nothing is read).
    // Throws AIError when the recogniser cannot start.
    QString recognize(const Poppler::Page& page) {
        const QImage image = pageImage(page);
        if (image.isNull()) {
            return {};
        }
        tesseract::TessBaseAPI& api = started();
        api.SetImage(image.constBits(), image.width(), image.height(), 1,
                     int(image.bytesPerLine()));
        if (api.Recognize(nullptr) != 0) {
            return {};
        }
        QStringList lines;
        const std::unique_ptr<tesseract::ResultIterator> iterator(api.GetIterator());
        if (iterator) {
            do {
                const std::unique_ptr<char[]> text(iterator->GetUTF8Text(tesseract::RIL_TEXTLINE));
                const QString line = text ? QString::fromUtf8(text.get()).trimmed() : QString();
                if (!line.isEmpty()) {
                    lines << line;
                }
            } while (iterator->Next(tesseract::RIL_TEXTLINE));
        }
        api.Clear();
        return lines.join(u'\n');
    }

  private:
    tesseract::TessBaseAPI& started() {
        if (!api_) {
            api_ = std::make_unique<tesseract::TessBaseAPI>();
            if (api_->Init(nullptr, "por+eng") != 0) {
                api_.reset();
                throw AIError(
                    QStringLiteral("Não foi possível reconhecer o texto das páginas "
                                   "digitalizadas. Confira a instalação do "
                                   "reconhecimento de texto."));
            }
        }
        return *api_;
    }

    std::unique_ptr<tesseract::TessBaseAPI> api_;
};

}  // namespace

AISource read(const QString& path, const QString& title, const CancellationToken& cancel) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked()) {
        throw AIError(
            QStringLiteral("Não foi possível ler o PDF. Verifique se está protegido por senha."));
    }
    const int count = document->numPages();
    if (count > kMaxPages) {
        throw AIError(QStringLiteral("O piloto aceita PDFs de até 150 páginas."));
    }
    std::vector<SourceSection> sections;
    QStringList warnings;
    qsizetype total = 0;
    Recognizer recognizer;
    for (int index = 0; index < count; ++index) {
        cancel.check();
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        if (!page) {
            continue;
        }
        const QString n = QString::number(index + 1);
        QString text = trimmedWhitespaceAndNewlines(page->text(QRectF()));
        if (text.isEmpty()) {
            text = recognizer.recognize(*page);
            warnings << QStringLiteral(
                            "Página %1: texto reconhecido de imagem. Confira números "
                            "e nomes.")
                            .arg(n);
        }
        if (text.isEmpty()) {
            warnings << QStringLiteral("Página %1: nenhum texto extraído.").arg(n);
        }
        total += characterCount(text);
        if (total > LocalSourceImporter::kMaxSourceCharacters) {
            throw AIError(
                QStringLiteral("O PDF ultrapassa 80.000 caracteres de texto. Importe "
                               "uma seleção de páginas."));
        }
        sections.push_back({QStringLiteral("Página ") + n, text});
    }
    warnings << QStringLiteral(
        "Figuras e gráficos não são interpretados nesta entrega. A ordem "
        "de leitura de colunas e tabelas pode exigir conferência.");
    return LocalSourceImporter::makeSource(title, AISource::Kind::pdf, sections, warnings,
                                           std::nullopt, cancel);
}

}  // namespace lumora::PdfReader
