// A shown main window that keeps its score file in a temporary directory, with its sounds and error
// boxes recorded.
#pragma once

#include "assets/Sounds.h"
#include "toolkit/TApplication.h"
#include "toolkit/TTimer.h"
#include "ui/Unit1.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

class RecordingSoundPlayer : public assets::SoundPlayer {
public:
    explicit RecordingSoundPlayer(std::vector<QString> *log) : m_log(log) {}
    void play(const QString &name) override { m_log->push_back(name); }

private:
    std::vector<QString> *m_log;
};

class FormFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_dataDirectory = m_dir.path();
        TApplication::setErrorBoxHandler([this](const QString &, const QString &text) { errors.push_back(text); });
        createForm();
    }
    void TearDown() override
    {
        form.reset();
        TApplication::setErrorBoxHandler({});
    }

    // A fresh window, not yet shown; FormShow will seed the generator with seed.
    void createForm(std::uint32_t seed = 12345)
    {
        form.reset();
        form = std::make_unique<TForm1>(nullptr);
        form->seedSource = [seed] { return seed; };
        form->dataDirectory = m_dataDirectory;
        form->setSoundPlayer(std::make_unique<RecordingSoundPlayer>(&sounds));
    }
    // Shows the window as the player gets it: up to its first frame and the work that waits for it.
    void show()
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->firstFrameShown(); }));
    }
    // Makes the window the active one, as a click on it does, so that its shortcuts take keys.
    void activate()
    {
        form->widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->widget()));
    }
    QString dir() const { return m_dir.path(); }
    // The directory of the windows that createForm makes from now on; dir() unless a test moves it.
    void useDataDirectory(const QString &directory) { m_dataDirectory = directory; }
    // The score file of those windows.
    QString scoreFile() const { return QDir(m_dataDirectory).filePath(QStringLiteral("HISCORE.DAT")); }

    QImage shot() const { return form->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    TImage *tile(int row, int column) const { return form->Tiles[row - 1][column - 1]; }
    QImage tileImage(int row, int column) const { return tile(row, column)->Picture()->Bitmap()->image(); }
    static QPoint tileCentre(int row, int column)
    {
        constexpr int size = TForm1::kTileSize;
        return {size * (column - 1) + size / 2, size * (row - 1) + size / 2};
    }

    // Clicks the window where the player would, as real mouse events to the widget under the pointer;
    // the position is the layout's, found where the window's zoom shows it.
    void clickAt(QPoint position)
    {
        position = QPoint(qRound(position.x() * form->Zoom()), qRound(position.y() * form->Zoom()));
        QWidget *window = form->widget();
        QWidget *target = window->childAt(position);
        if (!target)
            target = window;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, position));
    }
    void clickTile(int row, int column) { clickAt(tileCentre(row, column)); }
    void clickTwin() { clickTile(form->State.TwinRow, form->State.TwinCol); }
    // A tile that does not show the twin.
    std::pair<int, int> missCell() const
    {
        for (int row = 1; row <= game::kBoardSize; ++row)
            for (int column = 1; column <= game::kBoardSize; ++column)
                if (form->State.cell(row, column) != form->State.TwinKind)
                    return {row, column};
        return {1, 1};
    }
    QString turnLabel(int turn) const { return form->TurnLabels[size_t(turn - 1)]->Caption(); }
    // Hits the twin up to the last turn and sets the total that its hit will reach; what is heard
    // from then on is the last hit's.
    void reachLastTurnWithTotal(quint16 total)
    {
        while (form->State.TurnNo < game::kTurnsPerGame)
            clickTwin();
        form->State.Total = 0;
        form->State.Points = total;
        sounds.clear();
    }

    // The window's clock ticks only when a test moves it on: a tick never lands amid a click.
    TTimer::ManualClock clock;
    std::unique_ptr<TForm1> form;
    std::vector<QString> sounds;
    std::vector<QString> errors;

private:
    QTemporaryDir m_dir;
    QString m_dataDirectory;
};
