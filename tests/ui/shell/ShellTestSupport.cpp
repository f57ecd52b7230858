/*
 * Polls from a timer for the active modal window, which works because a modal dialog's own event
 * loop keeps delivering timeouts while the test is blocked inside it. Message boxes are recorded
 * and answered here, other modal windows go to the handler.
 */
#include "ShellTestSupport.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace quorin::test {

ModalWatcher::ModalWatcher(QString answer, Handler handler) : m_answer(std::move(answer)), m_handler(std::move(handler))
{
    connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
    m_timer.start(5);
}

void ModalWatcher::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        messages << box->text();
        titles << box->windowTitle();
        details << box->detailedText();
        QAbstractButton *chosen = nullptr;
        for (QAbstractButton *b : box->buttons())
            if (b->text() == m_answer)
                chosen = b;
        // A box without the wanted caption is closed through its first button, so a differing
        // caption does not leave the test blocked in the box.
        if (!chosen && !box->buttons().isEmpty())
            chosen = box->buttons().first();
        if (chosen)
            chosen->click();
        else
            box->reject();
        return;
    }
    if (m_handler)
        m_handler(modal);
    else if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
}

QString sha256Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace quorin::test
