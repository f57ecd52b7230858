#pragma once
// TFrm_yqk "设备验收清单和卡片": the equipment cards in use and worth at least the equipment
// threshold, of every unit, chosen by one criterion (registration dates, department, class
// number or a range of card numbers; logic/AcceptanceLists.h); printed as the acceptance list,
// two kinds of equipment card and a label sheet, each previewed (not modal). It only reads.

#include "assets/common/forms/CardPrintFormBase.h"

class QComboBox;
namespace quorin::ui {
class DateInput;
}
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorin::equipment {

class TFrm_yqk : public assets::CardPrintFormBase {
    Q_OBJECT
public:
    explicit TFrm_yqk(const ui::FormContext &context, QWidget *parent = nullptr);

    QRadioButton *RadioButton1 = nullptr;   // "按登记时间" (chosen at opening)
    QRadioButton *RadioButton2 = nullptr;   // "按部门"
    QRadioButton *RadioButton3 = nullptr;   // "按分类号"
    QRadioButton *RadioButton4 = nullptr;   // "按设备编号"
    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    QComboBox *office = nullptr;
    QLineEdit *classifyno = nullptr;
    QLineEdit *startfixno = nullptr;
    QLineEdit *endfixno = nullptr;
    QPushButton *Button_query = nullptr;    // "查询(&S)"
    QPushButton *Button_list = nullptr;     // "打印验收单"
    QPushButton *Button_label = nullptr;    // "打印(标签)"
    QPushButton *Button_card1 = nullptr;    // "打印(卡1)"
    QPushButton *Button_card2 = nullptr;    // "打印(卡2)"

    // Clears the department chooser, text included, and refills it (when shown and activated).
    void loadDepartments();
    // "查询(&S)"; false when the database refused (the result is then closed).
    bool query();
    // The four prints; false when there was nothing to print (nothing is then shown).
    bool printAcceptanceList();
    bool printLabels();
    bool printCard1();
    bool printCard2();

    bool isResultOpen() const { return isListOpen(); }
    // The unit line of the prints as it stands ("单位：" and the unit's name, or blank).
    QString unitLabel() const { return m_unitLabel; }

private:
    QString m_unitLabel;

    void build();
    void setResultOpen(bool open);
};

}  // namespace quorin::equipment
