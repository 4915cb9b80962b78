// The errors that event handlers raise and the application object shows in its error box.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const char *what() const noexcept override;

    QString Message;

private:
    QByteArray m_what;
};

// A failed file operation; ErrorCode is the system's error number (or 0 when none applies).
class EInOutError : public Exception {
public:
    EInOutError(QString message, int errorCode);

    int ErrorCode;
};
