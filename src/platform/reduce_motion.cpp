#include "platform/reduce_motion.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace lumora {
namespace {

std::optional<bool>& overrideValue() {
    static std::optional<bool> value;
    return value;
}

// The desktop's setting, asked once. A desktop without the settings tool, or one that does
// not answer in time, keeps animations on.
bool desktopAnimationsOff() {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (tool.isEmpty()) {
        return false;
    }
    QProcess process;
    process.start(tool, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                         QStringLiteral("enable-animations")});
    if (!process.waitForFinished(1000) || process.exitCode() != 0) {
        process.kill();
        return false;
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed() == QStringLiteral("false");
}

}  // namespace

bool ReduceMotion::isOn() {
    if (overrideValue()) {
        return *overrideValue();
    }
    static const bool desktop = desktopAnimationsOff();
    return desktop;
}

void ReduceMotion::setOverride(std::optional<bool> value) {
    overrideValue() = value;
}

}  // namespace lumora
