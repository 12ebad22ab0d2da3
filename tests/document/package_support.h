// Temporary folders and small files for the document tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace lumora::testing {

// A fresh temporary folder for one test.
class Scratch {
  public:
    Scratch();
    QString path(const QString& relative = {}) const;
    // Writes bytes at a relative path, making folders.
    QString write(const QString& relative, const QByteArray& bytes) const;

  private:
    QTemporaryDir dir_;
};

// Every file under a folder with its bytes, for byte-for-byte comparisons.
QByteArray treeDigest(const QString& folder);

// A valid PNG of the given size.
QByteArray pngBytes(int width = 8, int height = 8);

// Runs the event loop until `done` holds or `milliseconds` pass; returns `done()`.
bool waitUntil(const std::function<bool()>& done, int milliseconds);
void runEventLoop(int milliseconds);

}  // namespace lumora::testing
