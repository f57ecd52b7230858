#include "FormDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <gtest/gtest.h>

namespace quorin::assets::test {

void FormDriver::startForms(const db::Database &db, Session &session)
{
    data = std::make_unique<TDataM1>(db);
    m_session = &session;
}

void FormDriver::stopForms()
{
    data.reset();
}

ui::FormContext FormDriver::context()
{
    ui::FormContext c = quorin::test::FormContextOf(*data, *m_session, op, &documents, &commands);
    if (!arguments.isEmpty())
        c.args = arguments;
    return c;
}

void FormDriver::type(QLineEdit *edit, const QString &text)
{
    edit->clear();
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii) {
        QTest::keyClicks(edit, text);
        return;
    }
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}

void FormDriver::click(QWidget *form, const char *objectName)
{
    auto *button = form->findChild<QAbstractButton *>(QString::fromLatin1(objectName));
    ASSERT_NE(button, nullptr) << objectName;
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace quorin::assets::test
