// Qt's own texts (file panels, standard buttons) read in Portuguese once the program started.
#include "app/program_locale.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(QtTranslations, TheFilePanelsLabelsArePortuguese) {
    ASSERT_TRUE(installQtTranslations(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"),
              QStringLiteral("Procurar em:"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"),
              QStringLiteral("&Nome do arquivo:"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

}  // namespace
}  // namespace lumora
