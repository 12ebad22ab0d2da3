#include "ui/creation/step_indicator.h"

#include "ui/controls/control_style.h"
#include "ui/creation/creation_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

const std::array<QString, 3> kTitles{QStringLiteral("Material"), QStringLiteral("Briefing"),
                                     QStringLiteral("Apresentação")};

}  // namespace

// The step's number centred in a 24-point circle.
class StepIndicator::Badge : public QWidget {
  public:
    Badge(int number, QWidget* parent) : QWidget(parent), number_(number) { setFixedSize(24, 24); }

    void setCurrent(bool current) {
        current_ = current;
        update();
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(current_ ? withOpacity(creationAccent(), 0.15)
                                  : withOpacity(secondaryText(this), 0.08));
        painter.drawEllipse(QRectF(rect()));
        painter.setPen(current_ ? primaryText(this) : secondaryText(this));
        painter.setFont(creationFont(CreationText::caption));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(number_));
    }

  private:
    int number_;
    bool current_ = false;
};

StepIndicator::StepIndicator(QWidget* parent) : QWidget(parent) {
    setFixedWidth(170);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    for (std::size_t index = 0; index < kTitles.size(); ++index) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        badges_[index] = new Badge(static_cast<int>(index) + 1, this);
        titles_[index] =
            makeLine(kTitles[index], CreationText::callout, QFont::Normal, QColor(), this);
        row->addWidget(badges_[index]);
        row->addWidget(titles_[index], 1);
        column->addLayout(row);
    }
    column->addStretch(1);
    auto* motto = new QLabel(QStringLiteral("SEU DOCUMENTO\nSEU CONTROLE"), this);
    QFont font = monospacedFont(9, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    motto->setFont(font);
    QPalette palette = motto->palette();
    palette.setColor(QPalette::WindowText, tertiaryText(this));
    motto->setPalette(palette);
    column->addWidget(motto);
    column->addWidget(makeText(QStringLiteral("A assistência cria uma nova apresentação. Seus "
                                              "arquivos atuais permanecem no editor."),
                               CreationText::caption, QFont::Normal, secondaryText(this), this));
    setStep(0);
}

void StepIndicator::setStep(int step) {
    step_ = step;
    for (std::size_t index = 0; index < kTitles.size(); ++index) {
        const bool current = static_cast<int>(index) == step;
        badges_[index]->setCurrent(current);
        titles_[index]->setFont(
            creationFont(CreationText::callout, current ? QFont::DemiBold : QFont::Normal));
        QPalette palette = titles_[index]->palette();
        palette.setColor(QPalette::WindowText, current ? primaryText(this) : secondaryText(this));
        titles_[index]->setPalette(palette);
    }
}

}  // namespace lumora::ui
