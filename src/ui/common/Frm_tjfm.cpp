/*
 * Shows a progress window from code that does not return to the event loop while it works.
 * TjfmNotice creates, centres and shows the window, passes step texts on to it and closes it in
 * its destructor. Closing also deletes the window; the QPointer then turns null, so later calls on
 * the notice do nothing.
 */
#include "ui/common/Frm_tjfm.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace quorin::ui {

TFrm_tjfm::TFrm_tjfm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Frm_tjfm"));
    setWindowTitle(QStringLiteral("统计中..."));
    setModal(false);

    Label1 = new QLabel(QStringLiteral("正在统计仪器设备明细帐"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("请稍候..."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    // a moving bar shows that the work goes on
    auto *busy = new QProgressBar(this);
    // A range of 0 to 0 is Qt's busy state, used when no share of the work is known.
    busy->setRange(0, 0);
    busy->setTextVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(busy);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    setFixedSize(420, 170);
}

void TFrm_tjfm::setTask(const QString &text)
{
    // Does not repaint, unlike setStep: TjfmNotice sets the task before the window is shown.
    Label1->setText(text);
}

void TFrm_tjfm::setStep(const QString &text)
{
    Label3->setText(text);
    repaintNow();
}

void TFrm_tjfm::repaintNow()
{
    repaint();
    // Lets pending events through without clicks and keys, which could start another command in
    // the middle of the caller's work. They stay queued for later, while timers and other events
    // are still handled here.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TjfmNotice::TjfmNotice(const QString &task, QWidget *parent) : m_window(new TFrm_tjfm(parent))
{
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    m_window->setTask(task);
    // The parent may be a small child widget, so its top-level window is used for centring.
    const QWidget *anchor = parent ? parent->window() : nullptr;
    const QRect area = anchor ? anchor->frameGeometry()
                              : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                  : QRect());
    // The fixed size makes rect() valid before the window is shown. An area of 800 x 600 at (100,
    // 100) has its centre at (499, 399); less the notice's own centre (209, 84), the window goes
    // to (290, 315).
    if (area.isValid())
        m_window->move(area.center() - m_window->rect().center());
    m_window->show();
    m_window->raise();
    m_window->repaintNow();
}

TjfmNotice::~TjfmNotice()
{
    // The pointer is null when the window is already gone, for example deleted together with its
    // parent.
    if (m_window)
        m_window->close();   // deletes itself
}

void TjfmNotice::step(const QString &text)
{
    if (m_window)
        m_window->setStep(text);
}

}  // namespace quorin::ui

#include "moc_Frm_tjfm.cpp"
