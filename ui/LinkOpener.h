// Web addresses open in the desktop's browser without the variables the game set for itself.
#pragma once

#include <QByteArrayList>
#include <QObject>
#include <QUrl>

namespace ui {

// Qt's handler of web addresses for the whole run. xdg-open gets the address as one argument, with
// no shell, in the environment the game was started with: a variable the game set for its own
// sounds would otherwise name the browser's sound streams after the game.
class LinkOpener : public QObject {
    Q_OBJECT
public:
    explicit LinkOpener(QByteArrayList ownVariables, QObject *parent = nullptr);
    // Qt keeps a plain pointer to its handlers: they are handed back before this object goes.
    ~LinkOpener() override;
    LinkOpener(const LinkOpener &) = delete;
    LinkOpener &operator=(const LinkOpener &) = delete;

public slots:
    // A browser that cannot be started passes in silence.
    void openUrl(const QUrl &url) const;

private:
    QByteArrayList m_ownVariables;
};

} // namespace ui
