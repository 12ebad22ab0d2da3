// A file-system step of a Markdown export failed; the text says which file, in Portuguese.
#pragma once

#include <QString>

#include <stdexcept>

namespace lumora {

class MarkdownExportError : public std::runtime_error {
  public:
    explicit MarkdownExportError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString localizedDescription() const { return QString::fromStdString(what()); }
};

}  // namespace lumora
