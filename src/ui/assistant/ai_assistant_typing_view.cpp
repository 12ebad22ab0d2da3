#include "ui/assistant/ai_assistant_typing_view.h"

#include "ui/assistant/assistant_avatar.h"
#include "ui/controls/control_style.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace lumora::ui {

namespace {

// Three 6-point dots, 4 points apart, redrawn from the clock on every tick.
class TypingDots : public QWidget {
  public:
    TypingDots(const QColor& accent, QWidget* parent) : QWidget(parent), accent_(accent) {
        setFixedSize(3 * 6 + 2 * 4, 6);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const double seconds = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i) {
            painter.setBrush(withOpacity(accent_, AIAssistantTypingView::dotOpacity(seconds, i)));
            painter.drawEllipse(QRectF(i * 10, 0, 6, 6));
        }
    }

  private:
    QColor accent_;
};

}  // namespace

AIAssistantTypingView::AIAssistantTypingView(AIAssistRequest::Scope scope, const QColor& accent,
                                             QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(avatar(false, accent, this), 0, Qt::AlignVCenter);
    auto* dots = new TypingDots(accent, this);
    row->addWidget(dots, 0, Qt::AlignVCenter);
    reading_ = new QLabel(readingText(scope), this);
    reading_->setFont(captionFont(TextStyle::caption));
    QPalette secondary = reading_->palette();
    secondary.setColor(QPalette::WindowText, secondaryText(this));
    reading_->setPalette(secondary);
    row->addWidget(reading_, 0, Qt::AlignVCenter);
    row->addStretch(1);

    setAccessibleName(QStringLiteral("O assistente está respondendo"));
    timer_ = new QTimer(this);
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, dots, qOverload<>(&QWidget::update));
}

QString AIAssistantTypingView::readingText(AIAssistRequest::Scope scope) {
    switch (scope) {
        case AIAssistRequest::Scope::slide:
            return QStringLiteral("Lendo este slide…");
        case AIAssistRequest::Scope::section:
            return QStringLiteral("Lendo esta seção…");
        case AIAssistRequest::Scope::deck:
            return QStringLiteral("Lendo a apresentação…");
    }
    return {};
}

double AIAssistantTypingView::dotOpacity(double seconds, int index) {
    return std::max(0.0, std::sin(4 * seconds - 0.7 * index)) * 0.7 + 0.3;
}

bool AIAssistantTypingView::animating() const {
    return timer_->isActive();
}

void AIAssistantTypingView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timer_->start();
}

void AIAssistantTypingView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_->stop();
}

}  // namespace lumora::ui
