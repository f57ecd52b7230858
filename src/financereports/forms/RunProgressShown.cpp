#include "financereports/forms/RunProgressShown.h"

#include <QApplication>

#include "ui/common/Frm_tjfm.h"

namespace quorin::financereports {

RunProgressShown::RunProgressShown(QWidget *window, const ProgressSink &sink, const QString &task) : m_sink(sink)
{
    if (!m_sink)
        m_notice = std::make_unique<ui::TjfmNotice>(task, window);
}

RunProgressShown::~RunProgressShown()
{
    if (m_sink)
        m_sink(QString(), 0, 0);
}

void RunProgressShown::show(const QString &text, int position, int maximum)
{
    if (m_sink)
        m_sink(text, position, maximum);
    else
        m_notice->step(text);
    // everything runs on the user-interface thread: let the panel or notice paint between steps
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace quorin::financereports
