#pragma once
// Tfrm_jgcx "家具综合查询": the live furniture cards of the unit chosen in the unit list that meet
// the conditions composed in the condition panel (logic/CombinedQuery.h), in the chosen order, with
// their totals; the grid printout; the column choice kept as the layout "家具组合查询"; the batch
// transfer "划转" and batch change "更改" of the listed or the selected cards; and the three
// disposal application forms over them.
//
// A query re-reads the cards whenever anything it depends on changed since the last successful
// one (the conditions, the unit, the sort); a batch command closes the result and clears the
// conditions, so the next query needs new ones.

#include "assets/common/forms/QueryFormBase.h"
#include "assets/furniture/logic/CombinedQuery.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace quorin::ui {
class DateInput;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::assets {
class QueryConditionPanel;
}

namespace quorin::furniture {

class Tfrm_jgcx : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit Tfrm_jgcx(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString layoutName() { return QStringLiteral("家具组合查询"); }

    ui::UnitListPanel *units = nullptr;   // "树型结构"
    QWidget *pnlQuery = nullptr;          // the condition panel with the sort and its buttons
    assets::QueryConditionPanel *conditionPanel = nullptr;
    QRadioButton *rbSortNumber = nullptr;
    QRadioButton *rbSortClass = nullptr;
    QRadioButton *rbSortKeeper = nullptr;
    QRadioButton *rbSortDate = nullptr;
    QLabel *StatusBar1 = nullptr;
    QGroupBox *pnlFields = nullptr;       // " 打印字段"
    QListWidget *chkFields = nullptr;
    QAction *actPrintSettings = nullptr;  // "打印设置"

    // The transfer panel "请选择划转后所属部门和保管人：".
    QGroupBox *pnlTransfer = nullptr;
    QCheckBox *chkDepartment = nullptr;   // "选择部门:"
    QComboBox *ComboBox_office = nullptr;
    QCheckBox *chkKeeper = nullptr;       // "保管人："
    QComboBox *ComboBox_keeper = nullptr;
    QCheckBox *chkDirection = nullptr;    // "使用方向:"
    QComboBox *ComboBox_direction = nullptr;

    // The change panel " 查询所得数据更改为...": the boxes in the order of the statement and their inputs.
    QGroupBox *pnlChange = nullptr;
    QList<QCheckBox *> changeBoxes;
    QLineEdit *edName = nullptr;
    QLineEdit *edClassifyno = nullptr;
    QLineEdit *edSpecify = nullptr;
    QLineEdit *edSpecs = nullptr;
    QLineEdit *edVoucher = nullptr;
    ui::DateInput *dtOptiondate = nullptr;
    QLineEdit *edPlace = nullptr;
    QLineEdit *edFactory = nullptr;
    QComboBox *cbOffice2 = nullptr;
    QComboBox *cbAccount = nullptr;
    QComboBox *cbDirection = nullptr;

    // "查询 [&S]": true when the list is open afterwards (re-read or unchanged).
    bool runQuery();
    void showConditionPanel();
    // "预览[&P]".
    bool previewList();
    // "打印设置" (the chooser saves and cancels itself).
    void showFieldSettings();
    // "划转[&M]" / "更 改[&G]": asks whether the selected rows are meant, then shows the panel;
    // nothing while no result is open.
    bool openTransferPanel();
    bool openChangePanel();
    // The panels' "确定(&O)".
    bool transfer();
    bool change();
    // The three application forms; false when no result is open.
    bool printApplication(assets::DisposalApplication kind);

    bool usesSelectedRows() const { return m_useSelected; }
    QString totalsText() const { return m_totalsText; }

private:
    bool m_useSelected = false;   // decided each time a batch panel opens
    QString m_resultUnit;         // the unit of the shown result
    FurnitureTotals m_totals;
    QString m_totalsText;

    void build();
    void buildMenu(QVBoxLayout *outer);
    QWidget *buildQueryPanel();
    QGroupBox *buildTransferPanel();
    QGroupBox *buildChangePanel();
    void refillTransferLists();
    CombinedSort sort() const;
    // The cards a batch command or a print covers.
    ResultCards resultCards(bool useSelected) const;
    void listClosed();
    // After a batch command: the result closed, the conditions cleared.
    void batchDone(QWidget *panel, const QString &notice);
};

}  // namespace quorin::furniture
