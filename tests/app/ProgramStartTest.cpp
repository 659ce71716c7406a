// The program as shipped, started as a shell under `ulimit -f` starts it: from its start, a write
// past the file-size limit must fail as a write (which every writer reports) rather than end the
// program. Seen from outside, in the signals the running process ignores.
#include "AppFixture.h"
#include "ScratchHome.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/resource.h>

namespace {

// The process's ignored signals from /proc, or nullopt once it is gone.
std::optional<quint64> ignoredSignals(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigIgn:")) return line.mid(7).trimmed().toULongLong(nullptr, 16);
    return std::nullopt;
}

TEST(ProgramStart, AWritePastTheFileSizeLimitDoesNotEndTheProgram) {
    ScratchHome home;
    ASSERT_TRUE(home.dir.isValid());
    QProcessEnvironment env = home.environment();
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // As a login shell leaves it: the signal at its default, a limit of 200 KiB (`ulimit -f 200`).
    program.setChildProcessModifier([] {
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 200 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    program.start(QStringLiteral(KESTROVA_PROGRAM_PATH),
                  {testDataPath(QStringLiteral("../../resources/support/sample charts/Cockerel.chart"))});
    ASSERT_TRUE(program.waitForStarted(30000));
    const qint64 pid = program.processId();

    // The mask is read until the program has set it up (or a minute, as the sanitizers start slowly).
    constexpr quint64 kFileSizeSignal = quint64(1) << (SIGXFSZ - 1);
    bool ignored = false;
    bool gone = false;
    for (QDeadlineTimer deadline(60000); !deadline.hasExpired() && !ignored;) {
        const std::optional<quint64> mask = ignoredSignals(pid);
        ignored = mask && (*mask & kFileSizeSignal) != 0;
        if (!ignored && program.waitForFinished(50)) {
            gone = true;
            break;
        }
    }
    EXPECT_FALSE(gone) << "the program ended at its start";
    EXPECT_TRUE(ignored) << "a write past the limit would end the program with SIGXFSZ";
    program.kill();
    program.waitForFinished(30000);
}

} // namespace
