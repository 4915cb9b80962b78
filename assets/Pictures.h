// The game's pictures, carried in the program: board pictures, icons, the footer and the program icon.
#pragma once

#include "assets/PictureSize.h"
#include "game/Board.h"

#include <QIcon>
#include <QImage>

namespace assets {

// One board picture and one icon for each of the game's game::kPictureCount kinds.
// Picture index 0..kPictureCount - 1 shows pool ball index + 1. Other indexes give a null image.
// The board pictures and icons are raw pixels in the program's read-only data: the images
// wrap them without a copy, and no page of a set is read before its pixels are.
QImage boardPicture(int index); // kPictureSize square, Format_RGB32, pure white where transparent
QImage turnIcon(int index);     // kIconSize square, Format_RGB32, the board picture reduced to a quarter
// The same pictures drawn at twice the size, for screens of twice the pixel density.
QImage boardPicture2x(int index); // Format_RGB32, the same mask rule
QImage turnIcon2x(int index);     // Format_RGB32, the double picture reduced to a quarter
// A board picture or icon about to be drawn, or an image over a band of its rows, its pixels read
// out of the program's file into a buffer of its own, freed when the draw lets it go. The window
// keeps what it shows, so the pictures' pages of the program need never be mapped: the memory
// holds the band or picture being drawn, not the whole set. Any other image, or a picture that
// cannot be read so, is given back as it is.
QImage pixelsForDrawing(const QImage &picture);
QImage footerPicture();           // the megaphone, 60x45 Format_RGB32, decoded by libjpeg
QImage footerPicture2x();         // the megaphone drawn at 120x90, decoded by libjpeg on each call
QByteArray footerJpeg();          // the megaphone's JPEG bytes as carried
QByteArray footerJpeg2x();
// The 8-ball at the window's icon size, all a window needs at first; withLauncherSizes adds the
// carried sizes of IconSizes.h.
QIcon programIcon(bool withLauncherSizes = true);

} // namespace assets
