/*
 * Sends forms the key, mouse and input-method events an operator would cause, and reads back what
 * their grids show. startForms has to come before context, which dereferences the data module and
 * session kept there. ExpectCommands is separate from that state: it installs a global data
 * module, opens each command's form through its factory and compares names and titles.
 */
#include "FormDriver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "core/data/Session.h"
#include "core/module/Module.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"

namespace quorin::assets::test {

void FormDriver::startForms(const db::Database &db, Session &session)
{
    // The session is kept by address, so it must outlive the forms. Forms should be gone before
    // stopForms, since they are made over this data module; RegisterFormFixture resets its form
    // first for that reason.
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
    // An empty map leaves the arguments that FormContextOf filled in, so they are replaced only
    // when the test sets some.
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
    // One character of 128 or above sends the whole text as a single commit: "BU2" is three key
    // clicks, but "BU禁区" arrives in one event, with no key events for its letters.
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
    // Without this, rowCount would cover only the rows the model has read so far.
    grid->gridModel()->fetchAll();
    for (int row = 0; row < grid->gridModel()->rowCount(); ++row)
        values << grid->value(row, field).toString();
    return values;
}

void FormDriver::clickGridRow(ui::DataGrid *grid, int row, const QString &field)
{
    const int column = grid->columnOf(field);
    // An unknown field would give an invalid index and an empty rectangle, and the click would
    // land on some unrelated spot of the viewport.
    ASSERT_GE(column, 0) << field.toStdString();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, column)).center());
}

void FormDriver::clickTableCell(QTableWidget *grid, int row, int column)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, column)).center());
}

void FormDriver::typeTableCell(QTableWidget *grid, int row, int column, const QString &text)
{
    grid->setCurrentCell(row, column);
    // Looked up again for every key, because the editor does not exist until the first key has
    // gone to the grid. For "12", the grid gets "1", the editor it opens gets "2", and Return goes
    // to the editor as well. With empty text, Return goes to the grid unless an editor is already
    // open.
    auto target = [grid]() -> QWidget * {
        for (QLineEdit *editor : grid->viewport()->findChildren<QLineEdit *>())
            if (editor->isVisible())
                return editor;
        return grid;
    };
    // The text must be Latin-1, as toLatin1 turns any other character into 0.
    for (QChar c : text)
        QTest::keyClick(target(), c.toLatin1());
    QTest::keyClick(target(), Qt::Key_Return);
}

QStringList FormDriver::tableColumn(QTableWidget *grid, int column)
{
    QStringList texts;
    // A cell that was never filled has no item; it gives an empty text, so the result keeps one
    // entry per row.
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return texts;
}

void FormDriver::click(QWidget *form, const char *objectName)
{
    auto *button = form->findChild<QAbstractButton *>(QString::fromLatin1(objectName));
    ASSERT_NE(button, nullptr) << objectName;
    // a check box or radio button takes clicks on its box and caption only, not on the room a
    // layout gives it beyond them: the clerk clicks the box
    const bool boxed = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
    // A null QPoint makes QTest click the centre of the widget. A check box 100 pixels wide is
    // clicked at x = 8, one 10 pixels wide at x = 5.
    QTest::mouseClick(button, Qt::LeftButton, {}, boxed ? QPoint(qMin(8, button->width() / 2), button->height() / 2) : QPoint());
}

void FormDriver::pick(QComboBox *box, int index)
{
    ASSERT_TRUE(index >= 0 && index < box->count()) << index;
    box->setFocus();
    const int before = box->currentIndex();
    if (before < 0)   // nothing shown yet: the first key shows the first entry
        QTest::keyClick(box, Qt::Key_Down);
    // At most one of the two loops runs: from entry 4 to 1 takes three Ups, from 1 to 4 three
    // Downs. Keys are counted from the starting index, so a skipped entry or a handler that moves
    // the box shows up in the assertion below.
    for (int i = box->currentIndex(); i > index; --i)
        QTest::keyClick(box, Qt::Key_Up);
    for (int i = box->currentIndex(); i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentIndex(), index);
    // No key was sent in this case, so the box has not signalled a choice. Starting from -1 and
    // picking 0 does not get here, as before was taken ahead of the first Down.
    if (index == before)
        emit box->activated(index);
}

void FormDriver::openPage(QTabWidget *tabs, QWidget *page)
{
    const int tab = tabs->indexOf(page);
    ASSERT_GE(tab, 0);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    ASSERT_EQ(tabs->currentWidget(), page);
}

void FormDriver::typeCount(QSpinBox *spin, const char *count)
{
    spin->setFocus();
    // Selecting everything first makes the digits replace the old count instead of being inserted
    // into it.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, count);
}

void ExpectCommands(const db::Database &db, const Module &module, const QString &group, const QList<ExpectedCommand> &commands)
{
    // Installed before the factories build any form and released once the last one is deleted.
    InstallDataM1(std::make_unique<TDataM1>(db));
    // the forms open for a logged-in operator, as in the program: a unit list keeps the choice of
    // the unit it highlights as it opens
    Session &session = Session::current();
    // The whole session is copied because opening a form may change more than the user id. The
    // checks use EXPECT, which does not return early, so the restore and release at the end are
    // reached when one fails.
    const Session before = session;
    if (session.CurUserID.isEmpty())
        session.CurUserID = QStringLiteral("00001");
    ui::CommandRegistry registry;
    module.registerCommands(registry);
    ExpectCommands(registry, group, commands);
    session = before;
    ReleaseDataM1();
}

void ExpectCommands(const ui::CommandRegistry &registry, const QString &group, const QList<ExpectedCommand> &commands)
{
    for (const ExpectedCommand &c : commands) {
        SCOPED_TRACE(c.name);
        const ui::Command *command = registry.find(QString::fromUtf8(c.name));
        EXPECT_NE(command, nullptr);
        // A missing command is reported and skipped, so the rest of the list is still checked.
        if (!command)
            continue;
        if (c.caption) {
            EXPECT_EQ(command->caption, QString::fromUtf16(c.caption));
        }
        if (!group.isEmpty()) {
            EXPECT_EQ(command->group, group);
        }
        if (c.menu) {
            EXPECT_EQ(command->menu, QString::fromUtf16(c.menu));
        }
        if (c.needsDefaultUnit) {
            EXPECT_EQ(command->needsDefaultUnit, *c.needsDefaultUnit);
        }
        EXPECT_TRUE(bool(command->factory));
        if (!command->factory)
            continue;
        // Made without a parent, so the pointer alone owns the form and deletes it before the next
        // command is tried.
        std::unique_ptr<QDialog> form(command->factory(nullptr));
        EXPECT_EQ(form->objectName(), QString::fromLatin1(c.objectName));
        EXPECT_EQ(form->windowTitle(), QString::fromUtf16(c.title));
    }
}

void FormDriver::expectShownWhole(const QTableView *grid)
{
    const QAbstractItemModel *model = grid->model();
    ASSERT_NE(model, nullptr);
    const QHeaderView *header = grid->horizontalHeader();
    // the room a text has in its cell: the column less the style's margins on either side
    const int captionMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The extra pixel on each side is the one Qt's styles add to the focus margin when drawing
    // item text: a margin of 2 takes 2 * (2 + 1) = 6 from the width.
    const int cellMargins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const int width = grid->columnWidth(c);
        // Only the part after the last '|' stands in the lowest heading cell: for "A|B\nC" the
        // lines B and C are measured, and A is not.
        for (const QString &line : model->headerData(c, Qt::Horizontal).toString().section(u'|', -1).split(u'\n'))
            EXPECT_LE(header->fontMetrics().horizontalAdvance(line) + captionMargins, width)
                << grid->objectName().toStdString() << " caption " << line.toStdString();
        for (int r = 0; r < model->rowCount(); ++r) {
            // A cell spanning several columns has more room than this column's width, so it cannot
            // be judged by it.
            if (grid->columnSpan(r, c) > 1)
                continue;
            const QString text = model->index(r, c).data().toString();
            EXPECT_LE(grid->fontMetrics().horizontalAdvance(text) + cellMargins, width)
                << grid->objectName().toStdString() << ' ' << r << ',' << c << ' ' << text.toStdString();
        }
    }
}

}  // namespace quorin::assets::test
