#include "FormDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <gtest/gtest.h>

#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"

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

QStringList FormDriver::column(ui::DataGrid *grid, const QString &field)
{
    QStringList values;
    grid->gridModel()->fetchAll();
    for (int row = 0; row < grid->gridModel()->rowCount(); ++row)
        values << grid->value(row, field).toString();
    return values;
}

void FormDriver::click(QWidget *form, const char *objectName)
{
    auto *button = form->findChild<QAbstractButton *>(QString::fromLatin1(objectName));
    ASSERT_NE(button, nullptr) << objectName;
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace quorin::assets::test
