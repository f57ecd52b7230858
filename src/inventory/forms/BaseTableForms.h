#pragma once
// The inventory base-table entry windows (logic/BaseTableEntry.h): Tqcjclrf (equipment), Tqcjjlrf
// (furniture) and TFrm_jt (vehicles), one design. The clerk types rows into the grid SGrid1: a
// cell takes only the keys its column allows, Enter checks the cell and moves on (the value 原值
// is computed there; Enter in the last column opens a new row). The unit of the cards is chosen in
// ComboBox3. "审核确定" (Button1) keeps the complete rows as the operator's draft, which the window
// shows again when it opens; "保存" (Button4) turns them into cards; "清空" (Button5) empties the grid
// and the draft; "打印" (Button2) previews the draft; "关闭" (Button3).

#include "inventory/logic/BaseTableEntry.h"
#include "ui/forms/Form.h"

class QComboBox;
class QStyledItemDelegate;
class QTableWidget;

namespace quorin::inventory {

class BaseTableForm : public ui::Form {
    Q_OBJECT
public:
    QTableWidget *SGrid1 = nullptr;
    QComboBox *ComboBox3 = nullptr;   // the unit
    QComboBox *ComboBox1 = nullptr;   // hidden: 现状
    QComboBox *ComboBox2 = nullptr;   // hidden: 领/管员

    // Enter in a cell: checks it and moves on; false (the cell staying current) when refused.
    bool enterCell(int row, int column);
    QList<BaseRow> gridRows() const;
    bool keepDraft();
    bool saveCards();
    bool clearAll();
    bool printDraft();

protected:
    BaseTableForm(const ui::FormContext &context, QWidget *parent, BaseTableKind kind, const QString &objectName,
                  const QString &title);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    BaseTableKind m_kind;
    QStyledItemDelegate *m_delegate = nullptr;
    bool m_loaded = false;

    void build(const QString &title);
    void load();
    void clearGrid();
    void setCell(int row, int column, const QString &text);
};

class Tqcjclrf : public BaseTableForm {
    Q_OBJECT
public:
    explicit Tqcjclrf(const ui::FormContext &context, QWidget *parent = nullptr);
};

class Tqcjjlrf : public BaseTableForm {
    Q_OBJECT
public:
    explicit Tqcjjlrf(const ui::FormContext &context, QWidget *parent = nullptr);
};

class TFrm_jt : public BaseTableForm {
    Q_OBJECT
public:
    explicit TFrm_jt(const ui::FormContext &context, QWidget *parent = nullptr);
};

}  // namespace quorin::inventory
