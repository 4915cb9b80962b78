// The main window: its components, the game's state and the handlers that play the game.
#pragma once

#include "assets/PictureSize.h"
#include "game/GameState.h"
#include "game/Random.h"
#include "hiscore/HiscoreFile.h"
#include "hiscore/THiscore.h"
#include "toolkit/FormDescription.h"
#include "toolkit/TShape.h"

#include <QCoreApplication>
#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <string_view>

namespace assets {
class SoundPlayer;
}

class TForm1 : public TForm {
    Q_DECLARE_TR_FUNCTIONS(TForm1)

public:
    explicit TForm1(TComponent *Owner);
    ~TForm1() override;

    // What the name box says when the player types a character the score file cannot store.
    static QString unstorableCharacterMessage(const QString &character);

    // The components of the window's description, in creation order. Their names are the layout's
    // (some Hungarian: "hang" is sound, "összpont" the total):
    //   lblPause                  "Hall of fame", the title the board covers while it plays
    //   name1-5, score1-5, date1-5  the hall of fame's five places; Bevel1, 3, 4, 5 the lines between
    //   lblYourScore, Bevel2      the game's final score over the board, and its underline
    //   lblHisco, eHisco, btnHisco  a new high score's prompt, name box and OK
    //   lblRefusal                why the name box refused a character the file cannot keep
    //   GroupBox1                 the turn column: each turn's icon and points (built by FormShow)
    //   GroupBox2, lblOsszpont    the box with the game's total
    //   GroupBox3                 the footer: Label3 the game's name, Label1 the maker's notice,
    //                             Label2 the web address (a link), Image1 the megaphone with the
    //                             sound switch hang, Button1 Pause, btnNewGame, Button2 Exit
    //   XPManifest1               the layout's theme marker; it does nothing here
    //   ImageList1, ImageList2    the board's pictures and the turn column's icons
    //   Timer1                    the 700 ms clock that takes the turn's points down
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
    // Under the name box while it is open: why the characters just refused (an emoji) cannot be kept.
    TLabel *lblRefusal = nullptr;

    game::GameState State;
    hiscore::HiscoreTable Hiscores{};

    void FormShow(TObject *Sender);
    void FormPress(TObject *Sender);
    void btnNewGameClick(TObject *Sender);
    void TileClick(TObject *Sender);
    void Timer1Timer(TObject *Sender);
    void Button1Click(TObject *Sender);
    void btnHiscoClick(TObject *Sender);
    void eHiscoRefuse(TObject *Sender, const QStringList &refused);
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
    // The look of the controls that FormShow builds, kept with the description's.
    struct RunTimeLook {
        TFont turnLabel;
        QColor focusFrame;
        int focusFrameWidth;
        TFont refusal;
        QPoint refusalAt;
    };
    std::vector<ComponentRow> description();
    static RunTimeLook runTimeLook();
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
    void setUpNameBox();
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
