// A missing display is the player's setting, not a crash; the data directory follows XDG.
#include "ui/StartUp.h"

#include "hiscore/PlayerDataDirectory.h"
#include "hiscore/THiscore.h"
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace ui {

namespace {

// What Qt said while it looked for a display: passed on if one opens, summed up if none does.
struct StartUpMessage {
    QtMsgType type;
    QString text;
};
QList<StartUpMessage> startUpMessages;
// Qt's own threads may speak while the display opens.
std::mutex startUpMessagesMutex;

void startUpMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const std::lock_guard lock(startUpMessagesMutex);
    if (type != QtFatalMsg) {
        startUpMessages.append({type, message});
        return;
    }
    QString reason;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        //: The reason after "cannot open a display:"; the variables' names stay as they are.
        reason = translated("StartUp", QT_TRANSLATE_NOOP("StartUp", "neither DISPLAY nor WAYLAND_DISPLAY is set"));
    else if (!startUpMessages.isEmpty())
        reason = startUpMessages.first().text.simplified();
    else
        reason = message.section(QLatin1Char('\n'), 0, 0).simplified();
    //: %1 is the reason, from this catalogue or from Qt.
    const QString line = translated("StartUp", QT_TRANSLATE_NOOP("StartUp", "cannot open a display: %1")).arg(reason);
    std::fprintf(stderr, "mirelo: %s\n", qPrintable(line));
    std::_Exit(1);
}

std::string homeDirectory()
{
    if (const char *home = std::getenv("HOME"); home && *home)
        return home;
    // The re-entrant call: by now the application object has started threads of its own.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd *found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    return found && found->pw_dir ? found->pw_dir : "";
}

} // namespace

void openDisplayOrExit(const std::function<void()> &openDisplay)
{
    const QtMessageHandler previous = qInstallMessageHandler(startUpMessageHandler);
    openDisplay();
    qInstallMessageHandler(previous);
    QList<StartUpMessage> messages;
    {
        const std::lock_guard lock(startUpMessagesMutex);
        messages.swap(startUpMessages);
    }
    if (previous)
        for (const StartUpMessage &message : std::as_const(messages))
            previous(message.type, QMessageLogContext(), message.text);
}

std::optional<QString> dataDirectory(bool playerData)
{
    if (!playerData)
        return QDir::currentPath();
    const std::string home = homeDirectory();
    const auto directory = hiscore::playerDataDirectory(std::getenv("XDG_DATA_HOME"), home);
    if (directory.empty()) {
        //: The variables' names stay as they are.
        const QString line = translated("StartUp", QT_TRANSLATE_NOOP("StartUp", "no data directory: neither XDG_DATA_HOME nor HOME is an absolute path"));
        std::fprintf(stderr, "mirelo: %s\n", qPrintable(line));
        return std::nullopt;
    }
    try {
        hiscore::prepareDataDirectory(directory, home, hiscore::kFileName);
    } catch (const std::system_error &error) {
        std::fprintf(stderr, "mirelo: %s\n", error.what());
        return std::nullopt;
    }
    return QFile::decodeName(directory.c_str());
}

} // namespace ui
