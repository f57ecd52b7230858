// The appendix sheets' cell editors on their template grids, offscreen: each cell's editor kind, a
// list holding only its texts and written back as picked, a date written "yyyy-MM-dd", a number
// refusing letters, and no editor on a label.
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QValidator>
#include <memory>

#include "../FinanceReportsDb.h"
#include "FormDriver.h"
#include "ui/forms/DateInput.h"
#include "financereports/forms/AppendixCellDelegate.h"
#include "ui/sheet/TemplateGrid.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class AppendixCellEditors : public test::FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // setItemDelegate takes no ownership, so delegate is a plain pointer, to be used only while
    // grid is alive.
    struct Sheet {
        std::unique_ptr<ui::TemplateGrid> grid;
        AppendixCellDelegate *delegate = nullptr;
    };
    // The template is loaded before the delegate is put to work, since editorAt needs the grid's
    // rows and columns to get a valid index.
    Sheet sheet(AppendixSheet which)
    {
        Sheet s;
        s.grid = std::make_unique<ui::TemplateGrid>(AppendixGridName(which).toLatin1().constData());
        s.grid->loadTemplate(report::LoadGridTemplate(AppendixTemplatePath(which)));
        s.delegate = new AppendixCellDelegate(context(), which, s.grid.get());
        s.grid->setItemDelegate(s.delegate);
        return s;
    }
    // Asks the delegate directly instead of starting an edit in the view, so the caller owns the
    // editor. Its parent is the grid's viewport, so it has to be destroyed before the Sheet;
    // otherwise the grid would delete it first and the caller's unique_ptr a second time.
    static QWidget *editorAt(Sheet &s, int column, int row)
    {
        // The arguments come as column, row, like the grid's own cell calls, but the model's index
        // takes the row first.
        const QModelIndex index = s.grid->model()->index(row, column);
        QWidget *editor = s.delegate->createEditor(s.grid->viewport(), {}, index);
        if (editor)
            s.delegate->setEditorData(editor, index);
        return editor;
    }
};

TEST_F(AppendixCellEditors, EachCellEditsWithItsFieldsEditor)
{
    struct Case {
        AppendixSheet sheet;
        int column;
        int row;
        const char *editor;   // object name; null: none
    };
    // Column 4 of row 3 is a label beside the list in column 5. On the enterprise-managed sheet
    // row 8 has the code editor and row 13 a plain list, in line with PickAppendixCell, which
    // opens its picker for row 8 and not for row 13.
    const QList<Case> cases = {
        {AppendixSheet::Institution, 5, 1, "appendixText"},   {AppendixSheet::Institution, 5, 3, "appendixList"},
        {AppendixSheet::Institution, 5, 11, "appendixDate"},  {AppendixSheet::Institution, 10, 10, "appendixText"},
        {AppendixSheet::Institution, 4, 3, nullptr},          {AppendixSheet::Institution, 5, 0, nullptr},
        {AppendixSheet::EnterpriseManaged, 5, 8, "appendixCode"}, {AppendixSheet::EnterpriseManaged, 5, 13, "appendixList"},
        {AppendixSheet::EnterpriseManaged, 10, 1, "appendixText"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(u"%1 c%2r%3"_s.arg(AppendixGridName(k.sheet)).arg(k.column).arg(k.row).toStdString());
        Sheet s = sheet(k.sheet);
        // Declared after s, so it is destroyed first, as editorAt requires.
        std::unique_ptr<QWidget> editor(editorAt(s, k.column, k.row));
        if (!k.editor) {
            EXPECT_EQ(editor, nullptr);
            continue;
        }
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->objectName(), QString::fromLatin1(k.editor));
    }
}

TEST_F(AppendixCellEditors, ValuesAreWrittenBackAsTheEditorHoldsThem)
{
    Sheet s = sheet(AppendixSheet::Institution);
    // The box is not editable, so its current text can only be one of its entries; the stored text
    // has to match one exactly, spaces included.
    s.grid->setValue(5, 9, u"3       市级"_s);
    {
        std::unique_ptr<QWidget> editor(editorAt(s, 5, 9));
        auto *box = qobject_cast<QComboBox *>(editor.get());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->count(), 5);
        EXPECT_FALSE(box->isEditable());
        EXPECT_EQ(box->currentText(), u"3       市级"_s);
        box->setCurrentIndex(1);
        // Picking an entry changes only the box; the cell changes when setModelData runs. Index 1
        // is the second entry, the one starting with "2".
        s.delegate->setModelData(box, s.grid->model(), s.grid->model()->index(9, 5));
        EXPECT_EQ(s.grid->cell(5, 9), u"2       省级"_s);
    }
    {
        s.grid->setValue(5, 11, u"1990-01-02"_s);
        std::unique_ptr<QWidget> editor(editorAt(s, 5, 11));
        auto *date = qobject_cast<ui::DateInput *>(editor.get());
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->date(), QDate(1990, 1, 2));
        date->setDate(QDate(2001, 12, 31));
        s.delegate->setModelData(date, s.grid->model(), s.grid->model()->index(11, 5));
        EXPECT_EQ(s.grid->cell(5, 11), u"2001-12-31"_s);
    }
    // Row 12 takes whole numbers, so "1.5" is refused; row 16 takes decimals with thousands
    // separators, so "1,234.50" passes.
    for (const auto &[row, text, acceptable] : {std::tuple{12, "12", true}, std::tuple{12, "1.5", false},
                                                std::tuple{16, "1,234.50", true}, std::tuple{16, "abc", false}}) {
        std::unique_ptr<QWidget> editor(editorAt(s, 5, row));
        auto *line = qobject_cast<QLineEdit *>(editor.get());
        ASSERT_NE(line, nullptr);
        // validate takes its text and position by non-const reference, so both need variables.
        QString value = QString::fromLatin1(text);
        int pos = 0;
        // Only Acceptable counts as taken; Intermediate and Invalid both count as refused here.
        EXPECT_EQ(line->validator()->validate(value, pos) == QValidator::Acceptable, acceptable) << text;
    }
}

}  // namespace
}  // namespace quorin::financereports
