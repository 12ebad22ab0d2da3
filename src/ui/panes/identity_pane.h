// The identity pane: the deck's title, footer and badge, the three chrome switches
// (pagination, progress indicators, divider lines) and the slide that becomes the
// document's thumbnail. It holds no data: every value is read from the session's deck when
// shown, and every edit writes the deck header and commits through the session (text
// fields debounced, switches and the thumbnail at once), each under its Portuguese name.
#pragma once

#include <QScrollArea>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumora {

class DocumentSession;

namespace ui {

class LampToggle;
class ModelWatcher;

class IdentityPane : public QScrollArea {
  public:
    explicit IdentityPane(DocumentSession& session, QWidget* parent = nullptr);
    ~IdentityPane() override;

    // Reads every shown value from the session again.
    void refresh();

    QLineEdit* titleField() const { return title_; }
    QLineEdit* footerField() const { return footer_; }
    QLineEdit* badgeField() const { return badge_; }
    LampToggle* paginationToggle() const { return pagination_; }
    LampToggle* progressToggle() const { return progress_; }
    LampToggle* rulesToggle() const { return rules_; }
    QComboBox* thumbnailPicker() const { return thumbnail_; }
    QPushButton* useCurrentSlideButton() const { return useCurrent_; }

  private:
    QLineEdit* addField(QWidget* column, const QString& label, const QString& placeholder,
                        const QString& note);
    LampToggle* addToggle(QWidget* column, const QString& title, const QString& keyText,
                          const QString& note);
    void setSwitch(const QString& key, bool on, const QString& action);

    DocumentSession& session_;
    QLineEdit* title_ = nullptr;
    QLineEdit* footer_ = nullptr;
    QLineEdit* badge_ = nullptr;
    LampToggle* pagination_ = nullptr;
    LampToggle* progress_ = nullptr;
    LampToggle* rules_ = nullptr;
    QLabel* preview_ = nullptr;
    QComboBox* thumbnail_ = nullptr;
    QPushButton* useCurrent_ = nullptr;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace ui
}  // namespace lumora
