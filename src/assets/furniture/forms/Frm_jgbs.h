#pragma once
// TFrm_jgbs "家具设备处置": a furniture card of the current unit is looked up by class, number, name
// (Enter in the field) or department (its chooser), picked from the list and disposed of, whole
// or some of a batch (报损, 报废, 调拨, 出售/变卖); in mode 调整 it gets a new value ("价值调整"), a
// new department and keeper ("使用单位调整"), or gives some of its items to a new card ("领用").
// The logic is logic/FurnitureDisposal.

#include <QList>
#include <QVariantMap>

#include "assets/furniture/logic/FurnitureDisposal.h"
#include "assets/common/forms/DisposalFormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace quorin::ui {
class DateInput;
}

namespace quorin::furniture {

class TFrm_jgbs : public assets::DisposalFormBase {
    Q_OBJECT
public:
    explicit TFrm_jgbs(const ui::FormContext &context, QWidget *parent = nullptr);

    // "请输入要处置的家具："
    QLineEdit *classifyno = nullptr;
    QLineEdit *fitmentno = nullptr;
    QLineEdit *name = nullptr;
    QComboBox *office = nullptr;       // 所在处室
    // the disposal
    QLineEdit *voucher = nullptr;
    QComboBox *dutyman = nullptr;
    QLineEdit *kcnum = nullptr;        // 库存数量
    QSpinBox *num = nullptr;           // 处置数量
    QLineEdit *dj = nullptr;           // 单价
    QLineEdit *price = nullptr;        // 金额
    QLineEdit *pgje = nullptr;
    QLineEdit *czje = nullptr;
    QLineEdit *fileno = nullptr;
    QComboBox *account = nullptr;      // 回收部门
    ui::DateInput *optiondate = nullptr;
    QLineEdit *Eabstract = nullptr;
    // the adjustment page
    QWidget *adjustPanel = nullptr;
    QTabWidget *PageControl2 = nullptr;
    QLineEdit *tz_oldtotal = nullptr;
    QLineEdit *tz_newtotal = nullptr;
    QLineEdit *tz_case = nullptr;
    ui::DateInput *DateTimePicker1 = nullptr;
    QLineEdit *bd_oldoffice = nullptr;
    QLineEdit *bd_oldman = nullptr;
    QComboBox *bd_newoffice = nullptr;
    QComboBox *bd_newman = nullptr;
    QLineEdit *ly_store = nullptr;
    QComboBox *ly_office = nullptr;
    QComboBox *ly_man = nullptr;
    QLineEdit *ly_num = nullptr;
    QLineEdit *ly_price = nullptr;
    QLineEdit *ly_total = nullptr;
    QLineEdit *ly_fitmentno = nullptr;
    QCheckBox *CheckBox1 = nullptr;         // 待报废数据
    QTableWidget *DBGrid2 = nullptr;        // the declarations waiting
    QLabel *StB_jgbs = nullptr;             // 录入员, 操作日期, 当前状态

    // Enter in a lookup field (or a department chosen): the cards whose field begins with its text.
    bool search(DisposalLookup by);
    int declarationCount() const { return int(m_declarations.size()); }
    bool cardPicked() const override { return !m_card.isEmpty(); }
    const QVariantMap &pickedCard() const { return m_card; }
    void clearDisposalFields() override;

protected:
    void pickRow(const QVariantMap &row) override;
    void mannerEntered(bool disposal) override;
    bool dispose() override;
    // The tab shown decides: the value, the department and keeper, or the take-into-use.
    bool adjust() override;

private:
    QList<QVariantMap> m_declarations;
    QVariantMap m_card;
    QWidget *m_disposalFields = nullptr;

    void build();
    QWidget *buildLookup();
    QWidget *buildDisposalFields();
    QWidget *buildAdjustmentPage();
    void showCard();
    void quantityChanged(int value);
    bool adjustValue();
    bool changeUser();
    bool takeIntoUse();
    // After an adjustment: the card as stored now, so a second save starts from there.
    void reloadCard();
};

}  // namespace quorin::furniture
