// Ray-traced pool balls: the board pictures with their shadow and mask, and the program icon.
#pragma once

#include <QColor>
#include <QImage>

namespace assetgen {

struct BallDesign {
    int number = 1;
    QColor colour;
    bool striped = false;
    // Where the centre of the number disc sits on screen, as a fraction of the radius.
    double discX = 0;
    double discY = 0;
    // How far the number is turned within its disc, in degrees.
    double roll = 0;
};

// The balls in picture-index order, one for each of the game's pictures.
BallDesign ballDesign(int index);

// A board picture of assets::kPictureSize times `scale` pixels square, RGB32 on white, drawn afresh at that size and
// masked so that exactly `whiteBlocks` of its 4x4 blocks are pure white and no other pixel is.
QImage renderBoardPicture(const BallDesign &design, int whiteBlocks, int scale = 1);

// The ball alone on a transparent ground (ARGB32), for the program icon.
QImage renderIconBall(const BallDesign &design, int width, int height);

} // namespace assetgen
