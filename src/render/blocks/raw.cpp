#include "render/blocks/raw.h"

#include "deck/block.h"

#include <QRegularExpression>

namespace lumora {

QString rawBlockWarning(const Block& block) {
    const QString text = block.text.get().trimmed();
    static const QRegularExpression directive(QStringLiteral("^\\[\\.([\\w-]+)(?::\\s*(.*))?\\]$"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = directive.match(text);
    if (match.hasMatch()) {
        return QStringLiteral("Diretiva desconhecida: `[.%1]`. Confira o nome.")
            .arg(match.captured(1));
    }
    if (text.startsWith(QStringLiteral("[.")) || text.startsWith(u'@')) {
        return QStringLiteral(
            "Isto parece uma diretiva, mas não está na forma `[.nome: valor]` ou `@nome "
            "valor`.");
    }
    return label(block.kind.get()) +
           QStringLiteral(" ainda não é desenhado pelo renderizador nativo.");
}

}  // namespace lumora
