#include "ui/editor/slide_inspector.h"

#include "deck/slide.h"
#include "document/session/document_session.h"
#include "ui/controls/control_style.h"
#include "ui/editor/slide_editor.h"
#include "ui/panes/model_watcher.h"

#include <QDialog>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace lumora::ui {

SlideInspector::SlideInspector(DocumentSession& session, QColor accent, AIConnection* connection,
                               EditorSheetHooks hooks, QWidget* parent)
    : QWidget(parent),
      session_(session),
      accent_(std::move(accent)),
      connection_(connection),
      hooks_(std::move(hooks)) {
    stack_ = new QStackedLayout(this);
    placeholder_ = new QWidget(this);
    auto* column = new QVBoxLayout(placeholder_);
    column->addStretch(1);
    auto* symbol = new QLabel(QStringLiteral("❐"), placeholder_);
    QFont symbolFont = symbol->font();
    symbolFont.setPointSizeF(26);
    symbol->setFont(symbolFont);
    QPalette tertiary = symbol->palette();
    tertiary.setColor(QPalette::WindowText, tertiaryText(this));
    symbol->setPalette(tertiary);
    symbol->setAlignment(Qt::AlignHCenter);
    column->addWidget(symbol);
    column->addSpacing(12);
    auto* text = new QLabel(QStringLiteral("Escolha um slide à esquerda"), placeholder_);
    QPalette secondary = text->palette();
    secondary.setColor(QPalette::WindowText, secondaryText(this));
    text->setPalette(secondary);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    column->addStretch(1);
    stack_->addWidget(placeholder_);
    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

SlideInspector::~SlideInspector() = default;

void SlideInspector::setHooks(EditorSheetHooks hooks) {
    hooks_ = std::move(hooks);
    // Hooks reach a form when it is made.
    shownSlide_ = QUuid();
    refresh();
}

void SlideInspector::refresh() {
    const std::shared_ptr<Slide> slide = session_.slide();
    const int position = session_.index();
    if (!slide) {
        shownSlide_ = QUuid();
        if (editor_ != nullptr) {
            stack_->removeWidget(editor_);
            editor_->hide();
            editor_->deleteLater();
            editor_ = nullptr;
        }
        stack_->setCurrentWidget(placeholder_);
        return;
    }
    if (editor_ != nullptr && slide->id == shownSlide_ && editor_->slide() == slide) {
        editor_->setPosition(position);
        return;
    }
    if (editor_ != nullptr) {
        stack_->removeWidget(editor_);
        // The form's sheets go with it.
        for (QDialog* sheet : editor_->findChildren<QDialog*>()) {
            sheet->close();
        }
        editor_->hide();
        editor_->deleteLater();
    }
    shownSlide_ = slide->id;
    editor_ =
        new SlideEditor(SlideForm{session_, slide, accent_, position, connection_, hooks_}, this);
    stack_->addWidget(editor_);
    stack_->setCurrentWidget(editor_);
}

}  // namespace lumora::ui
