// Web addresses open in the desktop's browser without the variables the game set for itself.
#include "ui/LinkOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace ui {

namespace {
// Constructor and destructor both walk this one list, so each scheme taken is also handed back.
const QStringList &webSchemes()
{
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https")};
    return schemes;
}
} // namespace

LinkOpener::LinkOpener(QByteArrayList ownVariables, QObject *parent)
    : QObject(parent), m_ownVariables(std::move(ownVariables))
{
    // Qt finds the slot by this string at run time: renaming openUrl still compiles, but links
    // stop reaching it.
    for (const QString &scheme : webSchemes())
        QDesktopServices::setUrlHandler(scheme, this, "openUrl");
}

LinkOpener::~LinkOpener()
{
    for (const QString &scheme : webSchemes())
        QDesktopServices::unsetUrlHandler(scheme);
}

void LinkOpener::openUrl(const QUrl &url) const
{
    // A copy: the removals below leave the game's own environment as it is.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QByteArray &name : m_ownVariables)
        environment.remove(QString::fromLatin1(name));
    QProcess browser;
    browser.setProgram(QStringLiteral("xdg-open"));
    // Percent-encoded, so a space in the address arrives as %20.
    browser.setArguments({url.toString(QUrl::FullyEncoded)});
    browser.setProcessEnvironment(environment);
    browser.setStandardInputFile(QProcess::nullDevice());
    // Detached, so the browser outlives both this local QProcess and the game.
    browser.startDetached();
}

} // namespace ui
