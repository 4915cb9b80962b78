// The yardstick for start-up: an empty white Qt window with the game's client size. With the
// argument "text" it also shows one line in the game's serif, to tell what text alone costs: the
// argument after it, or "Hall of fame".
#include "ui/WindowSize.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.setFixedSize(ui::kClientWidth, ui::kClientHeight);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    if (argc > 1 && QByteArrayView(argv[1]) == "text") {
        const QString caption = argc > 2 ? QString::fromUtf8(argv[2]) : QStringLiteral("Hall of fame");
        auto *label = new QLabel(caption, &window);
        QFont font(QStringLiteral("C059"));
        font.setPixelSize(27);
        label->setFont(font);
        label->move(20, 20);
    }
    window.show();
    return QApplication::exec();
}
