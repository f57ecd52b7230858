#include <QElapsedTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

#include "QtPrint.h"
#include "core/util/ReadBudget.h"
#include "core/util/Sanitized.h"
#include "office/ChildProcess.h"
#include "office/OfficeError.h"

using namespace quorin::office;
using quorin::kReadFloorMillis;
using quorin::kReadMillisPerMb;

TEST(ChildProcess, ResultComesBackThroughThePipe)
{
    const auto result = runInChildProcess(
        [](DumpWriter &out) { return out.int32(42) && out.text("资产") && out.bytes(QByteArray(200000, 'x').constData(), 200000); },
        5000, 1 << 20);
    ASSERT_TRUE(result);
    DumpReader in(*result);
    qint32 n = 0;
    QByteArray text;
    ASSERT_TRUE(in.int32(&n) && in.text(&text) && in.take(200000));
    EXPECT_EQ(n, 42);
    EXPECT_EQ(QString::fromUtf8(text), QStringLiteral("资产"));
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.int32(&n));   // nothing past the end
}

TEST(ChildProcess, ChildThatFailsCrashesHangsOrSaysTooMuchGivesNothing)
{
    struct Case {
        const char *what;
        std::function<bool(DumpWriter &)> work;
        qint64 maxBytes;
    };
    const QList<Case> cases{
        {"reports failure", [](DumpWriter &out) { return out.int32(1) && false; }, 1024},
        {"crashes", [](DumpWriter &) { ::raise(SIGSEGV); return true; }, 1024},
        {"never ends", [](DumpWriter &) { for (volatile int spin = 0;; spin = spin + 1) {} return true; }, 1024},
        {"waits for ever", [](DumpWriter &) { for (;;) ::pause(); return true; }, 1024},
        {"writes too much", [](DumpWriter &out) { return out.bytes(QByteArray(4096, 'x').constData(), 4096); }, 1024},
        {"throws", [](DumpWriter &) -> bool { throw std::runtime_error("no"); }, 1024},
    };
    for (const Case &c : cases) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(runInChildProcess(c.work, 100, c.maxBytes)) << c.what;
        // killed at its processor time, or at many times it on the clock when it waits
        EXPECT_LT(timer.elapsed(), 100 * quorin::kReadWaitFactor + 3000) << c.what;
    }
}

TEST(ChildProcess, ChildCannotTakeTheMachinesMemory)
{
    if (!childAddressSpaceCapped())
        GTEST_SKIP() << "the child's address space is not capped under AddressSanitizer";
    // 4 GB, touched: more than the child may map beyond what the program has, so the allocation
    // fails in the child instead of filling memory
    const auto result = runInChildProcess(
        [](DumpWriter &out) {
            std::vector<char> huge(4ULL * 1024 * 1024 * 1024, 'x');
            // the buffer escapes, so an optimising compiler cannot drop the allocation and fold the read
            asm volatile("" : : "r"(huge.data()) : "memory");
            return out.int32(huge[12345]);
        },
        20000, 1024);
    EXPECT_FALSE(result);
}

// A file read in a child has the time every reader is promised: a few seconds, and more for each
// megabyte of the file.
TEST(ChildProcess, TimeLimitIsTheReadersPromise)
{
    constexpr qint64 pace = quorin::kSanitizedSlowdown * quorin::kReadSlowdownOfBuild;
    EXPECT_EQ(childTimeLimitMs(0), kReadFloorMillis * pace);
    EXPECT_EQ(childTimeLimitMs(1024 * 1024), (kReadFloorMillis + kReadMillisPerMb) * pace);
}
