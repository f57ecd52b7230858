#pragma once
// Tfrm_fwcx "房屋综合查询": the in-use building cards of the unit chosen in the unit list that meet
// the conditions composed in the condition panel, with their totals, the grid printout, the fixed
// list, the column choice kept in ptsz ("房屋组合查询"), and the three disposal application
// forms of the listed or the selected cards.
//
// A run re-reads the cards whenever anything it depends on changed since the last successful
// one: the conditions (parentheses included), the unit row and the sort.

#include "assets/buildings/logic/BuildingQueries.h"
#include "assets/common/forms/QueryFormBase.h"

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace quorin::ui {
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::assets {
class QueryConditionPanel;
}

namespace quorin::buildings {

class Tfrm_fwcx : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit Tfrm_fwcx(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString layoutName() { return QStringLiteral("房屋组合查询"); }

    ui::UnitListPanel *units = nullptr;            // DBGrid3 on temp_dw
    QWidget *pnlQuery = nullptr;                   // the condition panel with the sort and its buttons
    assets::QueryConditionPanel *conditionPanel = nullptr;
    QRadioButton *rbSortCode = nullptr;
    QRadioButton *rbSortClass = nullptr;
    QRadioButton *rbSortDate = nullptr;
    QLabel *StatusBar1 = nullptr;
    QGroupBox *pnlFields = nullptr;                // " 打印字段"
    QListWidget *chkFields = nullptr;
    QAction *actPrintSettings = nullptr;           // "打印设置"

    // "查询 [&S]": true when the list is open afterwards (re-read or unchanged).
    bool runQuery();
    void showConditionPanel();
    // "预览 [&V]" and "打印 [&P]".
    bool previewList();
    bool printList();
    // "打印设置", "保存设置", "取消".
    void showFieldSettings();
    bool saveFieldSettings();
    // The three application forms; false when no list is open.
    bool printApplication(assets::DisposalApplication kind);
    QString totalsText() const { return m_totalsText; }

private:
    bool m_layoutRestored = false;
    QString m_totalsText;
    HouseTotals m_totals;
    QString m_conditionLabel;       // the description of the conditions of the shown list

    void build();
    QWidget *buildQueryPanel();
    QWidget *buildFieldsPanel();
    void buildMenu(QVBoxLayout *outer);
    HouseSort sort() const;
    void listClosed();
};

}  // namespace quorin::buildings
