// Stands in for the desktop's browser: keeps the address it was asked to open.
#pragma once

#include <QObject>
#include <QUrl>

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QUrl opened;
public slots:
    void open(const QUrl &url) { opened = url; }
};
