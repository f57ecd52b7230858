#pragma once
// The enterprise balance-sheet form ("企业单位资产负债表") of an institution under enterprise
// management: a unit list on the left and the sheet's boxes (EnterpriseBalanceSheet: an opening
// and a closing amount per balance-sheet item, the totals' boxes disabled). The boxes are an entry
// layout only: nothing loads, stores or sums them. A click on a unit makes it and every unit below
// it the session's unit code list.

#include "ui/forms/Form.h"

class QLineEdit;
class QPushButton;

namespace quorin::ui {
class SheetBoxes;
class UnitListPanel;
class UnitPane;
}  // namespace quorin::ui

namespace quorin::annualreports {

class Tfrm_zcfzqy : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_zcfzqy(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("N380"); }

    ui::UnitPane *PageControl1 = nullptr;
    ui::UnitListPanel *units = nullptr;
    QPushButton *BitBtn20 = nullptr;   // 上级
    QPushButton *BitBtn21 = nullptr;   // 下级
    ui::SheetBoxes *sheet = nullptr;
    QPushButton *Button4 = nullptr;    // 退   出

    // An amount box by its object name (Edit99 .. Edit148); null for none.
    QLineEdit *box(const QString &name) const;
    // A click on a unit: UnitCodeList becomes the unit and every unit below it.
    bool unitClicked();
};

}  // namespace quorin::annualreports
