#include "app/program_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>
#include <memory>

namespace lumora {

namespace {

// Texts Qt asks for under a context its pt_BR catalogue does not carry them in (the file
// panels' type of a folder is looked up as "QAbstractFileIconProvider", translated only as
// "QFileDialog").
class QtCatalogueGaps final : public QTranslator {
  public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        struct Gap {
            const char* context;
            const char* source;
            const char* translation;
        };
        static constexpr Gap gaps[] = {
            {"QAbstractFileIconProvider", "Folder", "Pasta"},
            {"QAbstractFileIconProvider", "Drive", "Unidade"},
        };
        for (const Gap& gap : gaps) {
            if (std::strcmp(context, gap.context) == 0 &&
                std::strcmp(sourceText, gap.source) == 0) {
                return QString::fromUtf8(gap.translation);
            }
        }
        return {};
    }
};

}  // namespace

bool installQtTranslations(QCoreApplication& application) {
    const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(portuguese);
    // "qt_pt_BR" gathers the catalogues of every Qt module (qtbase_pt_BR and the others).
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(portuguese, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    translator->setParent(&application);
    QCoreApplication::installTranslator(new QtCatalogueGaps(&application));
    return QCoreApplication::installTranslator(translator.release());
}

}  // namespace lumora
