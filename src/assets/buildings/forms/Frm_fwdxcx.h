#pragma once
// TFrm_fwdxcx "房屋及构筑物单项查询": the building and structure cards in use of the current unit
// that meet one criterion chosen by its radio button (logic/HouseSingleQuery.h),
// the totals of building area and cost in the status bar, and the list previewed or printed.
// It works by itself and returns nothing to its opener.

#include <QList>

#include "assets/buildings/logic/HouseSingleQuery.h"
#include "assets/common/forms/QueryFormBase.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QStatusBar;

namespace quorin::buildings {

class TFrm_fwdxcx : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit TFrm_fwdxcx(const ui::FormContext &context, QWidget *parent = nullptr);

    // The criteria's radio buttons, in the order of HouseCriterion, and their inputs.
    QList<QRadioButton *> radios;
    QLineEdit *code = nullptr;
    QLineEdit *ename = nullptr;
    QComboBox *use = nullptr;
    QComboBox *office = nullptr;
    QLineEdit *voucher = nullptr;
    QLineEdit *optiondate = nullptr;
    QStatusBar *StB_sbgl = nullptr;

    // Lists the cards of the chosen criterion and shows their totals.
    bool search();
    // "预览" (no condition line) and "打印" (straight to the printer, condition line included):
    // nothing while the list is closed or empty.
    bool previewList();
    bool printList();

    HouseQuerySelection selection() const;
    QString unitLabel() const { return m_unitLabel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    assets::RadioCriteria *m_criteria = nullptr;
    HouseQuerySelection m_listed;   // what the list shows
    QString m_unitLabel;            // kept from the last print while the unit's name is not printed
    bool m_refilling = false;

    void build();
    void refillLists();
    // The printed list of the listed cards with the condition line, to the preview or the printer.
    bool showList(const QString &conditionLine, Output output);
};

}  // namespace quorin::buildings
