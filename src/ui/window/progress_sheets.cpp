#include "ui/window/progress_sheets.h"

#include "export/export_service.h"
#include "export/video/video_export_service.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace lumora {

namespace {

QLabel* headlineLabel(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    font.setPointSizeF(font.pointSizeF() + 1);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* captionLabel(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() - 1);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QProgressBar* bar() {
    auto* progress = new QProgressBar;
    progress->setRange(0, 1000);
    progress->setFixedWidth(280);
    progress->setTextVisible(false);
    return progress;
}

int permille(double progress) {
    return int(std::lround(std::clamp(progress, 0.0, 1.0) * 1000));
}

}  // namespace

ExportProgressSheet::ExportProgressSheet(ExportService& exporter, QWidget* parent)
    : QDialog(parent), exporter_(exporter) {
    setWindowModality(Qt::WindowModal);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowTitle(QStringLiteral("Exportar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(18);
    layout->addWidget(headlineLabel(QStringLiteral("Preparando sua apresentação")));
    progress_ = bar();
    layout->addWidget(progress_, 0, Qt::AlignCenter);
    layout->addWidget(
        captionLabel(QStringLiteral("Preservando fontes, diagramas e brilho do tema.")));
    cancel_ = new QPushButton(QStringLiteral("Cancelar"));
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, [this] { exporter_.cancel(); });
    layout->addWidget(cancel_, 0, Qt::AlignCenter);
    refresh();
}

void ExportProgressSheet::refresh() {
    progress_->setValue(permille(exporter_.progress()));
}

VideoProgressSheet::VideoProgressSheet(VideoExportService& exporter, QWidget* parent)
    : QDialog(parent), exporter_(exporter) {
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Exportar vídeo"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 30, 30, 30);
    layout->setSpacing(18);
    headline_ = headlineLabel(QString());
    layout->addWidget(headline_);
    progress_ = bar();
    layout->addWidget(progress_, 0, Qt::AlignCenter);
    caption_ = captionLabel(QString());
    layout->addWidget(caption_);
    cancel_ = new QPushButton(QStringLiteral("Cancelar"));
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, [this] { exporter_.cancel(); });
    layout->addWidget(cancel_, 0, Qt::AlignCenter);
    refresh();
}

void VideoProgressSheet::reject() {
    exporter_.cancel();
}

void VideoProgressSheet::refresh() {
    const bool optimizing = exporter_.isOptimizing();
    headline_->setText(optimizing ? QStringLiteral("Otimizando o vídeo")
                                  : QStringLiteral("Gerando o vídeo"));
    caption_->setText(optimizing
                          ? QStringLiteral("Preparando o MP4 para compartilhamento.")
                          : QStringLiteral("Cada slide é desenhado quadro a quadro com o efeito "
                                           "escolhido."));
    if (optimizing) {
        progress_->setRange(0, 0);  // indeterminate
    } else {
        progress_->setRange(0, 1000);
        progress_->setValue(permille(exporter_.progress()));
    }
}

}  // namespace lumora
