#pragma once
// TFrm_qtcx "其他资产查询统计": the property account of one kind of other asset (land, animals and
// plants, bedding and clothing, relics and exhibits): the live cards of the unit clicked in the unit
// list, of that unit with every unit below it (" 查 询 "), or of the units checked in the unit tree
// ("查询"), with the count and amount in the status line; the kind's account previewed or printed,
// and the list exported as text cells. The logic is logic/OtherAccount.

#include "assets/common/forms/QueryFormBase.h"
#include "assets/common/forms/UnitPicker.h"
#include "assets/other/logic/OtherAccount.h"

class QLabel;
class QRadioButton;

namespace quorin::other {

class TFrm_qtcx : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit TFrm_qtcx(const ui::FormContext &context, QWidget *parent = nullptr);

    assets::UnitPicker *PageControl1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;   // 查询土地
    QRadioButton *RadioButton2 = nullptr;   // 查询动植物
    QRadioButton *RadioButton3 = nullptr;   // 查询被服
    QRadioButton *RadioButton4 = nullptr;   // 查询文物及陈列品
    QLabel *StatusBar1 = nullptr;

    OtherAsset kind() const;
    // A click on a unit of the unit list: its live cards of the kind.
    bool listUnit();
    // " 查 询 ": the list's unit with every unit below it, by unit name.
    bool queryListUnit();
    // "查询" under the unit tree: the checked units.
    bool queryCheckedUnits();
    // "预览" and "打印": false while no list is open.
    bool previewAccount();
    bool printAccount();
    // "导Excel" into the file (the button asks for it first).
    bool exportTo(const QString &path);

private:
    AccountUnits m_units;   // the units of the open list
    OtherAsset m_kind = OtherAsset::Land;

    void build();
    bool openAccount(const AccountUnits &units);
    bool showAccount(Output output);
};

}  // namespace quorin::other
