#pragma once
// Collects what Qt warns of while an instance lives (debug messages aside), for tests that
// expect a step to pass without a warning on the console.

#include <QStringList>
#include <QtGlobal>

namespace quorin::test {

class QtWarnings {
public:
    QtWarnings()
    {
        texts().clear();
        m_previous = qInstallMessageHandler(&collect);
    }
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    QtWarnings(const QtWarnings &) = delete;
    QtWarnings &operator=(const QtWarnings &) = delete;

    // What was warned of so far.
    static QStringList &texts()
    {
        static QStringList list;
        return list;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type != QtDebugMsg)
            texts() << text;
    }
    QtMessageHandler m_previous = nullptr;
};

}  // namespace quorin::test
