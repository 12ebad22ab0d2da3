// What the panel shows while the assistant's request runs: the avatar, three pulsing dots
// and a line saying what the assistant is reading. One accessibility element, "O assistente
// está respondendo". The dots redraw every 0.05 s, only while the indicator is shown.
#pragma once

#include "ai/records/ai_assist_request.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

namespace lumora::ui {

class AIAssistantTypingView : public QWidget {
  public:
    AIAssistantTypingView(AIAssistRequest::Scope scope, const QColor& accent,
                          QWidget* parent = nullptr);

    // "Lendo este slide…", "Lendo esta seção…" or "Lendo a apresentação…".
    static QString readingText(AIAssistRequest::Scope scope);
    // The opacity of dot `index` (0 to 2) at `seconds`: it rests at 0.3 and peaks at 1.0
    // once every 2π/4 s, each dot 0.7 rad behind the one before.
    static double dotOpacity(double seconds, int index);

    QLabel* readingLabel() const { return reading_; }
    bool animating() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QLabel* reading_;
    QTimer* timer_;
};

}  // namespace lumora::ui
