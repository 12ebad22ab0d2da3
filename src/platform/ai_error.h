// The error of every AI feature and of the image pipeline: one Portuguese sentence that
// callers show unchanged. It lives here, below both, so the bitmap pipeline and the AI
// client throw the same type.
#pragma once

#include <QString>

#include <stdexcept>

namespace lumora {

class AIError : public std::runtime_error {
  public:
    enum class Case { message };

    explicit AIError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    Case errorCase() const { return Case::message; }
    const QString& message() const { return message_; }
    // Exactly the sentence given.
    QString localizedDescription() const { return message_; }

  private:
    QString message_;
};

}  // namespace lumora
