/*
 * Measures a reader's time and turns a passed limit into an exception. Counts are added first and
 * compared after, and a breach goes through refuse(Limit), which words the message, to
 * refuse(text), which throws. The clock starts when the budget is built and follows the thread
 * that built it, so a budget belongs on the thread that does the reading.
 */
#include "core/util/ReadBudget.h"

#include <QFileInfo>
#include <pthread.h>

#include "core/util/Sanitized.h"
#include "core/util/Text.h"

namespace quorin {

void ReaderClock::restart()
{
    // the clock of this thread by its id, so that a look from another thread reads it too
    if (pthread_getcpuclockid(pthread_self(), &m_clock) != 0)
        m_clock = CLOCK_THREAD_CPUTIME_ID;
    m_startNs = 0;
    timespec now{};
    if (clock_gettime(m_clock, &now) == 0)
        m_startNs = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    m_wall.start();
}

qint64 ReaderClock::processorMillis() const
{
    timespec now{};
    // a thread gone leaves no clock: the time on the clock counts instead
    if (clock_gettime(m_clock, &now) != 0)
        return m_wall.isValid() ? m_wall.elapsed() : 0;
    return (qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec - m_startNs) / 1'000'000;
}

bool ReaderClock::passed(qint64 allowedMillis) const
{
    // Where both slowdown factors are 1, an allowance of 5,000 ms is passed above 5,000 ms of
    // processor time or above 100,000 ms on the clock.
    const qint64 allowed = allowedMillis * kSanitizedSlowdown * kReadSlowdownOfBuild;
    return processorMillis() > allowed || wallMillis() > allowed * kReadWaitFactor;
}

ReadBudget::ReadBudget(const QString &file, const ReadLimits &limits) : m_file(file), m_limits(limits)
{
}

void ReadBudget::addElements(qint64 n)
{
    const qint64 before = m_elements;
    // The shift numbers blocks of 4,096 elements: going from 4,095 to 4,096 changes it from 0 to 1
    // and asks the clock. The other counters do not ask it, so a reader that adds no elements must
    // call checkTime() itself.
    check(m_elements += n, m_limits.elements, Limit::Elements);
    // the clock is asked now and then, not for every element
    if ((before >> 12) != (m_elements >> 12))
        checkTime();
}

void ReadBudget::checkTime()
{
    if (m_clock.passed(allowedMillis()))
        refuse(Limit::Time);
}

QString ReadBudget::message(Limit limit) const
{
    QString what;
    switch (limit) {
    case Limit::BytesRead: what = QStringLiteral("读取最多%1").arg(SizeText(m_limits.bytesRead)); break;
    case Limit::BytesProduced: what = QStringLiteral("解压或解码后最多%1").arg(SizeText(m_limits.bytesProduced)); break;
    case Limit::Elements: what = QStringLiteral("最多%1个元素").arg(m_limits.elements); break;
    case Limit::Strings: what = QStringLiteral("最多%1个文字串").arg(m_limits.strings); break;
    case Limit::Cells: what = QStringLiteral("最多%1个单元格").arg(m_limits.cells); break;
    case Limit::Depth: what = QStringLiteral("嵌套最多%1层").arg(m_limits.depth); break;
    case Limit::Members: what = QStringLiteral("最多%1个内含文件").arg(m_limits.members); break;
    // Rounds to a tenth of a second, and 'g' drops a trailing zero: 5,146 ms reads "5.1", 8,000 ms
    // reads "8".
    case Limit::Time: what = QStringLiteral("读取时间最多%1秒").arg(QString::number(qRound64(allowedMillis() / 100.0) / 10.0, 'g', 12)); break;
    case Limit::Text: what = QStringLiteral("单项文字最多%1").arg(SizeText(m_limits.textBytes)); break;
    case Limit::Attributes: what = QStringLiteral("一个元素最多%1个属性").arg(m_limits.attributes); break;
    }
    return limitText(what, m_file);
}

QString ReadBudget::limitText(const QString &limit, const QString &file)
{
    const QString name = QFileInfo(file).fileName();
    return QStringLiteral("文件中的数据超出可读取的范围（%1）：%2").arg(limit, name.isEmpty() ? file : name);
}

void ReadBudget::refuse(Limit limit) const
{
    refuse(message(limit));
}

void ReadBudget::refuse(const QString &text) const
{
    if (m_refuser)
        m_refuser(text);
    // Reached without a refuser, or if one returns instead of throwing, so this function never
    // returns to the reader.
    throw ReadLimitError(text);
}

}  // namespace quorin
