// The quick guide: nine short explanations of the editor in a fixed 620 × 650 sheet, their
// symbols tinted with the deck's accent; "Concluir" (Return) closes it.
#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace lumora {

class DocumentSession;

namespace ui {
class ModelWatcher;
}

struct GuideEntry {
    QString symbol;
    QString title;
    QString text;
};

class GuideSheet final : public QDialog {
  public:
    static const std::vector<GuideEntry>& entries();

    GuideSheet(DocumentSession& session, QWidget* parent = nullptr);
    ~GuideSheet() override;

    QPushButton* doneButton() const { return done_; }
    QColor accent() const { return accent_; }

  private:
    void recolor();

    DocumentSession& session_;
    QColor accent_;
    QPushButton* done_ = nullptr;
    std::vector<QLabel*> tiles_;
    std::unique_ptr<ui::ModelWatcher> watcher_;
};

}  // namespace lumora
