#pragma once
// The room, expansion and condition forms on the buildings test database, driven as the operator
// does: the search typed into housecode, a row of a list clicked, fields typed, "保 存" clicked and
// the questions answered by the recorder.

#include <QApplication>
#include "ui/forms/DateInput.h"
#include <QLineEdit>
#include <QWidget>

#include "BuildingsDb.h"
#include "FormDriver.h"
#include "assets/buildings/forms/HouseRecordForm.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::buildings::test {

class RecordForms : public BuildingsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        BuildingsDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    template <class T = QWidget>
    static T *field(QWidget *form, const char *name)
    {
        T *widget = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void typeInto(QWidget *form, const char *name, const QString &text)
    {
        if (auto *box = form->findChild<QComboBox *>(QString::fromLatin1(name)))
            type(box, text);
        else
            type(field<QLineEdit>(form, name), text);
    }
    static void setDate(QWidget *form, const char *name, const QString &date)
    {
        ui::SetDateText(field<ui::DateInput>(form, name), date);
    }
    static QString dateOf(QWidget *form, const char *name) { return ui::DateText(field<ui::DateInput>(form, name)); }

    // The values of a column of a list, in order.
    static QStringList listed(ui::DataGrid *grid, const QString &column)
    {
        QStringList values;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            values << grid->value(row, column).toString();
        return values;
    }
    // A click on a row of a list.
    static void clickRow(ui::DataGrid *grid, int row)
    {
        int column = 0;
        while (grid->isColumnHidden(column))
            ++column;
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }
    // A search typed into housecode and the row of the list whose column holds the value clicked.
    static void searchAndPick(HouseRecordForm &form, const QString &code, const QString &column, const QString &value)
    {
        type(form.housecode, code);
        const int row = int(listed(form.mode() == HouseRecordForm::Mode::New ? form.DBGrid1 : form.recordList, column).indexOf(value));
        ASSERT_GE(row, 0) << value.toStdString();
        clickRow(form.mode() == HouseRecordForm::Mode::New ? form.DBGrid1 : form.recordList, row);
        ASSERT_FALSE(form.housecode->isEnabled());
    }
    // The form left for another window and come back to, as after a message box or a preview.
    static void reactivate(QWidget *form)
    {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QApplication::processEvents();
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
    }
    void addCodeListEntry(const QString &list, const QString &code, const QString &name)
    {
        db().execute(QStringLiteral("insert into classify (classify, code, name) values (?, ?, ?)"), {list, code, name});
    }
};

}  // namespace quorin::buildings::test
