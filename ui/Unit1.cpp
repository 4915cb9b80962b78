// The main window's handlers: they apply the game's rules and show the results on the controls.
#include "ui/Unit1.h"

#include "assets/Pictures.h"
#include "assets/SoundList.h"
#include "assets/Sounds.h"
#include "game/Rules.h"
#include "hiscore/DateTime.h"
#include "hiscore/FileErrors.h"
#include "hiscore/HiscoreEntry.h"
#include "hiscore/HiscoreFile.h"
#include "hiscore/StorableName.h"
#include "toolkit/Accessibility.h"
#include "toolkit/TApplication.h"
#include "ui/BuildInfo.h"
#include "ui/FontFaces.h"
#include "ui/WindowSize.h"

#include <QDesktopServices>
#include <QDir>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <chrono>

TForm1 *Form1 = nullptr;

namespace {

static_assert(game::kBoardSize <= 9, "a tile's name holds its row and its column in one digit each");

std::uint32_t clockSeed()
{
    return std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

TForm1::TForm1(TComponent *Owner)
    : TForm(Owner), seedSource(clockSeed), dateTimeSource(hiscore::currentDateTime), dataDirectory(QDir::currentPath())
{
    // Before any component is made: every font of the window resolves through this table, the
    // form's own too, which it took before the table was set.
    setFontFaces(windowFontFaces());
    setFont(defaultFont());
    setName(QStringLiteral("Form1"));
    setCaption(QStringLiteral(MIRELO_NAME));
    setClientSize(ui::kClientWidth, ui::kClientHeight);
    setColor(formWhite());
    setPosition(poDesktopCenter);
    setFitToScreen(true);
    OnShow = [this](TObject *s) { FormShow(s); };
    OnPress = [this](TObject *s) { FormPress(s); };
    createComponents(this, description());
    setUpKeys();
    setUpNameBox();
    nameForScreenReaders();
    loadPictures();
}

TForm1::~TForm1() = default;

void TForm1::setUpKeys()
{
    // The board takes the focus like a control, so that the arrows reach it.
    setTabStop(true);
    OnKeyDown = [this](TObject *s, int &key, Qt::KeyboardModifiers shift) { FormKeyDown(s, key, shift); };
    // Each key presses its button, so it does only what the button would do at that moment. A
    // tooltip names the button's first key as the desktop names it, in the player's language.
    const auto setKeys = [](TButton *button, const QList<QKeySequence> &keys, const QString &hint) {
        button->setShortCuts(keys);
        button->setHint(hint.arg(keys.first().toString(QKeySequence::NativeText)));
    };
    //: The Pause button's tooltip; %1 is its key, named by the desktop.
    setKeys(Button1, {QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)}, tr("Pause (%1)"));
    //: The New game button's tooltip; %1 is its key, named by the desktop.
    setKeys(btnNewGame, {QKeySequence(Qt::CTRL | Qt::Key_N)}, tr("New game (%1)"));
    //: The Exit button's tooltip; %1 is its key, named by the desktop.
    setKeys(Button2, {QKeySequence(Qt::CTRL | Qt::Key_Q)}, tr("Exit (%1)"));
    // Enter alone confirms nothing, so a stray key press cannot store a half-typed name.
    //: The OK button's tooltip beside the name box; %1 is its key, named by the desktop.
    setKeys(btnHisco, {QKeySequence(Qt::CTRL | Qt::Key_Enter), QKeySequence(Qt::CTRL | Qt::Key_Return)}, tr("Store your name (%1)"));
}

void TForm1::setUpNameBox()
{
    // The box shows what the file will keep, as the player types: the hall of fame shows it alike.
    eHisco->setTextRule([](const QString &text) {
        hiscore::StorableName storable = hiscore::storableName(text);
        return TEdit::Rewritten{std::move(storable.text), std::move(storable.refused)};
    });
    eHisco->OnRefuse = [this](TObject *s, const QStringList &refused) { eHiscoRefuse(s, refused); };
}

void TForm1::nameForScreenReaders()
{
    // Numbers are read with what they count; the other labels say their own text.
    //: Screen readers: the name of the number that shows the game's total so far.
    lblOsszpont->setAccessibleName(tr("Total"));
    //: Screen readers: the name of the game's final score.
    lblYourScore->setAccessibleName(tr("Your score"));
    TLabel *const scores[] = {score1, score2, score3, score4, score5};
    for (int place = 1; place <= hiscore::kPlaces; ++place)
        //: Screen readers: the name of a total in the hall of fame; %1 is its place, 1 to 5.
        scores[place - 1]->setAccessibleName(tr("Place %1").arg(place));
    Label2->setAccessibleRole(QAccessible::Link);
    //: Screen readers: the name of the box that switches the sounds on and off.
    hang->setAccessibleName(tr("Sound"));
    eHisco->setAccessibleName(lblHisco->Caption());
}

void TForm1::loadPictures()
{
    // The window keeps what it shows: a picture is read out of the program's file as it is drawn.
    ImageList1->OnDraw = assets::pixelsForDrawing;
    ImageList2->OnDraw = assets::pixelsForDrawing;
    for (int index = 0; index < game::kPictureCount; ++index) {
        // The double-density set waits in the program's data until a dense screen draws it.
        ImageList1->AddMasked(assets::boardPicture(index), Qt::white, assets::boardPicture2x(index));
        ImageList2->AddMasked(assets::turnIcon(index), Qt::white, assets::turnIcon2x(index));
    }
    Image1->Picture()->setImage(assets::footerPicture(), assets::footerPicture2x);
}

void TForm1::setSoundPlayer(std::unique_ptr<assets::SoundPlayer> player)
{
    m_sounds = std::move(player);
}

void TForm1::FormPress(TObject *)
{
    // Opening the output can take longer than a sound may wait: a press readies it for its click.
    if (hang->Checked() && m_sounds)
        m_sounds->prepare();
}

void TForm1::playSound(std::string_view name)
{
    // The sound switch is read at the moment of the event; what the player does is not looked at.
    if (hang->Checked() && m_sounds)
        m_sounds->play(QString::fromLatin1(name.data(), qsizetype(name.size())));
}

void TForm1::FormShow(TObject *)
{
    buildRunTimeControls();
    m_random.seed(seedSource());
    btnNewGameClick(this);
    HiscoreFile(false);
}

void TForm1::buildRunTimeControls()
{
    const RunTimeLook look = runTimeLook();
    // Before the tiles, so that they cover it as they cover the name entry above it.
    lblRefusal = new TLabel(this);
    lblRefusal->setParent(this);
    lblRefusal->setName(QStringLiteral("lblRefusal"));
    lblRefusal->setFont(look.refusal);
    lblRefusal->setBounds(look.refusalAt.x(), look.refusalAt.y(), 0, 0);
    lblRefusal->setVisible(false);
    for (int row = 1; row <= game::kBoardSize; ++row)
        for (int column = 1; column <= game::kBoardSize; ++column) {
            auto *tile = new TImage(this);
            tile->setParent(this);
            tile->setBounds(kTileSize * (column - 1), kTileSize * (row - 1), kTileSize, kTileSize);
            tile->setName(QStringLiteral("k%1%2").arg(row).arg(column));
            tile->OnClick = [this, row, column](TObject *s) { TileClick(s, std::uint8_t(row), std::uint8_t(column)); };
            tile->setAccessibleRole(QAccessible::Button);
            tile->setAccessibleFocusable(true);
            Tiles[row - 1][column - 1] = tile;
        }
    for (int i = 0; i < game::kTurnsPerGame; ++i) {
        auto *icon = new TImage(this);
        icon->setParent(GroupBox1);
        icon->setBounds(look.turnIconLeft, kFirstTurnTop + kTurnIconSize * i, kTurnIconSize, kTurnIconSize);
        ImageList2->GetBitmap(i, icon->Picture()->Bitmap());
        TurnIcons[size_t(i)] = icon;

        auto *label = new TLabel(this);
        label->setParent(GroupBox1);
        // The font first, so that the box is measured in it alone.
        label->setFont(look.turnLabel);
        label->setBounds(look.turnLabelLeft, kFirstTurnTop + look.turnLabelDrop + kTurnIconSize * i, label->Width(), label->Height());
        label->setCaption(QString());
        //: Screen readers: the name of a turn's points in the turn column; %1 is the turn, 1 to 15.
        label->setAccessibleName(tr("Turn %1").arg(i + 1));
        TurnLabels[size_t(i)] = label;
    }
    // Over the tiles; disabled, so that the mouse reaches the tile beneath.
    FocusFrame = new TShape(this);
    FocusFrame->setParent(this);
    FocusFrame->setPen(look.focusFrame, look.focusFrameWidth);
    FocusFrame->setEnabled(false);
    FocusFrame->setVisible(false);
    updateFocusFrame();
}

void TForm1::setTilesVisible(bool visible)
{
    for (auto &row : Tiles)
        for (TImage *tile : row)
            tile->setVisible(visible);
    updateFocusFrame();
}

void TForm1::showFocusFrame()
{
    m_focusFrameShown = true;
    updateFocusFrame();
}

TImage *TForm1::focusedTile() const
{
    return Tiles[m_focusRow - 1][m_focusColumn - 1];
}

void TForm1::updateFocusFrame()
{
    TImage *tile = focusedTile();
    FocusFrame->setBounds(tile->Left(), tile->Top(), tile->Width(), tile->Height());
    FocusFrame->setVisible(m_focusFrameShown && tile->Visible());
}

void TForm1::FormKeyDown(TObject *, int &Key, Qt::KeyboardModifiers Shift)
{
    // The board takes plain keys, and only while it shows; the others belong to the buttons.
    if (!Tiles[0][0]->Visible() || (Shift & ~Qt::KeypadModifier) != Qt::NoModifier)
        return;
    switch (Key) {
    case Qt::Key_Up: m_focusRow = std::max(1, m_focusRow - 1); break;
    case Qt::Key_Down: m_focusRow = std::min(game::kBoardSize, m_focusRow + 1); break;
    case Qt::Key_Left: m_focusColumn = std::max(1, m_focusColumn - 1); break;
    case Qt::Key_Right: m_focusColumn = std::min(game::kBoardSize, m_focusColumn + 1); break;
    case Qt::Key_T:
        Key = 0;
        //: Screen readers, on T: %1 is the turn (1 to 15), %n the turn's points left, %2 the total.
        announce(this, tr("Turn %1: %n points, total %2.", nullptr, State.Points).arg(State.TurnNo).arg(State.Total));
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Key = 0;
        showFocusFrame();
        focusedTile()->Click();
        return;
    default:
        return;
    }
    Key = 0;
    showFocusFrame();
    // Each arrow tells the screen reader the ball under the frame, also where the frame stays.
    setAccessibleFocus(focusedTile());
}

void TForm1::btnNewGameClick(TObject *)
{
    // A store still waiting for another copy's lock was the entry of the game given up here.
    endLockWait();
    m_focusRow = m_focusColumn = 1;
    setTilesVisible(true);
    game::startGame(State);
    lblOsszpont->setCaption(QStringLiteral("0"));
    for (TLabel *label : TurnLabels)
        label->setCaption(QString());
    setNameEntryVisible(false);
    Timer1->setEnabled(true);
    setYourScoreVisible(false);
    Button1->setEnabled(true);
    // The board takes the keys again, from the name box or wherever the focus was.
    SetFocus();
    NewTurn();
    setAccessibleFocus(Tiles[0][0]);
}

void TForm1::NewTurn()
{
    game::startTurn(State);
    if (State.TurnNo >= 1 && State.TurnNo <= game::kTurnsPerGame)
        TurnLabels[State.TurnNo - 1u]->setCaption(QString::number(State.Points));
    for (auto &row : Tiles)
        for (TImage *tile : row)
            tile->Picture()->Clear();
    game::dealBoard(State, m_random);
    //: Screen readers: a tile's name after the ball it shows; %1 is the ball's number, 1 to 15.
    const QString ballName = tr("Ball %1");
    for (int row = 1; row <= game::kBoardSize; ++row)
        for (int column = 1; column <= game::kBoardSize; ++column) {
            TImage *tile = Tiles[row - 1][column - 1];
            ImageList1->GetBitmap(State.cell(row, column), tile->Picture()->Bitmap());
            tile->setAccessibleName(ballName.arg(State.cell(row, column) + 1));
        }
}

void TForm1::TileClick(TObject *, std::uint8_t row, std::uint8_t column)
{
    if (game::isHit(State, row, column)) {
        playSound(assets::sound("kocc"));
        game::scoreHit(State);
        lblOsszpont->setCaption(QString::number(State.Total));
        const int points = State.Points;
        if (game::isLastTurn(State)) {
            // Said before the name box takes the focus; which of the two a screen reader speaks
            // first is its own choice.
            //: Screen readers, on the game's last hit: %n the hit's points, %1 the final score.
            announce(this, tr("Hit: %n points. Your score: %1.", nullptr, points).arg(State.Total));
            GameOver();
        } else {
            NewTurn();
            // With the new ball under the frame: screen readers miss the name change that Qt sends.
            //: Screen readers, on a hit: %n the hit's points, %1 the new total, %2 the next ball under the frame ("Ball 3").
            announce(this, tr("Hit: %n points, total %1. %2.", nullptr, points).arg(State.Total).arg(focusedTile()->AccessibleName()));
        }
    } else {
        playSound(assets::sound("melle"));
        game::scoreMiss(State);
        //: Screen readers, on a wrong click: %n the turn's points left.
        announce(this, tr("Miss: %n points left.", nullptr, State.Points));
    }
}

void TForm1::Timer1Timer(TObject *)
{
    // Before the first deal there is no turn whose label a tick could write.
    if (State.TurnNo < 1 || State.TurnNo > game::kTurnsPerGame)
        return;
    if (game::tick(State) == game::TickOutcome::NoScore)
        playSound(assets::sound("noscore"));
    TurnLabels[State.TurnNo - 1u]->setCaption(QString::number(State.Points));
}

void TForm1::Button1Click(TObject *)
{
    if (Tiles[0][0]->Visible())
        //: Screen readers, when Pause is pressed while the board shows.
        announce(this, tr("Paused. The hall of fame shows."));
    else
        //: Screen readers, when Pause is pressed again.
        announce(this, tr("Playing on."));
    for (auto &row : Tiles)
        for (TImage *tile : row)
            tile->setVisible(!tile->Visible());
    updateFocusFrame();
    Timer1Timer(this);
    Timer1->setEnabled(!Timer1->Enabled());
}

void TForm1::GameOver()
{
    Button1->setEnabled(false);
    setYourScoreVisible(true);
    Timer1->setEnabled(false);
    lblYourScore->setCaption(yourScoreText());
    setTilesVisible(false);
    // Another copy of the game may have stored totals since this one read the file. Only a reader:
    // no lock, no error box, and the labels change only when the file holds something new.
    hiscore::HiscoreTable onDisk = Hiscores;
    if (hiscore::readHiscores(hiscorePath(), onDisk) && onDisk != Hiscores) {
        Hiscores = onDisk;
        showHiscores();
    }
    if (const auto place = hiscore::findPlace(Hiscores, State.Total)) {
        State.HiscorePlace = *place;
        playSound(assets::sound("hiscore"));
        setNameEntryVisible(true);
        eHisco->SetFocus();
    } else {
        playSound(assets::sound("ending"));
    }
}

void TForm1::setNameEntryVisible(bool visible)
{
    lblHisco->setVisible(visible);
    eHisco->setVisible(visible);
    btnHisco->setVisible(visible);
    // A refusal belongs to the entry it was said in.
    lblRefusal->setVisible(false);
}

void TForm1::setYourScoreVisible(bool visible)
{
    lblYourScore->setVisible(visible);
    Bevel2->setVisible(visible);
}

QString TForm1::yourScoreText() const
{
    return finalScoreText(QString::number(State.Total));
}

QString TForm1::finalScoreText(const QString &total)
{
    //: Above the board after the game; %1 is the final score.
    return tr("Your score: %1").arg(total);
}

QString TForm1::unstorableCharacterMessage(const QString &character)
{
    //: Said by the name box when the player types a character that the hall of fame's file
    //: (Windows-1250) cannot hold; %1 is that character.
    return tr("The hall of fame cannot store the character “%1”.").arg(character);
}

void TForm1::eHiscoRefuse(TObject *, const QStringList &refused)
{
    // One sentence for all the characters of a paste: the line under the box holds one.
    const QString message = unstorableCharacterMessage(refused.join(u' '));
    lblRefusal->setCaption(message);
    lblRefusal->setVisible(true);
    announce(this, message);
}

void TForm1::btnHiscoClick(TObject *)
{
    // A click while the store waits for another copy's lock stores nothing a second time.
    if (State.HiscorePlace < 1 || State.HiscorePlace > hiscore::kPlaces || lockWaitEnd)
        return;
    lockWaitEnd = std::chrono::steady_clock::now() + hiscore::kLockPatience;
    btnHisco->setEnabled(false);
    storeName();
}

void TForm1::storeName()
{
    // A store that fails raises here: the entry stays open, and the table is as it was, so that
    // the next OK enters the name once. While another copy holds the lock, the store is tried
    // again shortly, and the window paints and answers between the tries.
    if (!lockWaitEnd)
        return;
    try {
        HiscoreFile(true);
    } catch (const EInOutError &error) {
        if (hiscore::isLockBusy(error) && std::chrono::steady_clock::now() < *lockWaitEnd) {
            QTimer::singleShot(kLockRetry, widget(), [this] { TApplication::handleEvent([this] { storeName(); }); });
            return;
        }
        endLockWait();
        throw;
    }
    endLockWait();
    setNameEntryVisible(false);
    if (State.HiscorePlace == 0) {
        // Better totals from another copy filled the table meanwhile: the game ends as one whose
        // total found no place, with the score still shown beside the table.
        playSound(assets::sound("ending"));
        return;
    }
    setYourScoreVisible(false);
}

void TForm1::endLockWait()
{
    lockWaitEnd.reset();
    btnHisco->setEnabled(true);
}

void TForm1::HiscoreFile(bool Save)
{
    if (Save) {
        // The entry goes into the table as it is on disk now, under the file's lock; Hiscores and
        // the place change only once the file holds it.
        hiscore::HiscoreTable table = Hiscores;
        // One try: the window waits for another copy's lock between its own tries.
        const auto place = hiscore::storeEntry(hiscorePath(), table, eHisco->Text(), State.Total,
                                               dateTimeSource(), std::chrono::milliseconds(0));
        State.HiscorePlace = place.value_or(0);
        Hiscores = table;
        showHiscores();
        return;
    }
    const double now = dateTimeSource();
    // Making a missing file waits for the disk twice (the file and its directory are flushed), and
    // the first frame shows the layout's captions either way: the file is made once the frame is up.
    const auto missing = firstFrameShown() ? hiscore::MissingFile::Create : hiscore::MissingFile::Leave;
    const hiscore::LoadOutcome outcome = hiscore::loadHiscores(hiscorePath(), Hiscores, now, missing);
    if (outcome == hiscore::LoadOutcome::Missing)
        afterFirstFrame([this, now] { showLoadedHiscores(hiscore::loadHiscores(hiscorePath(), Hiscores, now)); });
    else
        showLoadedHiscores(outcome);
}

QString TForm1::hiscorePath() const
{
    return QDir(dataDirectory).filePath(QString::fromLatin1(hiscore::kFileName));
}

void TForm1::showLoadedHiscores(hiscore::LoadOutcome outcome)
{
    if (outcome == hiscore::LoadOutcome::CreatedWithDefaults)
        return;
    showHiscores();
    // The table shows, but no name can be stored in it.
    if (outcome == hiscore::LoadOutcome::ReadOnlyFile)
        throw hiscore::ioError(EACCES);
}

void TForm1::showHiscores()
{
    const std::array names{name1, name2, name3, name4, name5};
    const std::array scores{score1, score2, score3, score4, score5};
    const std::array dates{date1, date2, date3, date4, date5};
    for (size_t i = 0; i < names.size(); ++i)
        names[i]->setCaption(hiscore::nameText(Hiscores[i]));
    for (size_t i = 0; i < scores.size(); ++i)
        scores[i]->setCaption(hiscore::scoreText(Hiscores[i]));
    for (size_t i = 0; i < dates.size(); ++i)
        dates[i]->setCaption(hiscore::dateTimeText(hiscore::date(Hiscores[i])));
}

void TForm1::Label2Click(TObject *)
{
    // The program's link opener (ui/LinkOpener.h) takes it: one argument to xdg-open, no shell.
    QDesktopServices::openUrl(QUrl(QStringLiteral(MIRELO_WEB_ADDRESS)));
}

void TForm1::Button2Click(TObject *)
{
    Close();
}
