#include "ui/image/image_editing_sheet.h"

#include "ai/ai_connection.h"
#include "platform/pool_job.h"
#include "platform/qstring_text.h"
#include "ui/controls/control_style.h"
#include "ui/controls/lamp_key.h"
#include "ui/image/bitmap_editing_controls.h"
#include "ui/image/bitmap_editing_preview.h"
#include "ui/image/editor_colors.h"
#include "ui/image/image_preset_controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

QLabel* secondaryCaption(const QString& text, QWidget* parent) {
    return makeCaption(text, TextStyle::caption, secondaryText(parent), parent);
}

}  // namespace

void ImageEditingSheet::Task::cancel() {
    cancelled = true;
    if (job) {
        job->cancel();
    }
    if (debounce) {
        debounce->stop();
    }
}

ImageEditingSheet::ImageEditingSheet(Inputs inputs, QWidget* parent)
    : QDialog(parent), inputs_(std::move(inputs)) {
    setWindowModality(Qt::WindowModal);
    build();
    refresh();
}

ImageEditingSheet::~ImageEditingSheet() {
    cancelTasks();
}

QString ImageEditingSheet::rawValue(Zoom zoom) {
    return zoom == Zoom::fit ? QStringLiteral("Ajustar") : QStringLiteral("100%");
}

QString ImageEditingSheet::rawValue(Preview preview) {
    switch (preview) {
        case Preview::original:
            return QStringLiteral("Original");
        case Preview::generated:
            return QStringLiteral("Original da IA");
        case Preview::result:
            return QStringLiteral("Resultado");
    }
    return {};
}

QString ImageEditingSheet::label(AIArtRequest::Style style) {
    return style == AIArtRequest::Style::illustration ? QStringLiteral("Ilustração 8-bit")
                                                      : QStringLiteral("Foto em 8-bit");
}

void ImageEditingSheet::build() {
    setMinimumSize(840, 690);
    resize(960, 760);
    auto* content = new QVBoxLayout(this);
    content->setContentsMargins(22, 22, 22, 22);
    content->setSpacing(14);

    // Header.
    auto* header = new QHBoxLayout;
    title_ = new QLabel(this);
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    auto* close = new QPushButton(QStringLiteral("Fechar"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(title_);
    header->addStretch();
    header->addWidget(close);
    content->addLayout(header);

    // Main row.
    auto* main = new QHBoxLayout;
    main->setSpacing(18);
    auto* left = new QVBoxLayout;
    left->setSpacing(12);

    auto* previewRow = new QHBoxLayout;
    previewRow->addStretch();
    previewPicker_ =
        new LampSelector({.title = QStringLiteral("Prévia"),
                          .options = {{int(Preview::original), rawValue(Preview::original)},
                                      {int(Preview::generated), rawValue(Preview::generated)},
                                      {int(Preview::result), rawValue(Preview::result)}},
                          .accent = imageEditorAccent(),
                          .compact = true},
                         this);
    previewPicker_->onChoose = [this](const QVariant& value) {
        setPreview(Preview(value.toInt()));
    };
    zoomPicker_ = new LampSelector({.title = QStringLiteral("Zoom"),
                                    .options = {{int(Zoom::fit), rawValue(Zoom::fit)},
                                                {int(Zoom::actual), rawValue(Zoom::actual)}},
                                    .accent = imageEditorAccent(),
                                    .compact = true},
                                   this);
    zoomPicker_->setFixedWidth(150);
    zoomPicker_->onChoose = [this](const QVariant& value) { setZoom(Zoom(value.toInt())); };
    previewRow->addWidget(previewPicker_);
    previewRow->addWidget(zoomPicker_);
    previewRow->addStretch();
    left->addLayout(previewRow);

    // The preview with the progress overlay in its centre.
    auto* stack = new QWidget(this);
    auto* stackGrid = new QGridLayout(stack);
    stackGrid->setContentsMargins(0, 0, 0, 0);
    previewView_ = new BitmapEditingPreview(stack);
    previewView_->setMinimumSize(480, 360);
    overlay_ = new QWidget(stack);
    overlay_->setAttribute(Qt::WA_StyledBackground);
    overlay_->setStyleSheet(
        QStringLiteral("background: rgba(40, 40, 44, 220); border-radius: 8px;"));
    auto* overlayLayout = new QHBoxLayout(overlay_);
    overlayLayout->setContentsMargins(12, 12, 12, 12);
    auto* overlayBar = new QProgressBar(overlay_);
    overlayBar->setRange(0, 0);
    overlayBar->setFixedWidth(60);
    overlayLayout->addWidget(overlayBar);
    overlayLayout->addWidget(new QLabel(QStringLiteral("Atualizando prévia…"), overlay_));
    stackGrid->addWidget(previewView_, 0, 0);
    stackGrid->addWidget(overlay_, 0, 0, Qt::AlignCenter);
    left->addWidget(stack, 1);

    // AI controls.
    auto* ai = new QVBoxLayout;
    ai->setSpacing(8);
    aiHeading_ = new QLabel(this);
    QFont headline = aiHeading_->font();
    headline.setBold(true);
    aiHeading_->setFont(headline);
    ai->addWidget(aiHeading_);
    promptField_ = new QPlainTextEdit(this);
    promptField_->setFixedHeight(62);
    promptField_->setAccessibleName(inputs_.artPrompt
                                        ? QStringLiteral("Prompt sugerido para a imagem")
                                        : QStringLiteral("Pedido para transformar a imagem"));
    connect(promptField_, &QPlainTextEdit::textChanged, this, [this] {
        if (promptField_->toPlainText() != prompt_) {
            prompt_ = promptField_->toPlainText();
            refresh();
        }
    });
    ai->addWidget(promptField_);
    auto* aiRow = new QHBoxLayout;
    stylePicker_ = new QComboBox(this);
    stylePicker_->setAccessibleName(QStringLiteral("Estilo"));
    stylePicker_->addItem(label(AIArtRequest::Style::illustration),
                          int(AIArtRequest::Style::illustration));
    stylePicker_->addItem(label(AIArtRequest::Style::photo), int(AIArtRequest::Style::photo));
    connect(stylePicker_, &QComboBox::activated, this, [this](int index) {
        setStyle(AIArtRequest::Style(stylePicker_->itemData(index).toInt()));
    });
    generate_ = new QPushButton(QStringLiteral("Gerar prévia com IA"), this);
    generate_->setAutoDefault(false);
    connect(generate_, &QPushButton::clicked, this, [this] { generate(); });
    spinner_ = new QProgressBar(this);
    spinner_->setRange(0, 0);
    spinner_->setFixedWidth(40);
    cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelGeneration(); });
    aiRow->addWidget(stylePicker_);
    aiRow->addStretch();
    aiRow->addWidget(generate_);
    aiRow->addWidget(spinner_);
    aiRow->addWidget(cancel_);
    ai->addLayout(aiRow);
    consent_ = secondaryCaption(QString(), this);
    ai->addWidget(consent_);
    gifLine_ = secondaryCaption(
        QStringLiteral("A edição local preserva a animação. A IA usa o primeiro frame como "
                       "referência e gera uma imagem estática."),
        this);
    ai->addWidget(gifLine_);
    return_ = new QPushButton(this);
    return_->setAutoDefault(false);
    return_->setText(inputs_.artPrompt ? QStringLiteral("Voltar ao placeholder")
                                       : QStringLiteral("Voltar à imagem importada"));
    connect(return_, &QPushButton::clicked, this, [this] { returnToImported(); });
    ai->addWidget(return_, 0, Qt::AlignLeft);
    left->addLayout(ai);
    main->addLayout(left, 1);

    // Settings column.
    columnScroller_ = new QScrollArea(this);
    columnScroller_->setFixedWidth(255);
    columnScroller_->setWidgetResizable(true);
    columnScroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    columnScroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    columnScroller_->setFrameShape(QFrame::NoFrame);
    column_ = new QWidget(columnScroller_);
    auto* columnLayout = new QVBoxLayout(column_);
    columnLayout->setContentsMargins(0, 0, 4, 0);
    columnLayout->setSpacing(18);
    if (inputs_.session) {
        presets_ = new ImagePresetControls(*inputs_.session, column_);
        presets_->onSettingsEdited = [this](const BitmapEditingSettings& s) { setSettings(s); };
        columnLayout->addWidget(presets_);
    }
    controls_ = new BitmapEditingControls(column_);
    controls_->onSettingsEdited = [this](const BitmapEditingSettings& s) { setSettings(s); };
    columnLayout->addWidget(controls_);
    columnScroller_->setWidget(column_);
    main->addWidget(columnScroller_);
    content->addLayout(main, 1);

    noticeLabel_ = new QLabel(this);
    noticeLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    noticeLabel_->setWordWrap(true);
    QPalette orange = noticeLabel_->palette();
    orange.setColor(QPalette::WindowText, imageEditorNotice());
    noticeLabel_->setPalette(orange);
    content->addWidget(noticeLabel_);

    auto* footer = new QHBoxLayout;
    footer->addWidget(
        secondaryCaption(QStringLiteral("As alterações são locais. A imagem original é "
                                        "preservada ao salvar."),
                         this),
        1);
    insert_ = new QPushButton(QStringLiteral("Inserir nova imagem"), this);
    insert_->setFlat(true);
    insert_->setAutoDefault(false);
    connect(insert_, &QPushButton::clicked, this, [this] { commit(true); });
    replace_ = new QPushButton(inputs_.artPrompt ? QStringLiteral("Salvar e inserir")
                                                 : QStringLiteral("Substituir imagem"),
                               this);
    replace_->setAutoDefault(false);
    connect(replace_, &QPushButton::clicked, this, [this] { commit(false); });
    footer->addWidget(insert_);
    footer->addWidget(replace_);
    content->addLayout(footer);
}

// ---- State ----

void ImageEditingSheet::setSettings(const BitmapEditingSettings& settings) {
    if (settings == settings_) {
        return;
    }
    settings_ = settings;
    render();
    refresh();
}

void ImageEditingSheet::setPreview(Preview preview) {
    preview_ = preview;
    refresh();
}

void ImageEditingSheet::setZoom(Zoom zoom) {
    zoom_ = zoom;
    refresh();
}

void ImageEditingSheet::setPrompt(const QString& prompt) {
    prompt_ = prompt;
    refresh();
}

void ImageEditingSheet::setStyle(AIArtRequest::Style style) {
    style_ = style;
    refresh();
}

// ---- Gates ----

bool ImageEditingSheet::ready() const {
    return renderedData_ && !renderTask_ && !generationTask_ && renderedSettings_ == settings_ &&
           renderedSourceID_ == sourceID_;
}

QString ImageEditingSheet::trimmedPrompt() const {
    return trimmedWhitespaceAndNewlines(prompt_);
}

bool ImageEditingSheet::canCommit() const {
    if (!ready()) {
        return false;
    }
    if (!inputs_.artPrompt) {
        return true;
    }
    return generatedData_ && generatedPrompt_ && *generatedPrompt_ == trimmedPrompt() &&
           generatedStyle_ && *generatedStyle_ == style_;
}

bool ImageEditingSheet::firstArtGeneration() const {
    return inputs_.artPrompt && !generatedData_;
}

std::optional<QByteArray> ImageEditingSheet::previewData() const {
    switch (preview_) {
        case Preview::original:
            return importedData_;
        case Preview::generated:
            return generatedData_;
        case Preview::result:
            return renderedData_;
    }
    return std::nullopt;
}

bool ImageEditingSheet::canGenerate() const {
    return ready() && inputs_.connection && inputs_.connection->isConfigured() &&
           !trimmedPrompt().isEmpty() && characterCount(prompt_) <= 4000 &&
           !(inputs_.artPrompt && prompt_.contains(QStringLiteral("-->")));
}

QString ImageEditingSheet::title() const {
    return importedGIF_ && !generatedData_ ? QStringLiteral("Editar GIF")
                                           : QStringLiteral("Editar imagem");
}

// ---- Showing it ----

void ImageEditingSheet::refresh() {
    const bool generating = generationTask_ != nullptr;
    title_->setText(title());
    setWindowTitle(title());

    previewPicker_->key(1)->setVisible(generatedData_.has_value());
    previewPicker_->setSelection(int(preview_));
    zoomPicker_->setSelection(int(zoom_));
    previewView_->setData(previewData());
    previewView_->setActualSize(zoom_ == Zoom::actual);
    overlay_->setVisible(renderTask_ && preview_ == Preview::result);

    aiHeading_->setText(firstArtGeneration()
                            ? QStringLiteral("Gerar imagem a partir do prompt sugerido")
                            : QStringLiteral("Gerar com o resultado atual como referência"));
    if (promptField_->toPlainText() != prompt_) {
        promptField_->setPlainText(prompt_);
    }
    promptField_->setEnabled(!generating);
    stylePicker_->setCurrentIndex(stylePicker_->findData(int(style_)));
    stylePicker_->setEnabled(!generating);
    generate_->setVisible(!generating);
    generate_->setEnabled(canGenerate());
    spinner_->setVisible(generating);
    cancel_->setVisible(generating);
    consent_->setText(
        firstArtGeneration()
            ? QStringLiteral("Revise o prompt antes de gerar. Gerar envia seu pedido e o "
                             "contexto deste slide ao serviço configurado. Pode haver cobrança.")
            : QStringLiteral("Gerar envia o resultado atual, seu pedido e o contexto deste "
                             "slide ao serviço configurado. Pode haver cobrança."));
    gifLine_->setVisible(importedGIF_);
    return_->setVisible(generatedData_.has_value());
    return_->setEnabled(!generating);

    column_->setEnabled(!generating && importedData_.has_value());
    controls_->setSettings(settings_);
    if (presets_) {
        presets_->setSettings(settings_);
    }

    noticeLabel_->setText(notice_.value_or(QString()));
    noticeLabel_->setVisible(notice_.has_value());
    insert_->setVisible(!inputs_.artPrompt);
    replace_->setVisible(inputs_.canReplace);
    insert_->setEnabled(canCommit());
    replace_->setEnabled(canCommit());
}

void ImageEditingSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!loadStarted_) {
        loadStarted_ = true;
        load();
    }
}

void ImageEditingSheet::hideEvent(QHideEvent* event) {
    cancelTasks();
    QDialog::hideEvent(event);
}

void ImageEditingSheet::cancelTasks() {
    // Cancelled, not cleared: the entries belong to the work until it ends.
    if (renderTask_) {
        renderTask_->cancel();
    }
    if (generationTask_) {
        generationTask_->cancel();
    }
}

}  // namespace lumora::ui
