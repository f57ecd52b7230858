#pragma once
// Tfrm_zhgl ("资产台账"): the seven asset ledgers of the department chosen in the tree (or of the
// whole unit) as they stood on the cut-off date "截止日期：", built by "查询" (logic/AssetLedger.h)
// and shown on seven tabs, each with its totals in the status panel below its grid. "预览",
// "打印" and "设置" put the active tab's ledger on paper (logic/AssetLedgerPrints.h); the first four
// grids keep the column layouts the clerk chooses, shared by every operator.

#include <QList>
#include <array>

#include "ledgers/assetledger/logic/AssetLedger.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QVBoxLayout;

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
    QPushButton *ToolButton5 = nullptr;   // 预览
    QPushButton *ToolButton4 = nullptr;   // 打印 (not shown; the menu's 打印 and Ctrl+P)
    QPushButton *ToolButton2 = nullptr;   // 设置
    QMenu *PopupMenu1 = nullptr;          // the grids' print menu
    QTabWidget *TabbedNotebook1 = nullptr;
    // by ledger, in the order of AssetLedgerKind
    QList<ui::DataGrid *> grids;
    QList<QLabel *> panels;
    // the column choosers of the first four grids: panel, check list
    QList<QGroupBox *> choosers;
    QList<QListWidget *> chooserLists;

    bool buildLedgers();
    // the active tab's ledger: grid printout or the ledger's preview; printed; column chooser
    bool previewLedger();
    bool printLedger();
    bool showColumnChooser();
    // the popup's "打印一般设备" ...: the ledger's preview with the date label as it stands
    bool popupPrint(AssetLedgerKind kind);
    bool saveColumns(int grid);
    void cancelColumns(int grid);
    AssetLedgerKind activeLedger() const;
    const AssetLedgers &ledgers() const { return m_ledgers; }

private:
    AssetLedgers m_ledgers;
    QList<ui::SqlGridModel *> m_models;
    QString m_unitName;
    std::array<QString, kAssetLedgerCount> m_dateLabels;   // the printed ledgers' "截止日期：" labels

    void build();
    QWidget *buildChooser(int grid, QWidget *parent);
    void buildMenus(QVBoxLayout *outer);
    void restoreLayouts();
    bool showLedger(AssetLedgerKind kind, bool printed);
    void fillTree();
};

}  // namespace quorin::ledgers
