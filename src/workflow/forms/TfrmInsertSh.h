#pragma once
// A new purchase application ("新增申请"): the header (applying unit, person in charge, handler,
// date, the unit's opinion) and the item grid laid out from the purchase grid's layout. It has no
// window of its own: the review form places it in its right-hand panel and drives it from its
// toolbar (start, save, add a row; abandoning frees it).
//
// The grid follows the operator: Enter passes to the next column and, past the unit price, makes
// the item's total; leaving a cell renumbers the items, sums the running total and splits the
// row's funds; column 1's button picks the class from the national classification; a click on an
// item's delete cell removes it after a question.

#include <QStringList>

#include "ui/forms/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace quorin::ui {
class DateInput;
class TemplateGrid;
}  // namespace quorin::ui

namespace quorin::workflow {

class TfrmInsertSh : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmInsertSh(const ui::FormContext &context, QWidget *parent = nullptr);

    // Starts an application: the layout loaded, a number from the current moment, today's date, the
    // state "待审批" and one empty item row; the applying unit as the approval list chose it.
    void start(const QString &unitName, const QString &unitCode);
    // Saves after the header checks and the operator's confirmation of the total; true when saved
    // (the number saved under is savedCode(), which a taken number moved on).
    bool save();
    // Appends an empty item row.
    void addRow();
    // Shows the classification picker for an item row's class cell (column 1's button).
    void pickClassification(int row);
    // A double-click on a node of the picker: a leaf fills the remembered row's code and name.
    void chooseClassification(QTreeWidgetItem *node);
    // A click on an item row's delete cell.
    void deleteItemRow(int row);
    // The item rows as the grid holds them (cells 0 to 18).
    QList<QStringList> itemRows() const;
    QString savedCode() const { return m_savedCode; }

    // The classification file the picker reads (the program folder's by default).
    QString classificationFile;

    QLineEdit *Edit_sbdw = nullptr;   // 申请单位：
    QLineEdit *Edit_fzr = nullptr;    // 负责人：
    QLineEdit *Edit_jbr = nullptr;    // 经办人：
    ui::DateInput *DateTimePicker1 = nullptr;
    QPlainTextEdit *Memo_dwyj = nullptr;   // 单位意见：
    ui::TemplateGrid *AdvStringGrid1 = nullptr;
    QWidget *Panel_fl = nullptr;   // 国家标准分类号
    QTreeWidget *TreeView1 = nullptr;

signals:
    void saved(const QString &code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enterInGrid();
    void leaveCell(int row);
    void settle(int currentItem);
    void putItemRows(const QList<QStringList> &rows);
    void paintItemRow(int row);
    void mirrorHeader();
    bool isItemRow(int row) const;
    void addItemRow();

    QString m_unitCode;
    QString m_savedCode;
    int m_pickRow = -1;
    bool m_treeLoaded = false;
};

}  // namespace quorin::workflow
