// The hall of fame in the window: what the file shows, the name entry, and errors the player sees.
#include "FormFixture.h"

#include "HiscoreTestSupport.h"
#include "hiscore/DateTime.h"
#include "hiscore/HiscoreFile.h"
#include "support/FreshProcess.h"
#include "support/ScratchDisk.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace {

using hiscore::HiscoreTable;
using hiscore::THiscore;
using hiscore::test::tableOf;
using testsupport::ScratchDisk;
using testsupport::writeFile;

THiscore record(const QString &name, quint16 score, double date)
{
    THiscore r{};
    hiscore::setName(r, name);
    hiscore::setScore(r, score);
    hiscore::setDate(r, date);
    return r;
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

class HallOfFameTest : public FormFixture {
protected:
    QByteArray fileBytes() const
    {
        QFile file(scoreFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Every window of these tests has its clock fixed, so that the dates it stores are known to the bit.
    static double now() { return hiscore::toDateTimeValue(QDateTime(QDate(2025, 6, 7), QTime(8, 9, 10))); }
    void SetUp() override
    {
        FormFixture::SetUp();
        fixClock();
    }
    void createForm()
    {
        FormFixture::createForm();
        fixClock();
    }
    void fixClock() { form->dateTimeSource = [] { return now(); }; }
    std::array<TLabel *, 5> names() const { return {form->name1, form->name2, form->name3, form->name4, form->name5}; }
    std::array<TLabel *, 5> scores() const { return {form->score1, form->score2, form->score3, form->score4, form->score5}; }
    std::array<TLabel *, 5> dates() const { return {form->date1, form->date2, form->date3, form->date4, form->date5}; }

    // Plays a game whose last hit brings the total to exactly total.
    void finishGameWith(quint16 total)
    {
        reachLastTurnWithTotal(total);
        clickTwin();
    }
};

TEST_F(HallOfFameTest, WithNoFileTheDefaultsAreWrittenAfterTheFirstFrameButTheLayoutCaptionsStay)
{
    form->Show();
    // The disk is not waited for before the window's first frame.
    EXPECT_FALSE(QFile::exists(scoreFile()));
    show();
    const QByteArray bytes = fileBytes();
    ASSERT_EQ(bytes.size(), 160);
    for (int place = 0; place < 5; ++place) {
        const QByteArray r = bytes.mid(place * 32, 32);
        EXPECT_EQ(r.left(7), QByteArray("\x06Mirelo"));
        EXPECT_EQ(r.mid(7, 15), QByteArray(15, '\0'));
        EXPECT_EQ(r.mid(22, 2), QByteArray("\xE8\x03", 2));
        EXPECT_EQ(r.mid(24, 8), bytes.mid(24, 8)); // one clock reading for all five
    }
    EXPECT_EQ(hiscore::date(form->Hiscores[0]), now());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(names()[size_t(i)]->Caption(), QStringLiteral("Mirelo"));
        EXPECT_EQ(scores()[size_t(i)]->Caption(), QStringLiteral("1000"));
        EXPECT_EQ(dates()[size_t(i)]->Caption(), QStringLiteral("2007.11.09"));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(HallOfFameTest, AFileIsShownInFileOrderAsPlainText)
{
    const double noon = hiscore::toDateTimeValue(QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0)));
    const double midnight = hiscore::toDateTimeValue(QDateTime(QDate(2024, 3, 6), QTime(0, 0, 0)));
    HiscoreTable table = {record(QStringLiteral("<b>x</b>"), 500, noon), record(QStringLiteral("&Ada"), 65535, midnight),
                          record(QString(), 0, std::nan("")), record(QStringLiteral("Zoë Ő"), 7000, noon),
                          record(QStringLiteral("Bo"), 1, noon)};
    table[4].Name[0] = 255; // a length byte no store writes: the name stays within its 20 bytes
    writeFile(scoreFile(), hiscore::tableBytes(table));
    show();

    EXPECT_EQ(form->name1->Caption(), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(form->name2->Caption(), QStringLiteral("&Ada"));
    EXPECT_EQ(form->name3->Caption(), QString());
    EXPECT_EQ(form->name4->Caption(), QStringLiteral("Zoë Ő"));
    EXPECT_EQ(form->name5->Caption().size(), 20);
    EXPECT_EQ(form->score1->Caption(), QStringLiteral("500")); // file order, not sorted
    EXPECT_EQ(form->score2->Caption(), QStringLiteral("65535"));
    EXPECT_EQ(form->score3->Caption(), QStringLiteral("0"));
    EXPECT_EQ(form->date2->Caption(), hiscore::dateTimeText(midnight));
    EXPECT_EQ(form->date2->Caption(), QLocale::system().toString(QDate(2024, 3, 6), QLocale::ShortFormat)); // the date alone
    EXPECT_EQ(form->date3->Caption(), QString());                     // no date in a NaN
    EXPECT_EQ(form->date1->Caption(), hiscore::dateTimeText(noon));
    // A name with markup is as wide as its literal text.
    EXPECT_GT(form->name1->Width(), 2 * form->name5->Font().Height);
}

TEST_F(HallOfFameTest, OkStoresTheNameAtItsPlaceAndShowsWhatWasReadBack)
{
    const double day = hiscore::toDateTimeValue(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    HiscoreTable table = {record(QStringLiteral("Alexandra"), 5000, day), record(QStringLiteral("Bernadette"), 4000, day),
                          record(QStringLiteral("Cecilia"), 3000, day), record(QStringLiteral("Dorothea"), 2000, day),
                          record(QStringLiteral("Evangeline"), 1000, day)};
    for (size_t i = 0; i < 5; ++i)
        table[i].Filler = quint8(0xA0 + i);
    struct Case {
        const char *name;
        quint16 total;
        int place;
    };
    for (const Case c : {Case{"place 1", 6000, 1}, Case{"place 5", 1500, 5}}) {
        SCOPED_TRACE(c.name);
        writeFile(scoreFile(), hiscore::tableBytes(table));
        createForm();
        show();
        activate();
        finishGameWith(c.total);
        ASSERT_EQ(form->State.HiscorePlace, c.place);
        form->eHisco->setText(QStringLiteral("Ida"));
        QTest::mouseClick(form->btnHisco->widget(), Qt::LeftButton);
        ASSERT_TRUE(errors.empty()) << errors.front().toStdString();

        // The expected bytes, built by hand: moves of whole records, then only the new name's bytes.
        QByteArray expected = hiscore::tableBytes(table);
        const int p = c.place - 1;
        for (int from = 3; from >= p; --from)
            expected.replace((from + 1) * 32, 32, expected.mid(from * 32, 32));
        expected[p * 32] = 3;
        expected.replace(p * 32 + 1, 3, "Ida");
        expected[p * 32 + 22] = char(c.total & 0xFF);
        expected[p * 32 + 23] = char(c.total >> 8);
        const QByteArray bytes = fileBytes();
        ASSERT_EQ(bytes.size(), 160);
        THiscore stamped{};
        hiscore::setDate(stamped, now());
        expected.replace(p * 32 + 24, 8, QByteArray(reinterpret_cast<const char *>(stamped.Date.data()), 8));
        EXPECT_EQ(bytes.toHex(), expected.toHex());
        EXPECT_EQ(hiscore::date(form->Hiscores[size_t(p)]), now());

        EXPECT_EQ(names()[size_t(p)]->Caption(), QStringLiteral("Ida")); // "Alexandra" left no tail on screen
        EXPECT_EQ(scores()[size_t(p)]->Caption(), QString::number(c.total));
        if (c.place == 1) {
            EXPECT_EQ(form->name2->Caption(), QStringLiteral("Alexandra"));
        }
        for (TControl *control : std::initializer_list<TControl *>{form->lblHisco, form->eHisco, form->btnHisco,
                                                                   form->lblYourScore, form->Bevel2})
            EXPECT_FALSE(control->Visible()) << control->Name().toStdString();
    }
}

TEST_F(HallOfFameTest, AnUnreadableFileAtStartUpShowsTheErrorAndTheGameStillStarts)
{
    ASSERT_TRUE(QDir(dir()).mkdir(QStringLiteral("HISCORE.DAT")));
    show();
    EXPECT_EQ(errors, std::vector<QString>{QStringLiteral("File access denied.")});
    EXPECT_TRUE(form->widget()->isVisible());
    EXPECT_EQ(turnLabel(1), QStringLiteral("1050"));
    EXPECT_EQ(form->name1->Caption(), QStringLiteral("Mirelo"));
}

TEST_F(HallOfFameTest, AShortFileGivesReadBeyondEndAndIsLeftForTheNextStore)
{
    writeFile(scoreFile(), QByteArray(40, 'x'));
    show();
    EXPECT_EQ(errors, std::vector<QString>{QStringLiteral("Read beyond end of file.")});
    EXPECT_EQ(fileBytes(), QByteArray(40, 'x'));
    EXPECT_EQ(form->name1->Caption(), QStringLiteral("Mirelo"));
}

const double kDay = 43831.5; // 2020-01-01 12:00

QStringList shownNames(const std::array<TLabel *, 5> &labels)
{
    QStringList out;
    for (TLabel *label : labels)
        out << label->Caption();
    return out;
}

QStringList storedNames(const QByteArray &bytes)
{
    QStringList out;
    for (int place = 0; place < 5 && bytes.size() == 160; ++place) {
        THiscore r;
        std::memcpy(&r, bytes.constData() + place * 32, 32);
        out << hiscore::nameText(r);
    }
    return out;
}

const HiscoreTable kFalling =
    tableOf({{"Erik", 5000}, {"Dora", 4000}, {"Cili", 3000}, {"Bela", 2000}, {"Anna", 1000}}, kDay);

// Whatever keeps OK from storing: the message, then a retry once it is gone, which enters the
// name once. The table, its labels and the file stay as they were in between.
struct Blocker {
    const char *label;
    const char *message;
    bool needsScratchDisk;
};
void PrintTo(const Blocker &row, std::ostream *out)
{
    *out << row.label;
}

class FailedOk : public HallOfFameTest, public testing::WithParamInterface<Blocker> {};

TEST_P(FailedOk, ChangesNothingAndTheRetryEntersTheNameOnce)
{
    const Blocker &row = GetParam();
    const QString play = dir() + "/play";
    std::optional<ScratchDisk> disk;
    if (row.needsScratchDisk) {
        MIRELO_RUN_IN_FRESH_PROCESS(testsupport::Mounts::Private);
        disk.emplace(play, "64k");
        if (!disk->skipReason().empty()) {
            GTEST_SKIP() << disk->skipReason();
        }
    } else {
        QDir().mkpath(play);
    }
    useDataDirectory(play);
    writeFile(scoreFile(), hiscore::tableBytes(kFalling));
    createForm();
    show();
    activate();
    finishGameWith(3500);
    ASSERT_EQ(form->State.HiscorePlace, 3);
    const QByteArray before = fileBytes();

    int holder = -1;
    const auto block = [&] {
        if (row.needsScratchDisk) {
            testsupport::fillTheDisk(play);
        } else if (QByteArray(row.label) == "LockHeld") {
            holder = open(QFile::encodeName(scoreFile() + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_EQ(flock(holder, LOCK_EX), 0);
        } else {
            QFile::remove(scoreFile());
            ASSERT_TRUE(QDir(play).mkdir("HISCORE.DAT"));
        }
    };
    const auto unblock = [&] {
        if (row.needsScratchDisk) {
            testsupport::makeRoom(play);
        } else if (holder >= 0) {
            close(holder);
        } else {
            QDir(play).rmdir("HISCORE.DAT");
            writeFile(scoreFile(), before);
        }
    };

    block();
    form->eHisco->setText(QStringLiteral("Ada"));
    QElapsedTimer waited;
    waited.start();
    QTest::mouseClick(form->btnHisco->widget(), Qt::LeftButton);
    // A held lock is waited for, with the window answering, before the player is told: for a
    // second at least, which a slow machine can only make longer. The deadline guards against a hang.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !errors.empty(); }, 10000));
    if (holder >= 0) {
        EXPECT_GE(waited.elapsed(), 1000) << "told before the other copy had its second";
    }
    EXPECT_EQ(errors, std::vector<QString>{QString::fromLatin1(row.message)});
    EXPECT_TRUE(form->btnHisco->Enabled());
    for (TControl *control : std::initializer_list<TControl *>{form->lblHisco, form->eHisco, form->btnHisco,
                                                               form->lblYourScore, form->Bevel2})
        EXPECT_TRUE(control->Visible()) << control->Name().toStdString();
    EXPECT_EQ(form->Hiscores, kFalling);
    EXPECT_EQ(shownNames(names()), (QStringList{"Erik", "Dora", "Cili", "Bela", "Anna"}));
    unblock();
    EXPECT_EQ(fileBytes(), before);

    QTest::mouseClick(form->btnHisco->widget(), Qt::LeftButton);
    EXPECT_EQ(errors.size(), 1u);
    const QStringList after{"Erik", "Dora", "Ada", "Cili", "Bela"};
    EXPECT_EQ(storedNames(fileBytes()), after);
    EXPECT_EQ(shownNames(names()), after);
    EXPECT_FALSE(form->btnHisco->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Blockers, FailedOk,
    testing::Values(Blocker{"DirectoryInTheWay", "File access denied.", false},
                    Blocker{"LockHeld", "The high-score file is in use by another program; try again.", false},
                    Blocker{"FullDisk", "Disk full.", true}),
    [](const testing::TestParamInfo<Blocker> &info) { return info.param.label; });

// Another copy's store that ends within the second: OK waits for it, then stores, and the
// player sees no message. While it waits the window paints and answers, and further clicks on OK
// or its keys store nothing a second time.
TEST_F(HallOfFameTest, OkWaitsForALockReleasedWithinTheSecondWithTheWindowPaintingAndStoresOnce)
{
    writeFile(dir() + "/HISCORE.DAT", hiscore::tableBytes(kFalling));
    createForm();
    show();
    activate();
    finishGameWith(3500);
    ASSERT_EQ(form->State.HiscorePlace, 3);
    const QString lockFile = dir() + "/HISCORE.DAT.lock";
    const int holder = open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    PaintCounter paints(form->widget());
    form->eHisco->setText(QStringLiteral("Ada"));
    QTest::mouseClick(form->btnHisco->widget(), Qt::LeftButton);
    EXPECT_FALSE(form->btnHisco->Enabled()) << "OK can be clicked again while its store waits";
    // While the store waits the window paints and answers: the test runs on the window's thread,
    // so a store that blocked it would have told the player before the test could go on. Each
    // step is a moment, well within the store's second.
    const int paintsBefore = paints.count();
    form->widget()->update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count() > paintsBefore; }, 10000))
        << "the window did not paint while the store waited";
    QTest::mouseClick(form->btnHisco->widget(), Qt::LeftButton);
    QTest::keyClick(form->eHisco->widget(), Qt::Key_Return, Qt::ControlModifier);
    form->btnHiscoClick(form->btnHisco);
    EXPECT_TRUE(form->btnHisco->Visible());
    EXPECT_EQ(errors, std::vector<QString>{});
    // The other copy lets go, on the window's own thread: only a store that tries again sees it.
    close(holder);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->btnHisco->Visible(); }, 10000));
    EXPECT_EQ(errors, std::vector<QString>{});
    const QStringList after{"Erik", "Dora", "Ada", "Cili", "Bela"};
    EXPECT_EQ(storedNames(fileBytes()), after);
    EXPECT_EQ(shownNames(names()), after);
}

// New game while OK waits for the lock gives the entry up: the wait's next try must not store the
// name with the new game's total, which a first hit already makes a place in this table.
TEST_F(HallOfFameTest, NewGameWhileOkWaitsForTheLockStoresNothing)
{
    writeFile(dir() + "/HISCORE.DAT", hiscore::tableBytes(kFalling));
    createForm();
    show();
    activate();
    finishGameWith(3500);
    const int holder = open(QFile::encodeName(dir() + "/HISCORE.DAT.lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    form->eHisco->setText(QStringLiteral("Ada"));
    QElapsedTimer sinceOk;
    sinceOk.start();
    QTest::mouseClick(form->btnHisco->widget(), Qt::LeftButton);
    QTest::mouseClick(form->btnNewGame->widget(), Qt::LeftButton);
    clickTwin();
    ASSERT_GT(form->State.Total, 1000);
    close(holder);
    // Nothing is to happen, so no condition can end the wait: it lasts past OK's second, by which a
    // wait that went on would have stored the name at its next try, or told the player. A slow
    // machine only makes it longer.
    if (const qint64 left = hiscore::kLockPatience.count() + 200 - sinceOk.elapsed(); left > 0)
        QTest::qWait(int(left));
    EXPECT_EQ(storedNames(fileBytes()), (QStringList{"Erik", "Dora", "Cili", "Bela", "Anna"}));
    EXPECT_EQ(fileBytes(), hiscore::tableBytes(kFalling));
    EXPECT_EQ(errors, std::vector<QString>{});
    EXPECT_FALSE(form->btnHisco->Visible());
    EXPECT_TRUE(form->btnHisco->Enabled()) << "the next game's entry could not be stored";
    EXPECT_TRUE(form->Tiles[0][0]->Visible());
}

// Another copy of the game, or any program, writes the file while this game runs: the end of the
// game and OK both go by the file as it is then.
struct OtherWriter {
    const char *label;
    bool beforeTheLastHit; // else while the name box is open
    HiscoreTable written;
    QStringList stored;    // the names in the file afterwards
    bool entered;
};
void PrintTo(const OtherWriter &row, std::ostream *out)
{
    *out << row.label;
}

class FileWrittenMeanwhile : public HallOfFameTest, public testing::WithParamInterface<OtherWriter> {};

TEST_P(FileWrittenMeanwhile, TheEntryGoesIntoTheTableOnDisk)
{
    const OtherWriter &row = GetParam();
    show();
    activate();
    form->eHisco->setText(QStringLiteral("Bravo"));
    reachLastTurnWithTotal(6050);
    if (row.beforeTheLastHit)
        writeFile(scoreFile(), hiscore::tableBytes(row.written));
    clickTwin();
    if (!row.beforeTheLastHit) {
        ASSERT_TRUE(form->btnHisco->Visible());
        writeFile(scoreFile(), hiscore::tableBytes(row.written));
        QTest::mouseClick(form->btnHisco->widget(), Qt::LeftButton);
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(storedNames(fileBytes()), row.stored);
    EXPECT_EQ(shownNames(names()), row.stored);
    EXPECT_FALSE(form->btnHisco->Visible());
    EXPECT_FALSE(form->eHisco->Visible());
    // A total the table no longer takes stays shown, as at the end of any game without a place.
    EXPECT_EQ(form->lblYourScore->Visible(), !row.entered);
    EXPECT_EQ(sounds.back(), row.entered ? QStringLiteral("hiscore") : QStringLiteral("ending"));
    if (!row.entered) {
        EXPECT_EQ(fileBytes(), hiscore::tableBytes(row.written));
    }
}

const HiscoreTable kAlphaFirst = tableOf({{"Alpha", 9100}, {"Mirelo", 1000}, {"Mirelo", 1000}, {"Mirelo", 1000},
                                          {"Mirelo", 1000}}, kDay);
const HiscoreTable kAllBetter = tableOf({{"V", 9000}, {"W", 8000}, {"X", 7000}, {"Y", 6500}, {"Z", 6100}}, kDay);

INSTANTIATE_TEST_SUITE_P(
    Writers, FileWrittenMeanwhile,
    testing::Values(OtherWriter{"AnotherCopyStoredItsEntry", false, kAlphaFirst,
                                {"Alpha", "Bravo", "Mirelo", "Mirelo", "Mirelo"}, true},
                    OtherWriter{"ARewriteFiveRecordsLong", false, kFalling, {"Bravo", "Erik", "Dora", "Cili", "Bela"},
                                true},
                    OtherWriter{"BetterTotalsWhileTheNameBoxWasOpen", false, kAllBetter, {"V", "W", "X", "Y", "Z"},
                                false},
                    OtherWriter{"BetterTotalsBeforeTheGameEnded", true, kAllBetter, {"V", "W", "X", "Y", "Z"}, false}),
    [](const testing::TestParamInfo<OtherWriter> &info) { return info.param.label; });

// No file, and none can be made: the box comes once the window is up, and the game plays on.
TEST_F(HallOfFameTest, AMissingFileThatCannotBeMadeShowsTheErrorOverTheWindow)
{
    MIRELO_RUN_IN_FRESH_PROCESS(testsupport::Mounts::Private);
    ScratchDisk disk(dir() + "/play", "64k");
    if (!disk.skipReason().empty()) {
        GTEST_SKIP() << disk.skipReason();
    }
    ASSERT_TRUE(disk.makeReadOnly());
    useDataDirectory(dir() + "/play");
    createForm();
    show();
    EXPECT_EQ(errors, std::vector<QString>{QStringLiteral("File access denied.")});
    EXPECT_TRUE(form->widget()->isVisible());
    EXPECT_EQ(turnLabel(1), QStringLiteral("1050"));
    EXPECT_EQ(form->name1->Caption(), QStringLiteral("Mirelo"));
    EXPECT_EQ(QDir(dir() + "/play").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
}

// A file the game may read but not write: its table shows, and every store says why it fails.
TEST_F(HallOfFameTest, AReadOnlyFileShowsItsTableAndRefusesTheEntry)
{
    MIRELO_RUN_IN_FRESH_PROCESS(testsupport::Mounts::Private);
    ScratchDisk disk(dir() + "/play", "64k");
    if (!disk.skipReason().empty()) {
        GTEST_SKIP() << disk.skipReason();
    }
    useDataDirectory(dir() + "/play");
    writeFile(scoreFile(), hiscore::tableBytes(kFalling));
    ASSERT_TRUE(disk.makeReadOnly());
    createForm();
    show();
    EXPECT_EQ(errors, std::vector<QString>{QStringLiteral("File access denied.")});
    EXPECT_EQ(shownNames(names()), (QStringList{"Erik", "Dora", "Cili", "Bela", "Anna"}));
    EXPECT_EQ(form->score1->Caption(), QStringLiteral("5000"));

    activate();
    finishGameWith(4500);
    ASSERT_EQ(form->State.HiscorePlace, 2);
    QTest::mouseClick(form->btnHisco->widget(), Qt::LeftButton);
    EXPECT_EQ(errors, (std::vector<QString>{QStringLiteral("File access denied."), QStringLiteral("File access denied.")}));
    EXPECT_TRUE(form->btnHisco->Visible());
    EXPECT_EQ(fileBytes(), hiscore::tableBytes(kFalling));
}

} // namespace
