/*
 * Works a card editor through its grid named DBGrid1: values are read out of the grid, while
 * searches and row choices are sent as key and mouse events. LoadFromList chains the steps in the
 * order they depend on: the mode button, the search, a check that one row is listed, then the
 * click on it.
 */
#include "CardEditorDriver.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "FormDriver.h"
#include "assets/common/forms/CardEditorBase.h"
#include "ui/grid/DataGrid.h"

namespace quorin::assets::test {

namespace {

ui::DataGrid *cardList(const CardEditorBase &editor)
{
    return editor.findChild<ui::DataGrid *>(QStringLiteral("DBGrid1"));
}

}  // namespace

QStringList ListedValues(const CardEditorBase &editor, const QString &column)
{
    ui::DataGrid *grid = cardList(editor);
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->value(row, column).toString();
    return values;
}

void ChooseListRow(CardEditorBase &editor, int row, const QString &column)
{
    ui::DataGrid *grid = cardList(editor);
    const QRect cell = grid->visualRect(grid->model()->index(row, grid->columnOf(column)));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void Search(QLineEdit *field, const QString &text)
{
    FormDriver::type(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void LoadFromList(CardEditorBase &editor, QLineEdit *field, const QString &text, const QString &column)
{
    FormDriver::click(&editor, "RadioButton3");
    Search(field, text);
    // With two matches a click on row 0 could load the wrong card. The assertion leaves only this
    // function, so the caller still runs on after it fails.
    ASSERT_EQ(ListedValues(editor, column).size(), 1) << text;
    ChooseListRow(editor, 0, column);
}

}  // namespace quorin::assets::test
