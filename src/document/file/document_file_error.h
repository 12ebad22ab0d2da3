// File errors of the document that are not package errors: a text that is not UTF-8, and a
// save asked for in a type the document does not write.
#pragma once

#include <QString>

#include <stdexcept>

namespace lumora {

class DocumentFileError : public std::runtime_error {
  public:
    enum class Kind { readInapplicableStringEncoding, writeUnknown };

    static DocumentFileError readInapplicableStringEncoding() {
        return {Kind::readInapplicableStringEncoding,
                QStringLiteral("O arquivo não pôde ser aberto porque o texto não está em UTF-8.")};
    }
    static DocumentFileError saveAsProjectRequired() {
        return {Kind::writeUnknown,
                QStringLiteral("Salve a apresentação como um projeto .lumora. Para criar "
                               "Markdown, use Exportar Lumora Markdown.")};
    }

    Kind kind() const { return kind_; }
    QString localizedDescription() const { return QString::fromUtf8(what()); }

  private:
    DocumentFileError(Kind kind, const QString& description)
        : std::runtime_error(description.toStdString()), kind_(kind) {}
    Kind kind_;
};

}  // namespace lumora
