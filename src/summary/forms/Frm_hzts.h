#pragma once
// TFrm_hzts "图书管理": the book cards across units on the integrated frame, without a selection in
// lsh: a click on a unit lists its books with those of the units directly below it, "统计" lists
// the current unit's own books (or, on the tab "单位汇总分析", compares the units directly below
// it), and the query dialog finds books of the unit current in the unit list by number, name and
// type. No tree, chart or export.

#include "summary/forms/IntegratedForm.h"

namespace quorin::summary {

class TFrm_hzts : public IntegratedForm {
    Q_OBJECT
public:
    explicit TFrm_hzts(const ui::FormContext &context, QWidget *parent = nullptr);

    QGroupBox *queryDialog = nullptr;   // "Panel3" of the books: the query dialog
    QCheckBox *CheckBox1 = nullptr;     // "编号："
    QCheckBox *CheckBox2b = nullptr;    // "名称："
    QCheckBox *CheckBox3 = nullptr;     // "类型："
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;

    // "统计"
    bool count();
    // "查询" of the tool bar: the dialog emptied and shown.
    void showQuery();
    // "查询" of the dialog.
    bool query();

protected:
    bool openUnit(const QString &unitCode) override;

private:

    QGroupBox *buildQueryDialog();
};

QList<ui::FormCommand> BooksIntegratedCommands();

}  // namespace quorin::summary
