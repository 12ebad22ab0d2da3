#include "ui/editor/ascii_diagram_sheet.h"

#include "ai/ai_connection.h"
#include "deck/deck.h"
#include "deck/slide.h"
#include "document/session/document_session.h"
#include "platform/ai_error.h"
#include "platform/error_text.h"
#include "platform/pool_job.h"
#include "ui/controls/control_style.h"
#include "ui/controls/lamp_key.h"
#include "ui/editor/ascii_diagram_service.h"
#include "ui/editor/slide_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

QPlainTextEdit* makeSourceField(QWidget* parent, int minimumHeight) {
    auto* field = new QPlainTextEdit(parent);
    QFont font = fixedWidthFont();
    font.setPointSizeF(11);
    field->setFont(font);
    field->setLineWrapMode(QPlainTextEdit::NoWrap);
    field->setMinimumHeight(minimumHeight);
    return field;
}

bool slideIsInDeck(const SlideForm& form) {
    const SlideList& slides = form.session.deck().slides.peek();
    return std::any_of(slides.begin(), slides.end(),
                       [&](const auto& s) { return s == form.slide; });
}

}  // namespace

QString ASCIIDiagramSheet::label(Mode mode) {
    switch (mode) {
        case Mode::mermaid:
            return QStringLiteral("Converter Mermaid");
        case Mode::generate:
            return QStringLiteral("Criar para este slide");
        case Mode::manual:
            return QStringLiteral("Escrever manualmente");
    }
    return {};
}

const QString& ASCIIDiagramSheet::starterFlowchart() {
    static const QString starter =
        QStringLiteral("flowchart LR\n  A[Ideia] --> B[Preparar]\n  B --> C[Apresentar]");
    return starter;
}

ASCIIDiagramSheet::ASCIIDiagramSheet(const SlideForm& form, AIDiagramRequest::Format format,
                                     std::optional<ImageBlockEditingService::Snapshot> snapshot,
                                     QWidget* parent)
    : QDialog(parent), form_(form), format_(format), snapshot_(std::move(snapshot)) {
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    const bool ascii = format_ == AIDiagramRequest::Format::ascii;
    setWindowTitle(ascii ? QStringLiteral("Diagrama ASCII") : QStringLiteral("Diagrama Mermaid"));
    resize(560, 520);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(10);
    auto* title = new QLabel(windowTitle(), this);
    QFont headline = title->font();
    headline.setPointSizeF(14);
    headline.setWeight(QFont::DemiBold);
    title->setFont(headline);
    column->addWidget(title);

    LampSelector::Options modeOptions;
    modeOptions.title = QStringLiteral("Modo");
    for (Mode mode : {Mode::mermaid, Mode::generate, Mode::manual}) {
        modeOptions.options.push_back({int(mode), label(mode)});
    }
    modeOptions.accent = form_.accent;
    modes_ = new LampSelector(modeOptions, this);
    modes_->onChoose = [this](const QVariant& value) { setMode(Mode(value.toInt())); };
    column->addWidget(modes_);

    panels_ = new QStackedWidget(this);
    // Mermaid conversion.
    auto* mermaidPanel = new QWidget(panels_);
    auto* mermaidColumn = new QVBoxLayout(mermaidPanel);
    mermaidColumn->setContentsMargins(0, 0, 0, 0);
    mermaid_ = makeSourceField(mermaidPanel, 90);
    mermaid_->setAccessibleName(QStringLiteral("Fluxograma Mermaid"));
    mermaid_->setPlainText(starterFlowchart());
    mermaidColumn->addWidget(mermaid_);
    auto* convert = new QPushButton(QStringLiteral("Converter Mermaid"), mermaidPanel);
    connect(convert, &QPushButton::clicked, this, [this] { convertMermaid(); });
    mermaidColumn->addWidget(convert, 0, Qt::AlignRight);
    panels_->addWidget(mermaidPanel);
    // Generation.
    auto* generatePanel = new QWidget(panels_);
    auto* generateColumn = new QVBoxLayout(generatePanel);
    generateColumn->setContentsMargins(0, 0, 0, 0);
    prompt_ = new QPlainTextEdit(generatePanel);
    prompt_->setPlaceholderText(QStringLiteral("Descreva o diagrama que este slide precisa."));
    prompt_->setAccessibleName(QStringLiteral("Pedido do diagrama"));
    prompt_->setMaximumHeight(80);
    generateColumn->addWidget(prompt_);
    generateButton_ = new QPushButton(QStringLiteral("Criar para este slide"), generatePanel);
    connect(generateButton_, &QPushButton::clicked, this, [this] { generate(); });
    generateColumn->addWidget(generateButton_, 0, Qt::AlignRight);
    panels_->addWidget(generatePanel);
    // Manual writing needs nothing but the diagram field.
    panels_->addWidget(new QWidget(panels_));
    column->addWidget(panels_);

    diagram_ = makeSourceField(this, 160);
    diagram_->setAccessibleName(QStringLiteral("Diagrama"));
    diagram_->setPlaceholderText(ascii ? QStringLiteral("Desenhe o diagrama com caracteres.")
                                       : QStringLiteral("flowchart LR"));
    column->addWidget(diagram_, 1);
    notice_ = makeCaption(QString(), TextStyle::caption, secondaryText(this), this);
    notice_->hide();
    column->addWidget(notice_);

    auto* buttons = new QHBoxLayout;
    auto* bitmap = new QPushButton(QStringLiteral("Converter em imagem…"), this);
    connect(bitmap, &QPushButton::clicked, this, [this] { convertToBitmap(); });
    buttons->addWidget(bitmap);
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    save_ = new QPushButton(
        snapshot_ ? QStringLiteral("Atualizar diagrama") : QStringLiteral("Inserir no slide"),
        this);
    save_->setDefault(true);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(save_);
    column->addLayout(buttons);

    if (snapshot_) {
        diagram_->setPlainText(snapshot_->text);
        setMode(Mode::manual);
    } else {
        diagram_->setPlainText(ascii ? QString() : starterFlowchart());
        setMode(Mode::generate);
    }
}

ASCIIDiagramSheet::~ASCIIDiagramSheet() = default;

void ASCIIDiagramSheet::setMode(Mode mode) {
    mode_ = mode;
    modes_->setSelection(int(mode));
    panels_->setCurrentIndex(int(mode));
}

void ASCIIDiagramSheet::showNotice(const QString& text) {
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

void ASCIIDiagramSheet::convertMermaid() {
    try {
        const QString source = mermaid_->toPlainText();
        if (source.trimmed().isEmpty() || source.size() > diagramLimit) {
            throw AIError(QStringLiteral("Use um fluxograma Mermaid com até 20.000 caracteres."));
        }
        const QString drawing = format_ == AIDiagramRequest::Format::ascii
                                    ? ASCIIDiagramService::convert(source, form_.hooks)
                                    : source;
        diagram_->setPlainText(drawing);
        showNotice(QString());
    } catch (const AIError& error) {
        showNotice(error.localizedDescription());
    }
}

void ASCIIDiagramSheet::generate() {
    if (generating_) {
        return;
    }
    const QString prompt = prompt_->toPlainText().trimmed();
    if (prompt.isEmpty()) {
        showNotice(QStringLiteral("Descreva o diagrama que você quer."));
        return;
    }
    Requester requester = requester_;
    if (!requester) {
        if (form_.connection == nullptr) {
            showNotice(QStringLiteral("Conecte seu acesso ao piloto antes de gerar."));
            return;
        }
        try {
            const AIServiceClient client = form_.connection->client();
            requester = [client](const AIDiagramRequest& request) {
                return client.diagram(request);
            };
        } catch (const AIError& error) {
            showNotice(error.localizedDescription());
            return;
        }
    }
    const AIDiagramRequest request{prompt, ASCIIDiagramService::slideContext(*form_.slide),
                                   format_};
    generating_ = true;
    generateButton_->setEnabled(false);
    showNotice(QStringLiteral("Gerando…"));
    startPoolJob<AIDiagramReply>(
        this, [requester, request](const CancellationToken&) { return requester(request); },
        [this](PoolOutcome<AIDiagramReply> outcome) {
            generating_ = false;
            generateButton_->setEnabled(true);
            if (!outcome.value) {
                showNotice(errorText(outcome.error));
                return;
            }
            try {
                // Nothing unchecked reaches the block.
                diagram_->setPlainText(outcome.value->validatedSource(format_));
                showNotice(QString());
            } catch (const AIError& error) {
                showNotice(error.localizedDescription());
            }
        });
}

bool ASCIIDiagramSheet::checkSnapshot() {
    if (!slideIsInDeck(form_)) {
        showNotice(QStringLiteral("O slide foi removido."));
        return false;
    }
    if (snapshot_) {
        try {
            snapshot_->validate(*form_.slide);
        } catch (const AIError& error) {
            showNotice(error.localizedDescription());
            return false;
        }
    }
    return true;
}

void ASCIIDiagramSheet::save() {
    const QString text = diagram_->toPlainText();
    if (text.trimmed().isEmpty()) {
        showNotice(QStringLiteral("Escreva ou gere um diagrama antes de inserir."));
        return;
    }
    if (text.size() > diagramLimit) {
        showNotice(QStringLiteral("Use um diagrama com até 20.000 caracteres."));
        return;
    }
    if (!checkSnapshot()) {
        return;
    }
    Slide& slide = *form_.slide;
    if (snapshot_) {
        snapshot_->block->text.set(text);
        form_.commit(QStringLiteral("Atualizar diagrama"));
    } else {
        const bool ascii = format_ == AIDiagramRequest::Format::ascii;
        auto block = std::make_shared<Block>(ascii ? BlockKind::code : BlockKind::mermaid,
                                             QUuid::createUuid());
        if (ascii) {
            block->language.set(QStringLiteral("ascii"));
        }
        block->text.set(text);
        BlockList blocks = slide.blocks.peek();
        blocks.push_back(block);
        slide.blocks.set(std::move(blocks));
        form_.commit(ascii ? QStringLiteral("Inserir diagrama ASCII")
                           : QStringLiteral("Inserir diagrama Mermaid"));
    }
    accept();
}

void ASCIIDiagramSheet::convertToBitmap() {
    try {
        if (!checkSnapshot()) {
            return;
        }
        const QString text = diagram_->toPlainText();
        if (text.trimmed().isEmpty() || text.size() > diagramLimit) {
            throw AIError(
                QStringLiteral("Use um diagrama com até 20.000 caracteres para "
                               "converter em imagem."));
        }
        if (!form_.hooks.diagramBitmap || !form_.hooks.openImageEditor) {
            throw AIError(QStringLiteral("A conversão em imagem ainda não está disponível."));
        }
        const QImage image =
            form_.hooks.diagramBitmap(text, format_, form_.session.deck(), *form_.slide);
        preview_ = DiagramBitmapPreview{QUuid::createUuid(), image};
        showNotice(QString());
        ImageEditorRequest request;
        request.target.id = preview_->id;
        request.target.image = image;
        request.target.snapshot = snapshot_;
        request.slideContext = ASCIIDiagramService::slideContext(*form_.slide);
        request.connection = form_.connection;
        request.canReplace = snapshot_.has_value();
        DocumentSession* session = &form_.session;
        const auto slide = form_.slide;
        const auto snapshot = snapshot_;
        const EditorSheetHooks hooks = form_.hooks;
        const QString alt = snapshot ? snapshot->alt : QString();
        request.onCommit = [=](const QImage& edited, bool insertAsNew) {
            if (!hooks.saveEditedImage) {
                throw AIError(QStringLiteral("Não foi possível salvar a imagem editada."));
            }
            hooks.saveEditedImage(edited, *session, *slide, snapshot, insertAsNew, alt);
        };
        request.onAnimatedCommit = [=](const QByteArray& gif, bool insertAsNew) {
            if (!hooks.saveEditedGIF) {
                throw AIError(QStringLiteral("Não foi possível salvar a imagem editada."));
            }
            hooks.saveEditedGIF(gif, *session, *slide, snapshot, insertAsNew, alt);
        };
        request.onClose = [guard = QPointer<ASCIIDiagramSheet>(this)] {
            if (guard) {
                guard->preview_.reset();
            }
        };
        form_.hooks.openImageEditor(this, std::move(request));
    } catch (const AIError& error) {
        showNotice(error.localizedDescription());
    } catch (const std::exception& error) {
        showNotice(QString::fromStdString(error.what()));
    }
}

}  // namespace lumora::ui
