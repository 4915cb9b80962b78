// A fixed light palette: layouts put their own colours on white, so a dark theme's text would vanish.
#include "toolkit/SystemColors.h"

#include <QStyle>
#include <QStyleFactory>
#include <memory>

const QPalette &systemPalette()
{
    static const QPalette palette = [] {
        // Fusion's own palette is the light one a desktop without a theme shows.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette light = fusion->standardPalette();
        QPalette pinned;
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto g = QPalette::ColorGroup(group);
                const auto r = QPalette::ColorRole(role);
                pinned.setBrush(g, r, light.brush(g, r));
            }
        return pinned;
    }();
    return palette;
}

QColor clWindowText()
{
    return systemPalette().color(QPalette::WindowText);
}
