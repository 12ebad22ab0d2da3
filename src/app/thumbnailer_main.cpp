// The desktop's thumbnailer for ".lumora" packages: lumora-thumbnailer -s SIZE PACKAGE OUTPUT.
#include "document/icon/package_thumbnailer.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QUrl>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    bool sized = false;
    const int size = arguments.size() == 5 && arguments[1] == QStringLiteral("-s")
                         ? arguments[2].toInt(&sized)
                         : 0;
    if (!sized) {
        err << "Uso: lumora-thumbnailer -s TAMANHO PACOTE SAÍDA\n";
        return 2;
    }
    // File managers may hand over a URI in place of a path.
    const QUrl url(arguments[3]);
    const QString package = url.isLocalFile() ? url.toLocalFile() : arguments[3];
    if (const auto error = lumora::PackageThumbnailer::write(package, size, arguments[4])) {
        err << *error << "\n";
        return 1;
    }
    return 0;
}
