// One suggestion chip of the assistant composer: the suggestion's label beside a speech
// bubble symbol, in the caption font, shrinking to 85 % before it is cut, lit in the accent
// while the composer holds exactly its question.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

namespace lumora::ui {

class AssistantSuggestionChip final : public QAbstractButton {
  public:
    AssistantSuggestionChip(const QString& label, const QString& question,
                            QWidget* parent = nullptr);

    const QString& question() const { return question_; }
    bool isLit() const { return lit_; }
    void setLit(bool lit);
    void setAccent(const QColor& accent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    QString question_;
    QColor accent_;
    bool lit_ = false;
};

}  // namespace lumora::ui
