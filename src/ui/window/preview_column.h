// The left half of the document window's detail area: a header (presentation state, last
// export, native preview button, pane caption and slide menu), the presenter notes docked
// above or below the live stage, the stage with its box of advisories, and the navigation,
// media and notes controls. It moves the notes between the column and their floating panel.
// Everything shown is read from the session; nothing is kept here.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace lumora {

class DocumentSession;
class ExportService;
class PresentationControlling;
class PresenterNotesPanelController;
class PresenterNotesView;
class SlideStage;
class VideoExportService;

namespace ui {
class ModelWatcher;
}

class PreviewColumn final : public QWidget {
  public:
    struct Services {
        ExportService* exporter = nullptr;
        VideoExportService* videoExporter = nullptr;
        PresentationControlling* presentation = nullptr;
        PresenterNotesPanelController* notesPanel = nullptr;
        // Opens the native preview sheet.
        std::function<void()> onNativePreview;
        // Shows a file in the file manager.
        std::function<void(const QString&)> reveal;
    };

    PreviewColumn(DocumentSession& session, Services services, QWidget* parent = nullptr);
    ~PreviewColumn() override;

    // The notes float in their own panel until docked or closed.
    void detachNotes();
    // Reads everything again (the presentation state is not observable).
    void refresh();

    SlideStage* stage() const { return stage_; }
    QWidget* stageArea() const { return stageArea_; }
    QLabel* statusLabel() const { return status_; }
    QLabel* captionLabel() const { return caption_; }
    QLabel* pendingLabel() const { return pending_; }
    QLabel* counterLabel() const { return counter_; }
    QToolButton* previousButton() const { return previous_; }
    QToolButton* nextButton() const { return next_; }
    QToolButton* mediaButton() const { return media_; }
    QToolButton* notesButton() const { return notes_; }
    QToolButton* exportedButton() const { return exported_; }
    QToolButton* slideMenuButton() const { return slideMenu_; }
    QWidget* advisories() const { return advisories_; }
    PresenterNotesView* dockedNotes() const { return dockedNotes_; }
    // The notes in their floating panel, while detached.
    PresenterNotesView* floatingNotes() const;
    // Whether the docked notes are shown now.
    bool showsDockedNotes() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* makeHeader();
    QWidget* makeControls();
    void update();
    void placeNotes();
    void updateAdvisories();
    void layoutStage();

    DocumentSession& session_;
    Services services_;
    QColor accent_;
    std::optional<bool> mediaPlaying_;  // what the media button was last dressed for
    QLabel* dot_ = nullptr;
    QLabel* status_ = nullptr;
    QToolButton* exported_ = nullptr;
    QToolButton* nativePreview_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* pending_ = nullptr;
    QToolButton* slideMenu_ = nullptr;
    QWidget* stageArea_ = nullptr;
    SlideStage* stage_ = nullptr;
    QWidget* advisories_ = nullptr;
    QVBoxLayout* advisoryRows_ = nullptr;
    QLabel* counter_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* media_ = nullptr;
    QToolButton* notes_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    PresenterNotesView* dockedNotes_ = nullptr;
    QPointer<PresenterNotesView> floatingNotes_;  // owned by the notes panel
    QString exportedPath_;
    QStringList shownAdvisories_;
    std::unique_ptr<ui::ModelWatcher> watcher_;
};

}  // namespace lumora
