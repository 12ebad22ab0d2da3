#include "ui/creation/drafts_list.h"

#include "ai/creation/ai_workspace.h"
#include "platform/error_text.h"
#include "ui/controls/control_style.h"
#include "ui/creation/creation_style.h"
#include "ui/editor/form_widgets.h"
#include "ui/panes/model_watcher.h"
#include "ui/window/symbol_icons.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace lumora::ui {

QString draftDetailLine(const AIDraftSummary& draft) {
    const auto milliseconds = static_cast<qint64>(std::llround(draft.savedAt * 1000.0));
    const QDateTime saved = QDateTime::fromMSecsSinceEpoch(milliseconds).toLocalTime();
    const QLocale locale;
    return draft.statusLabel + QStringLiteral(" · ") +
           locale.toString(saved.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(saved.time(), QLocale::ShortFormat);
}

QString draftTopicLine(const AIDraftSummary& draft) {
    return draft.topic.isEmpty() ? QStringLiteral("Sem tópico") : draft.topic;
}

AIDraftsList::AIDraftsList(AIWorkspace& workspace, std::function<void()> resumed, QWidget* parent)
    : QWidget(parent), workspace_(workspace), resumed_(std::move(resumed)) {
    setFixedWidth(340);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(4);

    auto* heading = makeText(QStringLiteral("Rascunhos salvos"), CreationText::headline,
                             QFont::DemiBold, QColor(), this);
    heading->setContentsMargins(14, 14, 14, 0);
    column->addWidget(heading);
    auto* explanation =
        makeText(QStringLiteral("Trabalhos que você deixou de lado para começar outra "
                                "apresentação."),
                 CreationText::caption, QFont::Normal, secondaryText(this), this);
    explanation->setContentsMargins(14, 0, 14, 0);
    column->addWidget(explanation);
    column->addSpacing(6);
    column->addWidget(makeDivider(Qt::Horizontal, this));

    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(4);
    column->addLayout(rowsLayout_);

    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

AIDraftsList::~AIDraftsList() = default;

void AIDraftsList::refresh() {
    const std::vector<AIDraftSummary>& drafts = workspace_.drafts.get();
    if (drafts != shown_ || rows_.size() != drafts.size()) {
        rebuild(drafts);
    }
    const bool resumable = workspace_.canResumeDraft();
    for (const Row& row : rows_) {
        row.resume->setEnabled(resumable);
        row.resume->setToolTip(resumable ? QString()
                                         : QStringLiteral("Termine, salve ou descarte o trabalho "
                                                          "atual antes de retomar um rascunho."));
    }
}

void AIDraftsList::rebuild(const std::vector<AIDraftSummary>& drafts) {
    clearLayout(rowsLayout_);
    rows_.clear();
    shown_ = drafts;
    for (const AIDraftSummary& draft : drafts) {
        Row row;
        row.id = draft.id;
        auto* line = new QWidget(this);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(14, 8, 14, 8);
        layout->setSpacing(10);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        row.topic =
            makeText(draftTopicLine(draft), CreationText::callout, QFont::Medium, QColor(), line);
        row.detail = makeText(draftDetailLine(draft), CreationText::caption, QFont::Normal,
                              secondaryText(this), line);
        texts->addWidget(row.topic);
        texts->addWidget(row.detail);
        layout->addLayout(texts, 1);

        row.resume = new QPushButton(QStringLiteral("Retomar"), line);
        const QString id = draft.id;
        connect(row.resume, &QPushButton::clicked, this, [this, id] {
            workspace_.resumeDraft(id);
            if (resumed_) {
                resumed_();
            }
        });
        layout->addWidget(row.resume, 0, Qt::AlignTop);

        row.remove = new QPushButton(line);
        row.remove->setFlat(true);
        row.remove->setIcon(SymbolIcons::icon(QStringLiteral("trash"), QColor(255, 105, 97)));
        row.remove->setAccessibleName(QStringLiteral("Apagar rascunho"));
        // Queued: the row holding the button goes away with the deletion.
        connect(row.remove, &QPushButton::clicked, this, [this, id] {
            QMetaObject::invokeMethod(
                this, [this, id] { deleteDraft(id); }, Qt::QueuedConnection);
        });
        layout->addWidget(row.remove, 0, Qt::AlignTop);
        rowsLayout_->addWidget(line);
        if (draft.id != drafts.back().id) {
            row.divider = makeDivider(Qt::Horizontal, this);
            rowsLayout_->addWidget(row.divider);
        }
        rows_.push_back(row);
    }
}

void AIDraftsList::deleteDraft(const QString& id) {
    try {
        workspace_.archive.deleteDraft(id);
    } catch (...) {
        workspace_.notice.set(errorText(std::current_exception()));
        return;
    }
    try {
        workspace_.drafts.set(workspace_.archive.listDrafts());
    } catch (...) {
        workspace_.drafts.set({});
    }
}

}  // namespace lumora::ui
