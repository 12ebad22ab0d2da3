#include "app/resource_check.h"

#include "ui/window/symbol_icons.h"

#include <QFileInfo>
#include <QTextStream>

#include "coralith/render/diagram_fonts.h"
#include "render/diagram/renderer.h"

namespace lumora {

QStringList ResourceCheck::requiredResources() {
    QStringList required{
        QStringLiteral("Examples/LumoraBlank.md"),
        QStringLiteral("art-placeholder.png"),
        QStringLiteral("Web/fonts/PressStart2P-Regular.woff2"),
        QStringLiteral("Web/fonts/PixelifySans-VariableFont_wght.woff2"),
        QStringLiteral("Web/fonts/JetBrainsMono-Regular.ttf"),
        QStringLiteral("Web/fonts/JetBrainsMono-Bold.ttf"),
        QStringLiteral("Web/fonts/JetBrainsMono-Italic.ttf"),
        QStringLiteral("Web/fonts/JetBrainsMono-BoldItalic.ttf"),
        QStringLiteral("Web/fonts/JetBrainsMonoLiteral-Regular.ttf"),
        QStringLiteral("Web/fonts/JetBrainsMonoLiteral-Bold.ttf"),
        QStringLiteral("MathJax/startup.js"),
        QStringLiteral("MathJax/input/tex-full.js"),
        QStringLiteral("MathJax/output/svg.js"),
        QStringLiteral("MathJax/adaptors/liteDOM.js"),
        QStringLiteral("shaders/crt_effects.glsl"),
        QStringLiteral("shaders/realistic_phosphor.glsl"),
        QStringLiteral("shaders/monitor_bezel.glsl"),
        QStringLiteral("lumora-logo.png"),
        QStringLiteral("icons/studio.vellmark.lumora.svg"),
    };
    required << coralith::DiagramFonts::fontFiles();
    // Every icon the window draws.
    for (const QString& symbol : SymbolIcons::symbols()) {
        const QString file = SymbolIcons::file(symbol);
        if (!required.contains(file)) {
            required << file;
        }
    }
    return required;
}

QStringList ResourceCheck::missingResources(const QString& root) {
    QStringList missing;
    for (const QString& relative : requiredResources()) {
        const QFileInfo file(root + "/" + relative);
        if (!file.isFile() || !file.isReadable()) {
            missing.push_back(relative);
        }
    }
    return missing;
}

std::optional<QString> ResourceCheck::diagramEngineError() {
    try {
        const auto result = NativeDiagramRenderer().render(
            QStringLiteral("flowchart LR\n  A --> B"), NativeDiagramTheme::pixel());
        if (result.image(1).isNull()) {
            return QStringLiteral("O diagrama nativo não produziu uma imagem.");
        }
    } catch (const NativeDiagramError& error) {
        return error.localizedDescription();
    }
    return std::nullopt;
}

int ResourceCheck::run(const QString& root) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList missing = missingResources(root);
    for (const QString& relative : missing) {
        err << "Recurso ausente: " << relative << " (em " << root << ")\n";
    }
    const qsizetype required = requiredResources().size();
    const std::optional<QString> diagramError = diagramEngineError();
    if (diagramError) {
        err << "O motor de diagramas falhou: " << *diagramError << "\n";
    }
    if (!missing.isEmpty() || diagramError) {
        err << "Verificação de recursos falhou: " << missing.size() << " de " << required
            << " ausente(s).\n";
        return 1;
    }
    out << "Verificação de recursos concluída: " << required << " recursos presentes em " << root
        << ".\n";
    return 0;
}

}  // namespace lumora
