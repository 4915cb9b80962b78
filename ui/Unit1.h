// The main window: its components, the game's state and the handlers that play the game.
#pragma once

#include "assets/PictureSize.h"
#include "game/GameState.h"
#include "game/Random.h"
#include "hiscore/HiscoreFile.h"
#include "hiscore/THiscore.h"
#include "toolkit/FormDescription.h"
#include "toolkit/TShape.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>

namespace assets {
class SoundPlayer;
}

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent *Owner);
    ~TForm1() override;

    // The components of the window's description, in creation order.
    TLabel *lblPause = nullptr;
    TLabel *name1 = nullptr, *name2 = nullptr, *name3 = nullptr, *name4 = nullptr, *name5 = nullptr;
    TLabel *score1 = nullptr, *score2 = nullptr, *score3 = nullptr, *score4 = nullptr, *score5 = nullptr;
    TBevel *Bevel1 = nullptr, *Bevel3 = nullptr, *Bevel4 = nullptr, *Bevel5 = nullptr;
    TLabel *lblHisco = nullptr;
    TLabel *lblYourScore = nullptr;
    TBevel *Bevel2 = nullptr;
    TLabel *date2 = nullptr, *date3 = nullptr, *date4 = nullptr, *date5 = nullptr, *date1 = nullptr;
    TGroupBox *GroupBox1 = nullptr;
    TGroupBox *GroupBox2 = nullptr;
    TLabel *lblOsszpont = nullptr;
    TGroupBox *GroupBox3 = nullptr;
    TLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    TImage *Image1 = nullptr;
    TButton *Button1 = nullptr, *Button2 = nullptr, *btnNewGame = nullptr;
    TCheckBox *hang = nullptr;
    TEdit *eHisco = nullptr;
    TButton *btnHisco = nullptr;
    TXPManifest *XPManifest1 = nullptr;
    TImageList *ImageList1 = nullptr, *ImageList2 = nullptr;
    TTimer *Timer1 = nullptr;

    // The window's client area, which the benchmarks' yardsticks copy.
    static constexpr int kClientWidth = 803, kClientHeight = 713;
    // A tile shows one board picture whole. The turn column stacks one icon's height per turn,
    // its first row kFirstTurnTop into the column.
    static constexpr int kTileSize = assets::kPictureSize;
    static constexpr int kTurnIconSize = assets::kIconSize;
    static constexpr int kFirstTurnTop = 20;
    static_assert(game::kTurnsPerGame <= game::kPictureCount,
                  "turns <= pictures: each turn's row shows the icon of the picture with the turn's index");

    // The controls FormShow builds.
    std::array<std::array<TImage *, game::kBoardSize>, game::kBoardSize> Tiles{}; // [row - 1][column - 1]
    std::array<TImage *, game::kTurnsPerGame> TurnIcons{};
    std::array<TLabel *, game::kTurnsPerGame> TurnLabels{};
    // The keyboard's tile: shown from the first key that moves or presses it.
    TShape *FocusFrame = nullptr;

    game::GameState State;
    hiscore::HiscoreTable Hiscores{};

    void FormShow(TObject *Sender);
    void FormPress(TObject *Sender);
    void btnNewGameClick(TObject *Sender);
    void TileClick(TObject *Sender);
    void Timer1Timer(TObject *Sender);
    void Button1Click(TObject *Sender);
    void btnHiscoClick(TObject *Sender);
    void Label2Click(TObject *Sender);
    void Button2Click(TObject *Sender);
    void FormKeyDown(TObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void NewTurn();
    void GameOver();
    // Save: enters the name box's total into the table as it is on disk; HiscorePlace becomes the
    // place taken, 0 when better totals left none. Either way the file is then shown. Otherwise
    // loads and shows the table; a missing file is made after the window's first frame.
    void HiscoreFile(bool Save);

    // Where sounds go; without a player the game is silent.
    void setSoundPlayer(std::unique_ptr<assets::SoundPlayer> player);
    // Where FormShow takes its seed from: a changing clock value unless a test fixes it.
    std::function<std::uint32_t()> seedSource;
    // Where the window takes the date and time that the hall of fame stores and checks its dates
    // against: the wall clock unless a test fixes it.
    std::function<double()> dateTimeSource;
    // The directory that holds HISCORE.DAT and its lock: the current one at the window's making,
    // unless the start-up (with --data-dir) or a test gives another before the window shows.
    QString dataDirectory;

private:
    std::vector<ComponentRow> description();
    void loadPictures();
    void buildRunTimeControls();
    void playSound(std::string_view name);
    void showHiscores();
    void showLoadedHiscores(hiscore::LoadOutcome outcome);
    void setTilesVisible(bool visible);
    // The label, box and button that take a new high score's name.
    void setNameEntryVisible(bool visible);
    // The game's final score over the board, underlined.
    void setYourScoreVisible(bool visible);
    void setUpKeys();
    void nameForScreenReaders();
    void showFocusFrame();
    void updateFocusFrame();
    // The tile under the keyboard's frame, shown or not.
    TImage *focusedTile() const;
    QString yourScoreText() const;
    QString hiscorePath() const;

    int m_focusRow = 1, m_focusColumn = 1;
    bool m_focusFrameShown = false;
    game::Random m_random;
    std::unique_ptr<assets::SoundPlayer> m_sounds;
};

extern TForm1 *Form1;
