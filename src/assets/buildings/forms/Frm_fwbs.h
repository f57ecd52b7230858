#pragma once
// TFrm_fwbs "房屋及构筑物处置": a building or structure card is found by code, name or class
// (Enter in the field), picked from the list, and then disposed of (报损, 报废, 调拨, 出售/变卖)
// or, in mode 调整, adjusted in value and area ("价值调整") or given another using department
// ("使用单位变更"). The logic is logic/BuildingDisposal.

#include <QList>
#include <QVariantMap>

#include "assets/buildings/logic/BuildingDisposal.h"
#include "assets/common/forms/DisposalFormBase.h"

class QComboBox;
namespace quorin::ui {
class DateInput;
}
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTabWidget;

namespace quorin::buildings {

class TFrm_fwbs : public assets::DisposalFormBase {
    Q_OBJECT
public:
    explicit TFrm_fwbs(const ui::FormContext &context, QWidget *parent = nullptr);

    // "请输入要处置的房屋："
    QLineEdit *classifyno = nullptr;
    QLineEdit *code = nullptr;
    QLineEdit *name = nullptr;
    QLineEdit *total = nullptr;
    QLineEdit *engrossarea = nullptr;
    QLineEdit *buildarea = nullptr;
    QLineEdit *use = nullptr;        // hidden
    QLineEdit *buildyear = nullptr;
    QLineEdit *voucher = nullptr;
    QComboBox *account = nullptr;
    QLineEdit *pgje = nullptr;
    QLineEdit *czje = nullptr;
    QLineEdit *fileno = nullptr;
    ui::DateInput *optiondate = nullptr;
    QLineEdit *Eabstract = nullptr;
    QComboBox *dutyman = nullptr;
    QLineEdit *office_2 = nullptr;   // hidden
    // the adjustment page
    QTabWidget *PageControl2 = nullptr;
    QLineEdit *tz_oldtotal = nullptr;
    QLineEdit *tz_oldbuildarea = nullptr;
    QLineEdit *tz_newtotal = nullptr;
    QLineEdit *tz_newbuildarea = nullptr;
    QLineEdit *tz_case = nullptr;
    ui::DateInput *DateTimePicker1 = nullptr;
    QLineEdit *bd_oldoffice = nullptr;
    QLineEdit *bd_oldman = nullptr;
    QComboBox *bd_newoffice = nullptr;
    QComboBox *bd_newman = nullptr;
    QLabel *StB_fwbs = nullptr;             // 录入员, 操作日期, 当前状态

    // Enter in code, name or classifyno: the cards whose field begins with its text.
    bool search(DisposalSearch by);
    // A click on (or a key moving to) a row of the list.
    void pick(int row);
    bool cardPicked() const override { return m_card.id != 0; }
    const DisposalCard &pickedCard() const { return m_card; }
    void clearDisposalFields() override;

protected:
    void pickRow(const QVariantMap &row) override;
    void mannerEntered(bool disposal) override;
    bool dispose() override;
    // The tab shown decides: the value and area, or the department.
    bool adjust() override;

private:
    DisposalCard m_card;
    QWidget *m_lowerFields = nullptr;   // the disposal fields under the card box

    void build();
    QWidget *buildCardBox();
    void buildAdjustmentPages();
    QWidget *buildOperations();
    void showCard();
    bool adjustValue();
    bool changeDepartment();
    // After an adjustment or change: the card as stored now, so a second save records from there.
    void reloadCard();
};

}  // namespace quorin::buildings
