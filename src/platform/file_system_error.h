// A failure of the file system (creating a folder, writing, reading, asking a size), with a
// description worded for the user that names the file and the system's reason.
#pragma once

#include <QString>

#include <stdexcept>

namespace lumora {

class FileSystemError : public std::runtime_error {
  public:
    explicit FileSystemError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString localizedDescription() const { return message_; }

  private:
    QString message_;
};

}  // namespace lumora
