// Prints the board's layout as shell words ("tile=160 board=4") for the scripts that look at the
// window from outside: a tile's size and the tiles in a row.
#include "ui/Unit1.h"

#include <cstdio>

int main()
{
    std::printf("tile=%d board=%d\n", TForm1::kTileSize, game::kBoardSize);
    return 0;
}
