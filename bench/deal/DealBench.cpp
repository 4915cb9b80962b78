// The cost of one deal (NewTurn with its sixteen bitmaps) and of repainting the board after it.
#include "toolkit/TApplication.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct ShownForm {
    ShownForm()
    {
        form.dataDirectory = dir.path(); // the high-score file goes somewhere harmless
        form.Show();
        QCoreApplication::processEvents();
    }
    QTemporaryDir dir;
    TForm1 form{nullptr};
};

void BM_NewTurn(benchmark::State &state)
{
    ShownForm shown;
    for (auto _ : state) {
        shown.form.NewTurn();
        if (shown.form.State.TurnNo >= 15)
            shown.form.State.TurnNo = 1;
    }
}
BENCHMARK(BM_NewTurn)->Unit(benchmark::kMicrosecond);

void BM_NewTurnAndBoardRepaint(benchmark::State &state)
{
    ShownForm shown;
    QWidget *window = shown.form.widget();
    for (auto _ : state) {
        shown.form.NewTurn();
        if (shown.form.State.TurnNo >= 15)
            shown.form.State.TurnNo = 1;
        window->repaint(0, 0, 640, 640);
    }
}
BENCHMARK(BM_NewTurnAndBoardRepaint)->Unit(benchmark::kMicrosecond);

void BM_HallOfFameRepaint(benchmark::State &state)
{
    // The board hidden: the table's labels, text and all, are what gets painted.
    ShownForm shown;
    shown.form.Button1Click(shown.form.Button1);
    QWidget *window = shown.form.widget();
    for (auto _ : state)
        window->repaint(0, 0, 640, 640);
}
BENCHMARK(BM_HallOfFameRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform's own screen is 800x600, smaller than the window, which would then be
    // zoomed down to fit and every picture scaled smoothly: the tests' large screen instead.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" MIRELO_OFFSCREEN_SCREEN);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
