// The peak resident size of this test process, for checks that a call holds no more than
// its cap: Linux keeps the peak per process and lets the process reset it, so other test
// programs running in parallel do not count.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <malloc.h>

namespace lumora::testing {

// The peak resident size since the last reset, in bytes; -1 where it cannot be read.
inline qint64 peakResidentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return -1;
}

// Brings the peak down to what is resident now, once the heap has handed back what was
// freed: a check after another then sees its own growth, not room the first one left.
inline void resetPeakResident() {
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

}  // namespace lumora::testing
