// The "Acesso ao piloto" sheet: the user enters the service address and the access code
// handed out for the pilot, and connects. The fields edit the window's AIConnection in
// place; connecting builds a client, asks the service whether the access is active and only
// then stores the values, closing the sheet once they are stored. While the check runs the
// fields are read-only and "Conectar" is off; "Fechar" (Escape) always closes, without
// stopping a running attempt. "Desconectar" removes a stored code from the keyring.
#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace lumora {

class AIConnection;

class AIConnectionView : public QDialog {
  public:
    // Window-modal over `parent`; `connection` must outlive the sheet.
    AIConnectionView(AIConnection& connection, QWidget* parent = nullptr);
    ~AIConnectionView() override;

    bool isChecking() const { return checking_; }
    // The message of the last failed attempt; empty when there is none.
    QString errorText() const;

    QLineEdit* addressField() const { return address_; }
    QLineEdit* codeField() const { return code_; }
    QPushButton* connectButton() const { return connect_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* disconnectButton() const { return disconnect_; }

  private:
    void startConnecting();
    void startDisconnecting();
    void finishAttempt(const QString& error, bool succeeded);
    void setChecking(bool checking);
    void showError(const QString& error);
    void refreshFromConnection();

    AIConnection& connection_;
    bool checking_ = false;
    std::uint64_t listener_ = 0;
    QLineEdit* address_ = nullptr;
    QLineEdit* code_ = nullptr;
    QWidget* errorRow_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* disconnect_ = nullptr;
    QPushButton* connect_ = nullptr;
};

}  // namespace lumora
