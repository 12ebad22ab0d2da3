// Qt's file panels as the program opens them speak Portuguese, dates, sizes and the type of
// a folder included, whatever the environment's locale (the test runs in C.UTF-8). Its own
// program: the program's translations and locale stay installed for the life of the process.
#include "app/program_locale.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_output.h"
#include "ui/controls/app_style.h"
#include "ui/window/document_chooser.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(PortugueseDialogs, TheOpenPanelSpeaksPortugueseWhateverTheEnvironment) {
    ASSERT_TRUE(installQtTranslations(*QCoreApplication::instance()));
    ui::applyAppStyle(*qApp);
    EXPECT_EQ(QLocale().monthName(3), QStringLiteral("março"));

    const QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("Aulas")));
    QFile file(root.filePath(QStringLiteral("roteiro.md")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2560, 'x'));
    file.close();

    const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(panel, nullptr);
        const auto reject = qScopeGuard([panel] { panel->reject(); });
        auto* view = panel->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel& model = *view->model();
        ASSERT_TRUE(
            testing::waitUntil([&] { return model.rowCount(view->rootIndex()) == 2; }, 3000));
        testing::runEvents(200);
        panel->grab().save(QString::fromStdString(testing::outputPath("open-panel.png")));
        const QModelIndex top = view->rootIndex();
        QStringList headers;
        for (int column = 0; column < model.columnCount(top); ++column) {
            headers << model.headerData(column, Qt::Horizontal).toString();
        }
        EXPECT_EQ(headers.join(u'|').toStdString(), "Nome|Tamanho|Tipo|Data de modificação");
        for (int row = 0; row < 2; ++row) {
            const QString name = model.index(row, 0, top).data().toString();
            SCOPED_TRACE(name.toStdString());
            const QFileInfo info(root.filePath(name));
            const QString size = model.index(row, 1, top).data().toString();
            const QString type = model.index(row, 2, top).data().toString();
            EXPECT_EQ(model.index(row, 3, top).data().toString(),
                      portuguese.toString(info.lastModified(), QLocale::ShortFormat));
            if (info.isDir()) {
                EXPECT_EQ(type, QStringLiteral("Pasta"));
                EXPECT_EQ(size, QString());
            } else {
                EXPECT_EQ(size, QStringLiteral("2,50 KiB"));
            }
        }
        EXPECT_EQ(panel->labelText(QFileDialog::LookIn), QStringLiteral("Procurar em:"));
        inspected = true;
    });
    DialogChooser chooser;
    EXPECT_FALSE(chooser.chooseDocumentToOpen(nullptr, root.path()));
    EXPECT_TRUE(inspected);
}

}  // namespace
}  // namespace lumora
