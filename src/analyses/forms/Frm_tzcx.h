#pragma once
// Tfrm_tzcx "资产调整查询": the change records of a unit clicked in the unit tree, a tab per type
// of asset and kind of change, with the log of modifications and the copy of the value
// adjustments into the quick-report folder.

#include <QList>

#include "analyses/logic/AdjustmentQuery.h"
#include "ui/forms/Form.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::analyses {

class Tfrm_tzcx : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_tzcx(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("资产调整变更明细表"); }

    // One list of the form: its tab, period, buttons and grid.
    struct ListPage {
        AdjustmentTab tab = AdjustmentTab::EquipmentAdjust;
        ui::DateInput *start = nullptr;
        ui::DateInput *end = nullptr;
        QPushButton *query = nullptr;
        QPushButton *print = nullptr;        // none on the log and import tabs
        QPushButton *cardPrint = nullptr;    // the 变更 tabs only
        ui::DataGrid *grid = nullptr;
        ui::SqlGridModel *model = nullptr;
    };

    QTreeWidget *TreeView1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;     // the log's current modification
    QComboBox *nd = nullptr;
    QComboBox *jd = nullptr;
    QPushButton *Button30 = nullptr;     // 快报导入
    QString folder;                      // the quick-report folder (the setting)
    // The page of a list.
    ListPage &page(AdjustmentTab tab);
    // The chosen unit (cleared when the form opens).
    const AdjustmentUnit &chosenUnit() const { return m_unit; }

    // TreeView1Click: chooses the unit of the current node.
    void TreeView1Click();
    // The 查询 button of a list: false when refused.
    bool queryList(AdjustmentTab tab);
    // A double click on a row of a list that deletes: asks, deletes the row's record and lists again.
    bool deleteRow(AdjustmentTab tab, int row);
    // 打印 and 打印变更卡.
    bool printList(AdjustmentTab tab);
    bool printCards(AdjustmentTab tab);
    // "快报导入".
    bool importQuickReport();

private:
    QList<ListPage> m_pages;
    AdjustmentUnit m_unit;
    void fillTree();
    QWidget *buildPage(AdjustmentTab tab, int number, const QString &queryName, const QString &gridName);
    AdjustmentRequest requestOf(const ListPage &p) const;
};

}  // namespace quorin::analyses
