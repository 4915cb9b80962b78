// Replays the committed fuzz corpus through the fuzz target, so an old finding cannot come back.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

// The target's checks abort the process, before any trace of the test could be printed: the
// handler names the input that was being replayed, then the abort goes on.
QByteArray replaying;

void nameTheInput(int)
{
    constexpr char lead[] = "\nan invariant broke while replaying ";
    (void)!write(STDERR_FILENO, lead, sizeof lead - 1);
    (void)!write(STDERR_FILENO, replaying.constData(), size_t(replaying.size()));
    (void)!write(STDERR_FILENO, "\n", 1);
}

// The suite is named after the target, one binary for each.
TEST(MIRELO_FUZZ_SUITE, EveryInputPassesTheTargetsChecks)
{
    const QDir corpus(QStringLiteral(MIRELO_FUZZ_CORPUS));
    const QStringList inputs = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty()) << "no corpus in " << MIRELO_FUZZ_CORPUS;
    struct sigaction action {};
    action.sa_handler = nameTheInput;
    action.sa_flags = SA_RESETHAND;
    ASSERT_EQ(sigaction(SIGABRT, &action, nullptr), 0);
    for (const QString &name : inputs) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QByteArray bytes = file.readAll();
        replaying = QFile::encodeName(file.fileName());
        // The target returns 0 whatever the input; a broken check ends the process here.
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    }
    signal(SIGABRT, SIG_DFL);
}

} // namespace
