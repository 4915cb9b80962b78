// The game's pictures, carried in the program: board pictures, icons, the footer and the program icon.
#pragma once

#include "game/GameState.h"

#include <QIcon>
#include <QImage>

namespace assets {

// One board picture and one icon for each of the game's game::kPictureCount kinds.
// Picture index 0..14 shows pool ball index + 1. Other indexes give a null image.
// Starts decoding the board pictures and icons in the background; the getters wait for it.
// Call it once the QApplication exists: Qt's image readers look at its plugin paths.
void preloadPictures();
QImage boardPicture(int index); // 160x160 Format_RGB32, pure white where transparent
QImage turnIcon(int index);     // 40x40 Format_RGB32, the board picture reduced to a quarter
QImage footerPicture();         // the megaphone, 60x45 Format_RGB32, decoded by libjpeg
QByteArray footerJpeg();        // the megaphone's JPEG bytes as carried
QIcon programIcon();            // the 8-ball at 30x32 and the launcher sizes

} // namespace assets
