#include "ui/controls/editor_field.h"

#include "ui/controls/control_style.h"
#include "ui/controls/format_handle.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumora::ui {

namespace {

constexpr int kVerticalInset = 3;

bool isLineBreak(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

enum class Face { base, bold, italic, code };

}  // namespace

EmphasisHighlighter::EmphasisHighlighter(QTextDocument* document, QFont font, QColor markerColor)
    : QSyntaxHighlighter(document), font_(std::move(font)), markerColor_(std::move(markerColor)) {}

void EmphasisHighlighter::highlightBlock(const QString& text) {
    struct Rule {
        QRegularExpression pattern;
        Face face;
        int marker;
    };
    static const std::vector<Rule> rules = {
        {QRegularExpression(QStringLiteral("\\*\\*[^*\\n]+\\*\\*")), Face::bold, 2},
        {QRegularExpression(QStringLiteral("(?<!\\*)\\*[^*\\n]+\\*(?!\\*)")), Face::italic, 1},
        {QRegularExpression(QStringLiteral("`[^`\\n]+`")), Face::code, 1},
    };
    const auto n = static_cast<std::size_t>(text.size());
    std::vector<Face> faces(n, Face::base);
    std::vector<bool> dim(n, false);
    for (const Rule& rule : rules) {
        if (!rule.pattern.isValid()) {
            continue;
        }
        auto matches = rule.pattern.globalMatch(text);
        while (matches.hasNext()) {
            const auto match = matches.next();
            const auto start = static_cast<std::size_t>(match.capturedStart());
            const auto end = static_cast<std::size_t>(match.capturedEnd());
            for (std::size_t i = start; i < end; ++i) {
                faces[i] = rule.face;
            }
            for (int k = 0; k < rule.marker; ++k) {
                dim[start + static_cast<std::size_t>(k)] = true;
                dim[end - 1 - static_cast<std::size_t>(k)] = true;
            }
        }
    }
    QFont bold = font_;
    bold.setBold(true);
    QFont italic = font_;
    italic.setItalic(true);
    QFont code = fixedWidthFont();
    const double size = font_.pointSizeF() > 0 ? font_.pointSizeF() : font_.pixelSize();
    code.setPointSizeF(std::max(1.0, size - 0.5));
    std::size_t i = 0;
    while (i < n) {
        std::size_t j = i;
        while (j < n && faces[j] == faces[i] && dim[j] == dim[i]) {
            ++j;
        }
        if (faces[i] != Face::base || dim[i]) {
            QTextCharFormat format;
            if (faces[i] == Face::bold) {
                format.setFont(bold);
            } else if (faces[i] == Face::italic) {
                format.setFont(italic);
            } else if (faces[i] == Face::code) {
                format.setFont(code);
            }
            if (dim[i]) {
                format.setForeground(markerColor_);
            }
            setFormat(static_cast<int>(i), static_cast<int>(j - i), format);
        }
        i = j;
    }
}

EditorField::EditorField(Options options, QWidget* parent)
    : QPlainTextEdit(parent), options_(std::move(options)) {
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(0);
    setViewportMargins(0, kVerticalInset, 0, kVerticalInset);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setFont(options_.font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, options_.color);
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::PlaceholderText, tertiaryText(parent));
    setPalette(palette);
    setPlaceholderText(options_.placeholder);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (options_.styled) {
        highlighter_ = new EmphasisHighlighter(document(), options_.font, tertiaryText(parent));
    }
    connect(
        document(), &QTextDocument::contentsChange, this,
        [this](int position, int removed, int added) { followChange(position, removed, added); });
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!settingText_) {
            userChanged();
        }
        updateGeometry();
    });
}

EditorField::~EditorField() = default;

void EditorField::setText(const QString& text) {
    if (composing_ || text == toPlainText()) {
        return;
    }
    settingText_ = true;
    const int position = textCursor().position();
    setPlainText(text);
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::min(position, static_cast<int>(text.size())));
    setTextCursor(cursor);
    settingText_ = false;
}

void EditorField::userChanged() {
    if (options_.singleLine) {
        const QString text = toPlainText();
        if (std::any_of(text.begin(), text.end(), isLineBreak)) {
            QString folded = text;
            for (QChar& c : folded) {
                if (isLineBreak(c)) {
                    c = QLatin1Char(' ');
                }
            }
            const int start = textCursor().selectionStart();
            settingText_ = true;
            QTextCursor all(document());
            all.joinPreviousEditBlock();
            all.select(QTextCursor::Document);
            all.insertText(folded);
            all.endEditBlock();
            settingText_ = false;
            QTextCursor caret = textCursor();
            caret.setPosition(std::min(start, static_cast<int>(folded.size())));
            setTextCursor(caret);
        }
    }
    if (onTextEdited) {
        onTextEdited(toPlainText());
    }
}

void EditorField::insertFromMimeData(const QMimeData* source) {
    if (options_.singleLine && source->hasText()) {
        // Each line break becomes a space before the text view can merge CR LF into one.
        QString text = source->text();
        for (QChar& c : text) {
            if (isLineBreak(c)) {
                c = QLatin1Char(' ');
            }
        }
        insertPlainText(text);
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void EditorField::requestFocus() {
    if (window() == nullptr || !isVisible() || hasFocus()) {
        return;
    }
    setFocus(Qt::OtherFocusReason);
    moveCursor(QTextCursor::End);
    if (onFocusHandled) {
        onFocusHandled();
    }
}

QSizeF EditorField::size(const QTextDocument& document, std::optional<double> proposedWidth,
                         double minHeight) {
    const double width = std::max(60.0, proposedWidth.value_or(320.0));
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setDocumentMargin(0);
    copy->setTextWidth(width);
    const double laidOut = copy->documentLayout()->documentSize().height();
    const double height = std::ceil(laidOut + 2 * kVerticalInset);
    return {width, std::max(minHeight, height)};
}

void EditorField::followChange(int position, int removed, int added) {
    if (mirrors_.empty()) {
        return;
    }
    QTextCursor source(document());
    const int end = document()->characterCount() - 1;
    source.setPosition(std::min(position, end));
    source.setPosition(std::min(position + added, end), QTextCursor::KeepAnchor);
    const QString inserted = source.selection().toPlainText();
    const QString text = toPlainText();
    for (Mirror& mirror : mirrors_) {
        QTextCursor target(mirror.document.get());
        const int last = mirror.document->characterCount() - 1;
        target.setPosition(std::min(position, last));
        target.setPosition(std::min(position + removed, last), QTextCursor::KeepAnchor);
        target.insertText(inserted);
    }
    // A change the copies could not follow exactly makes them start again.
    if (mirrors_.front().document->toPlainText() != text) {
        mirrors_.clear();
    }
}

QSizeF EditorField::measured(std::optional<double> proposedWidth) const {
    // Layouts ask several times per pass; laying out a copy of the text is the cost.
    const int revision = document()->revision();
    const QFont font = document()->defaultFont();
    for (const Measure& m : measures_) {
        if (m.revision == revision && m.width == proposedWidth && m.font == font) {
            return m.size;
        }
    }
    const double width = std::max(60.0, proposedWidth.value_or(320.0));
    auto mirror = std::find_if(mirrors_.begin(), mirrors_.end(),
                               [&](const Mirror& m) { return m.width == width; });
    if (mirror != mirrors_.end() && mirror->document->defaultFont() != font) {
        mirrors_.clear();
        mirror = mirrors_.end();
    }
    if (mirror == mirrors_.end()) {
        // The slide editor's layout passes ask for the size hint and for heights at three
        // widths in turn; all of them must stay, or every keystroke lays out a fresh copy
        // of the whole text for the one dropped.
        if (mirrors_.size() >= kMaxMirrors) {
            mirrors_.erase(mirrors_.begin());
        }
        std::unique_ptr<QTextDocument> copy(document()->clone());
        copy->setDocumentMargin(0);
        copy->setTextWidth(width);
        mirrors_.push_back({width, std::move(copy)});
        mirror = mirrors_.end() - 1;
    }
    const double laidOut = mirror->document->documentLayout()->documentSize().height();
    const QSizeF result(width,
                        std::max(options_.minHeight, std::ceil(laidOut + 2 * kVerticalInset)));
    if (measures_.size() >= 4) {
        measures_.erase(measures_.begin());
    }
    measures_.push_back({revision, proposedWidth, font, result});
    return result;
}

QSize EditorField::sizeHint() const {
    return measured(std::nullopt).toSize();
}

QSize EditorField::minimumSizeHint() const {
    return QSize(60, heightForWidth(width()));
}

int EditorField::heightForWidth(int width) const {
    return static_cast<int>(measured(width).height());
}

void EditorField::attach() {
    if (options_.handle != nullptr) {
        options_.handle->setView(this);
    }
}

void EditorField::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    attach();
}

void EditorField::inputMethodEvent(QInputMethodEvent* event) {
    composing_ = !event->preeditString().isEmpty();
    QPlainTextEdit::inputMethodEvent(event);
}

bool EditorField::formatShortcut(QKeyEvent* event) {
    const auto modifiers = event->modifiers();
    const bool formatKey = event->key() == Qt::Key_B || event->key() == Qt::Key_I;
    if (!modifiers.testFlag(Qt::ControlModifier) || !formatKey) {
        return false;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        // Ctrl+Alt with these keys formats nothing and, reaching the field, types nothing;
        // window shortcuts still get it first.
        return event->type() == QEvent::KeyPress;
    }
    if (event->type() == QEvent::KeyPress && options_.handle != nullptr) {
        attach();
        options_.handle->wrap(event->key() == Qt::Key_B ? QStringLiteral("**")
                                                        : QStringLiteral("*"));
    }
    return true;
}

bool EditorField::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (formatShortcut(key)) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void EditorField::keyPressEvent(QKeyEvent* event) {
    if (formatShortcut(event)) {
        event->accept();
        return;
    }
    const bool plainReturn = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                             !(event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier));
    if (options_.singleLine && plainReturn) {
        if (onSubmit) {
            onSubmit();
        }
        event->accept();
        return;
    }
    if (options_.singleLine && event->key() == Qt::Key_Backspace && toPlainText().isEmpty() &&
        onDeleteEmpty) {
        onDeleteEmpty();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace lumora::ui
