// The error types' few members, kept out of line so that both users link one copy.
#include "errors/Exception.h"

Exception::Exception(QString message) : Message(std::move(message)), m_what(Message.toUtf8()) {}

const char *Exception::what() const noexcept
{
    return m_what.constData();
}

EInOutError::EInOutError(QString message, int errorCode) : Exception(std::move(message)), ErrorCode(errorCode) {}
