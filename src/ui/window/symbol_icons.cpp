#include "ui/window/symbol_icons.h"

#include "platform/resources.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <map>

namespace lumora::SymbolIcons {

namespace {

// Symbol name → bundled file name (without "icons/" and ".svg").
const std::map<QString, QString>& table() {
    static const std::map<QString, QString> names{
        {QStringLiteral("plus.rectangle.on.rectangle"), QStringLiteral("slide-add")},
        {QStringLiteral("square.and.arrow.up"), QStringLiteral("export")},
        {QStringLiteral("questionmark.circle"), QStringLiteral("help")},
        {QStringLiteral("display"), QStringLiteral("display")},
        {QStringLiteral("play.fill"), QStringLiteral("play")},
        {QStringLiteral("stop.fill"), QStringLiteral("stop")},
        {QStringLiteral("pause.fill"), QStringLiteral("pause")},
        {QStringLiteral("arrow.up"), QStringLiteral("send")},
        {QStringLiteral("xmark"), QStringLiteral("close")},
        {QStringLiteral("chevron.left"), QStringLiteral("chevron-left")},
        {QStringLiteral("chevron.right"), QStringLiteral("chevron-right")},
        {QStringLiteral("chevron.up"), QStringLiteral("chevron-up")},
        {QStringLiteral("chevron.down"), QStringLiteral("chevron-down")},
        {QStringLiteral("text.bubble"), QStringLiteral("notes")},
        {QStringLiteral("checkmark.circle"), QStringLiteral("check")},
        {QStringLiteral("checkmark.seal"), QStringLiteral("seal-check")},
        {QStringLiteral("textformat.size"), QStringLiteral("text-size")},
        {QStringLiteral("pencil.and.outline"), QStringLiteral("pencil-outline")},
        {QStringLiteral("rectangle.inset.filled"), QStringLiteral("preview")},
        {QStringLiteral("ellipsis.circle"), QStringLiteral("more")},
        {QStringLiteral("exclamationmark.triangle"), QStringLiteral("warning")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("warning-fill")},
        {QStringLiteral("location.slash"), QStringLiteral("location-off")},
        {QStringLiteral("square.and.pencil"), QStringLiteral("pane-editor")},
        {QStringLiteral("chevron.left.forwardslash.chevron.right"), QStringLiteral("pane-source")},
        {QStringLiteral("paintbrush"), QStringLiteral("pane-appearance")},
        {QStringLiteral("bubble.left.and.text.bubble.right"), QStringLiteral("pane-assistant")},
        {QStringLiteral("tag"), QStringLiteral("pane-identity")},
        {QStringLiteral("text.alignleft"), QStringLiteral("template-content")},
        {QStringLiteral("rectangle.center.inset.filled"), QStringLiteral("template-statement")},
        {QStringLiteral("rectangle.split.1x2"), QStringLiteral("template-section")},
        {QStringLiteral("list.bullet"), QStringLiteral("template-bullets")},
        {QStringLiteral("list.number"), QStringLiteral("template-numbered")},
        {QStringLiteral("quote.opening"), QStringLiteral("template-quote")},
        {QStringLiteral("photo"), QStringLiteral("template-image")},
        {QStringLiteral("photo.on.rectangle"), QStringLiteral("visual-proposal")},
        {QStringLiteral("rectangle.split.2x1"), QStringLiteral("template-columns")},
        {QStringLiteral("point.topleft.down.to.point.bottomright.curvepath"),
         QStringLiteral("template-diagram")},
        {QStringLiteral("tablecells"), QStringLiteral("template-table")},
        {QStringLiteral("rectangle.dashed"), QStringLiteral("template-blank")},
        {QStringLiteral("arrow.uturn.backward"), QStringLiteral("undo")},
        {QStringLiteral("arrow.uturn.forward"), QStringLiteral("redo")},
        {QStringLiteral("square.stack"), QStringLiteral("guide-slides")},
        {QStringLiteral("plus.circle"), QStringLiteral("guide-blocks")},
        {QStringLiteral("plus"), QStringLiteral("plus")},
        {QStringLiteral("wand.and.stars"), QStringLiteral("guide-look")},
        {QStringLiteral("paintpalette"), QStringLiteral("guide-palette")},
        {QStringLiteral("bold"), QStringLiteral("guide-bold")},
        {QStringLiteral("play.rectangle"), QStringLiteral("guide-stage")},
        {QStringLiteral("rectangle.slash"), QStringLiteral("no-slide")},
        {QStringLiteral("display.trianglebadge.exclamationmark"), QStringLiteral("gpu-warning")},
        // Assisted creation.
        {QStringLiteral("tray.full"), QStringLiteral("drafts")},
        {QStringLiteral("person.crop.circle"), QStringLiteral("account")},
        {QStringLiteral("doc.badge.plus"), QStringLiteral("import-files")},
        {QStringLiteral("doc.text"), QStringLiteral("source-text")},
        {QStringLiteral("doc.richtext"), QStringLiteral("source-pdf")},
        {QStringLiteral("globe"), QStringLiteral("globe")},
        {QStringLiteral("trash"), QStringLiteral("trash")},
        {QStringLiteral("books.vertical"), QStringLiteral("books")},
        // The assistant's conversation.
        {QStringLiteral("sparkles"), QStringLiteral("assistant-sparkles")},
        {QStringLiteral("exclamationmark"), QStringLiteral("assistant-failed")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("copy")},
        {QStringLiteral("checklist"), QStringLiteral("checklist")},
        {QStringLiteral("rectangle.on.rectangle"), QStringLiteral("chip-slide")},
        {QStringLiteral("rectangle.stack"), QStringLiteral("chip-scope")},
        {QStringLiteral("minus.circle"), QStringLiteral("change-remove")},
        {QStringLiteral("clock.arrow.circlepath"), QStringLiteral("change-stale")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("outcome-applied")},
        {QStringLiteral("xmark.circle"), QStringLiteral("outcome-discarded")},
        {QStringLiteral("circle.dashed"), QStringLiteral("outcome-open")},
    };
    return names;
}

}  // namespace

QString file(const QString& symbol) {
    const auto found = table().find(symbol);
    return found == table().end()
               ? QString()
               : QStringLiteral("icons/") + found->second + QStringLiteral(".svg");
}

QStringList symbols() {
    QStringList list;
    for (const auto& [symbol, name] : table()) {
        list << symbol;
    }
    return list;
}

QIcon icon(const QString& symbol, const QColor& color) {
    const QString relative = file(symbol);
    if (relative.isEmpty()) {
        return {};
    }
    static QHash<QString, QByteArray> sources;
    auto cached = sources.find(relative);
    if (cached == sources.end()) {
        QFile svg(Resources::path(relative));
        cached =
            sources.insert(relative, svg.open(QIODevice::ReadOnly) ? svg.readAll() : QByteArray());
    }
    if (cached->isEmpty()) {
        return {};
    }
    // The files draw in "currentColor"; the widget's colour replaces it.
    const QString hex = color.name(QColor::HexRgb);
    // Toolbars and cards ask again at every refresh (a keystroke makes one): each symbol is
    // drawn once per colour. The pixmaps go before the application does.
    static QHash<QString, QIcon>* drawn = nullptr;
    if (drawn == nullptr) {
        drawn = new QHash<QString, QIcon>;
        qAddPostRoutine([] {
            delete drawn;
            drawn = nullptr;
        });
    }
    const QString key = relative + QLatin1Char('|') + hex;
    if (const auto found = drawn->constFind(key); found != drawn->constEnd()) {
        return *found;
    }
    QByteArray coloured = *cached;
    coloured.replace("currentColor", hex.toLatin1());
    QSvgRenderer renderer(coloured);
    if (!renderer.isValid()) {
        return {};
    }
    QIcon result;
    for (const int size : {16, 32, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        result.addPixmap(pixmap);
    }
    if (drawn->size() > 1024) {
        drawn->clear();  // colours picked one after another: keep the cache bounded
    }
    drawn->insert(key, result);
    return result;
}

QLabel* label(const QString& symbol, const QColor& color, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(icon(symbol, color).pixmap(size, size));
    label->setFixedSize(size, size);
    label->setAccessibleName(QString());
    return label;
}

}  // namespace lumora::SymbolIcons
