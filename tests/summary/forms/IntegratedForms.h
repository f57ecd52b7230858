#pragma once
// The integrated-management forms driven as the clerk does: the fixture's database with the
// forms' data module, a click on a row of the unit list, a row picked in a grid, a shortcut
// pressed.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "FormDriver.h"
#include "IntegratedDb.h"
#include "assets/common/forms/UnitPicker.h"
#include "office/XlsxReader.h"
#include "summary/forms/IntegratedForm.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::summary::test {

// A form's export read back: the sheet and its first row's titles.
struct ExportedSheet {
    office::SheetData sheet;
    QStringList headings;

    // The cell of a row under the title (an invalid value when there is no such title).
    QVariant cell(int row, const QString &heading) const
    {
        const int column = int(headings.indexOf(heading));
        return column < 0 ? QVariant() : sheet.cell(row, column);
    }
};

class IntegratedForms : public IntegratedDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        IntegratedDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // The form's export ("导Excel") into a file of the folder, read back.
    static ExportedSheet exported(IntegratedForm *form, const QTemporaryDir &dir)
    {
        const QString path = dir.filePath(QStringLiteral("export.xlsx"));
        EXPECT_TRUE(form->exportTo(path));
        ExportedSheet read{office::XlsxReader(path).sheet(0), {}};
        for (int c = 0; c < read.sheet.columnCount(); ++c)
            read.headings << read.sheet.cell(0, c).toString();
        return read;
    }
    // A click on a row of the unit list.
    static void clickUnit(IntegratedForm *form, int row)
    {
        ui::DataGrid *grid = form->PageControl1->units->grid();
        const int nameColumn = grid->gridModel()->fieldIndex(QStringLiteral("a1"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, nameColumn)).center());
    }
    // The row of the grid whose field holds the value made current.
    static void pickRow(ui::DataGrid *grid, const QString &field, const QString &value)
    {
        grid->gridModel()->fetchAll();
        for (int row = 0; row < grid->gridModel()->rowCount(); ++row)
            if (grid->value(row, field).toString() == value) {
                grid->setCurrentRow(row);
                return;
            }
        FAIL() << "no row " << value.toStdString();
    }
    // A shortcut of the form pressed with the detail grid focused, the form the active window (as
    // the progress notice of a unit choice may have left another).
    static void press(IntegratedForm *form, Qt::Key key)
    {
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->DBGrid1->setFocus();
        QTest::keyClick(form->DBGrid1, key, Qt::ControlModifier);
    }
};

}  // namespace quorin::summary::test
