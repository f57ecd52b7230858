#pragma once
// Tfrm_tdzhcx "土地综合管理": the in-use plots of the unit clicked in the unit list with the units
// directly below it, or of the units the operator chose (the list's unit with every unit below
// it, " 查 询 ", or the units checked in the unit tree, "查询") that meet the search panel's
// criteria; the grid with two-row headings and its "合计：" footer, the count, area and amount in
// the status line, the shown columns chosen and kept as the layout "土地综合管理", the grid
// printed and exported as text cells. The logic is logic/LandQuery.

#include "assets/common/forms/QueryFormBase.h"
#include "assets/common/forms/UnitPicker.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace quorin::ui {
class DateInput;
}

namespace quorin::other {

class Tfrm_tdzhcx : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit Tfrm_tdzhcx(const ui::FormContext &context, QWidget *parent = nullptr);

    assets::UnitPicker *PageControl1 = nullptr;
    QLabel *StatusBar1 = nullptr;

    // The search panel (hidden until units are chosen).
    QGroupBox *pnlSearch = nullptr;
    QLineEdit *edName = nullptr;           // 土地名称
    QLineEdit *edCard = nullptr;           // 土地证号
    QLineEdit *edAddress = nullptr;        // 土地地址
    QComboBox *cboArea = nullptr;          // 土地面积: the comparison
    QLineEdit *edArea = nullptr;           //           the number
    ui::DateInput *edFrom = nullptr;       // 取得日期
    ui::DateInput *edTo = nullptr;         // 至

    QGroupBox *pnlFields = nullptr;        // " 打印字段"
    QListWidget *chkFields = nullptr;

    // " 查 询 ": the list's unit with every unit below it is chosen and the search panel opens.
    bool chooseListUnit();
    // "查询" of the unit tree: the checked units are chosen and the search panel opens.
    bool chooseCheckedUnits();
    // "开始查询": true when the list shows the result (the panel stays open).
    bool search();
    // "新搜索": the criteria emptied, the comparison kept.
    void newSearch();
    // A click on a unit of the unit list: its plots and those of the units directly below it.
    bool listUnit();
    // "预览" and "动态预览".
    bool previewList();
    bool previewWide();
    // "设置" (the chooser saves and cancels itself).
    void showFieldSettings();
    // "导Excel" into the file (the button asks for it first).
    bool exportTo(const QString &path);

private:
    void build();
    QGroupBox *buildSearchPanel();
};

}  // namespace quorin::other
