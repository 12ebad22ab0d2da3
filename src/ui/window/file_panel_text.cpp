#include "ui/window/file_panel_text.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLocale>

namespace lumora {

namespace {

// The panel's files as Qt's model lists them, with the size and date columns rewritten.
class ProgramLocaleDetails final : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || !index.isValid()) {
            return QIdentityProxyModel::data(index, role);
        }
        const QModelIndex source = mapToSource(index);
        const QLocale locale;
        switch (index.column()) {
            case 1:
                // Folders show no size.
                if (!files->isDir(source)) {
                    return locale.formattedDataSize(files->size(source));
                }
                break;
            case 3:
                return locale.toString(files->lastModified(source), QLocale::ShortFormat);
            default:
                break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

void useProgramLocale(QFileDialog& panel) {
    panel.setProxyModel(new ProgramLocaleDetails(&panel));
}

QLabel* addFilePanelMessage(QFileDialog& panel, const QString& message) {
    auto* grid = qobject_cast<QGridLayout*>(panel.layout());
    if (message.isEmpty() || grid == nullptr) {
        return nullptr;
    }
    auto* label = new QLabel(message, &panel);
    label->setObjectName(QStringLiteral("panelMessage"));
    label->setWordWrap(true);
    grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
    return label;
}

}  // namespace lumora
