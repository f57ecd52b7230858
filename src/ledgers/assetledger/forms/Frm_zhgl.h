#pragma once
// Tfrm_zhgl ("资产台账"): the seven asset ledgers of the department chosen in the tree (or of the
// whole unit) as they stood on the cut-off date "截止日期：", built by "查询" (logic/AssetLedger.h)
// and shown on seven tabs, each with its totals in the status panel below its grid.

#include <QList>

#include "ledgers/assetledger/logic/AssetLedger.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::ledgers {

class Tfrm_zhgl : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_zhgl(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_zhgl() override;

    QTreeWidget *TreeView1 = nullptr;
    ui::DateInput *rq = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QRadioButton *rb1 = nullptr;   // 按分类号
    QRadioButton *rb2 = nullptr;   // 按购入日期排序
    QRadioButton *rb3 = nullptr;   // 按金额排序
    QRadioButton *rb4 = nullptr;   // 按使用部门排序
    QRadioButton *rb5 = nullptr;   // 按资产编号排序
    QPushButton *ToolButton7 = nullptr;   // 查询
    QPushButton *ToolButton6 = nullptr;   // 退出
    QTabWidget *TabbedNotebook1 = nullptr;
    // by ledger, in the order of AssetLedgerKind
    QList<ui::DataGrid *> grids;
    QList<QLabel *> panels;

    bool ToolButton7Click();
    const AssetLedgers &ledgers() const { return m_ledgers; }

private:
    AssetLedgers m_ledgers;
    QList<ui::SqlGridModel *> m_models;
    QString m_unitName;

    void build();
    void fillTree();
};

}  // namespace quorin::ledgers
