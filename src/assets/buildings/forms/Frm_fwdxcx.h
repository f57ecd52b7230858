#pragma once
// TFrm_fwdxcx "房屋及构筑物单项查询": the building and structure cards in use, of every unit the
// operator may see, that meet one criterion chosen by its radio button (logic/HouseSingleQuery.h),
// the totals of building area and cost in the status bar, and the list previewed or printed.
// It works by itself and returns nothing to its opener.

#include <QList>

#include "assets/buildings/logic/HouseSingleQuery.h"
#include "ui/forms/Form.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QStatusBar;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::buildings {

class TFrm_fwdxcx : public ui::Form {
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
    ui::DataGrid *DBGrid1 = nullptr;
    QStatusBar *StB_sbgl = nullptr;

    // Lists the cards of the chosen criterion and shows their totals.
    bool search();
    // "预览" (no condition line) and "打印" (straight to the printer, condition line included):
    // nothing while the list is closed or empty.
    bool previewList();
    bool printList();

    bool isListOpen() const;
    int rowCount() const;
    HouseQuerySelection selection() const;
    QString unitLabel() const { return m_unitLabel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ui::SqlGridModel *m_model = nullptr;
    QList<QWidget *> m_inputs;   // in the order of the radio buttons
    HouseQuerySelection m_listed;   // what the list shows
    QString m_unitLabel;         // kept from the last print while the unit's name is not printed
    bool m_refilling = false;

    void build();
    void refillLists();
    void chooseCriterion(int index);
    HouseCriterion criterion() const;
    QString inputText(int index) const;
    bool listHasRows() const;
    void refreshUnitLabel();
};

}  // namespace quorin::buildings
