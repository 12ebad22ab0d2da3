// The window-modal progress sheets of the exports. The PDF/HTML/Markdown sheet cannot be
// dismissed; its "Cancelar" asks the export to stop. The video sheet's Escape and
// "Cancelar" both cancel the export; each sheet stays up until its service reports that the
// export has really ended.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace lumora {

class ExportService;
class VideoExportService;

class ExportProgressSheet final : public QDialog {
  public:
    ExportProgressSheet(ExportService& exporter, QWidget* parent = nullptr);
    void refresh();
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* cancelButton() const { return cancel_; }

  public:
    // Escape and the close box do nothing: only the export's end closes the sheet.
    void reject() override {}

  private:
    ExportService& exporter_;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

class VideoProgressSheet final : public QDialog {
  public:
    VideoProgressSheet(VideoExportService& exporter, QWidget* parent = nullptr);
    void refresh();
    QLabel* headline() const { return headline_; }
    QLabel* caption() const { return caption_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Escape cancels the export; the sheet closes when the export has ended.
    void reject() override;

  private:
    VideoExportService& exporter_;
    QLabel* headline_ = nullptr;
    QLabel* caption_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace lumora
