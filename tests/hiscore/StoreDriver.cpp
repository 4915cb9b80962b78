// The game's store path in a process of its own: enters a run of totals into one score file, as a
// copy of the game would at OK, and reports every try and outcome, for the tests that race and kill it.
// Usage: hiscore_store_driver FILE TAG LANE FIRST COUNT SEED [named]
#include "hiscore/AtomicFile.h"
#include "hiscore/DateTime.h"
#include "hiscore/HiscoreFile.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// One write per line, so that a kill leaves whole lines in the pipe and nothing in a buffer.
void say(const QByteArray &line)
{
    const QByteArray text = line + '\n';
    if (::write(STDOUT_FILENO, text.constData(), size_t(text.size())) != text.size())
        std::_Exit(3);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 7)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QByteArray tag = argv[2];
    const int lane = std::atoi(argv[3]);
    const int first = std::atoi(argv[4]);
    const int count = std::atoi(argv[5]);
    std::mt19937 random(std::uint32_t(std::strtoul(argv[6], nullptr, 10)));
    if (argc > 7 && QByteArray(argv[7]) == "named")
        hiscore::setNamedTemporariesOnly(true);

    hiscore::HiscoreTable table{};
    try {
        hiscore::loadHiscores(file, table, hiscore::currentDateTime());
    } catch (const EInOutError &e) {
        say("load-error " + e.Message.toUtf8());
    }
    say("ready");
    std::uniform_int_distribution<int> jitter(0, 23);
    for (int i = first; i < first + count; ++i) {
        // Totals rise through the run, with a jitter that lets the two sides overtake each other.
        const auto total = quint16(1002 + 4 * (i * 8 + jitter(random)) + lane);
        const QByteArray name = tag + '-' + QByteArray::number(i);
        const QByteArray entry = name + ' ' + QByteArray::number(total);
        say("try " + entry);
        try {
            // No player stores in a tight loop: on a busy machine one copy can hold the lock off the
            // other past the game's second, and these runs are about entries, not the wait.
            const auto place = hiscore::storeEntry(file, table, QString::fromLatin1(name), total,
                                                   hiscore::currentDateTime(), std::chrono::seconds(30));
            say("done " + entry + ' ' + QByteArray::number(place.value_or(0)));
        } catch (const EInOutError &e) {
            say("error " + entry + ' ' + e.Message.toUtf8());
        }
    }
    return 0;
}
