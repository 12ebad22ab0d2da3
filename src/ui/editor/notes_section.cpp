#include "ui/editor/notes_section.h"

#include "deck/slide.h"
#include "ui/controls/control_style.h"
#include "ui/controls/editor_field.h"
#include "ui/editor/slide_form.h"
#include "ui/panes/model_watcher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

// The rounded frame around the notes field.
class NotesFrame : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.fillPath(path, withOpacity(palette().color(QPalette::Button), 0.55));
        painter.setPen(QPen(withOpacity(separatorColor(this), 0.45), 1));
        painter.drawPath(path);
    }
};

}  // namespace

NotesSection::NotesSection(const SlideForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(9);
    auto* header = new QHBoxLayout;
    header->addWidget(makeHeading(QStringLiteral("NOTAS DO APRESENTADOR"), this));
    header->addStretch(1);
    auto* privacy = new QLabel(QStringLiteral("🔒 Só você vê"), this);
    QFont small = privacy->font();
    small.setPointSizeF(9);
    privacy->setFont(small);
    QPalette palette = privacy->palette();
    palette.setColor(QPalette::WindowText, tertiaryText(this));
    privacy->setPalette(palette);
    header->addWidget(privacy);
    column->addLayout(header);

    auto* frame = new NotesFrame(this);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(11, 11, 11, 11);
    EditorField::Options options;
    options.placeholder = QStringLiteral("O que você quer lembrar de dizer neste slide.");
    QFont font;
    font.setPointSizeF(12);
    options.font = font;
    options.color = secondaryText(this);
    options.singleLine = false;
    options.minHeight = 52;
    options.styled = true;
    field_ = new EditorField(options, frame);
    field_->setAccessibleName(QStringLiteral("Notas do apresentador"));
    field_->setFrameShape(QFrame::NoFrame);
    field_->onTextEdited = [this](const QString& text) { form_.slide->notes.set(text); };
    inner->addWidget(field_);
    column->addWidget(frame);

    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

NotesSection::~NotesSection() = default;

void NotesSection::refresh() {
    field_->setText(form_.slide->notes.get());
}

}  // namespace lumora::ui
