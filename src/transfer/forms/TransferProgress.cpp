/*
 * Shows a transfer's progress in a label that stays hidden until start, and rethrows file and
 * database failures as one error type under a common head line.
 */
#include "transfer/forms/TransferProgress.h"

#include <QCoreApplication>

#include "core/db/Database.h"
#include "office/OfficeError.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

ProgressPanel::ProgressPanel(QWidget *parent) : QLabel(parent)
{
    setObjectName(u"Panel1"_s);
    setVisible(false);
}

void ProgressPanel::start(const QString &text)
{
    setText(text);
    setVisible(true);
}

void ProgressPanel::step(const QString &line)
{
    setText(line);
    // The work holds this thread, so pending repaints are run here; user input waits, so no click
    // starts anything in mid-step.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void AsTransferError(const std::function<void()> &call)
{
    try {
        call();
    } catch (const office::OfficeError &e) {
        throw db::DbError(u"数据传输错误，请重试！\n"_s + e.message());
    } catch (const db::DbError &e) {
        throw e.withHead(u"数据传输错误，请重试！"_s);
    }
}

}  // namespace quorin::transfer

#include "moc_TransferProgress.cpp"
