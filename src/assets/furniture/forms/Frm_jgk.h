#pragma once
// TFrm_jgk "家具验收清单和卡片": the live furniture cards of the current unit chosen by department,
// registration period or a range of card numbers (logic/AcceptancePrints.h), printed as the
// acceptance list, card 1 "家具管理卡", card 2 "家具设备管理卡" or labels, each previewed (not
// modal). It only reads.

#include "assets/common/forms/CardPrintFormBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorin::ui {
class DateInput;
}

namespace quorin::furniture {

class TFrm_jgk : public assets::CardPrintFormBase {
    Q_OBJECT
public:
    explicit TFrm_jgk(const ui::FormContext &context, QWidget *parent = nullptr);

    QRadioButton *RadioButton1 = nullptr;   // "按部门"
    QRadioButton *RadioButton2 = nullptr;   // "按登记时间" (chosen at opening)
    QRadioButton *RadioButton3 = nullptr;   // "按家具编号"
    QComboBox *office = nullptr;
    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    QLineEdit *startfix = nullptr;
    QLineEdit *endfix = nullptr;
    QPushButton *Button_query = nullptr;    // "查询(&S)"
    QPushButton *Button_list = nullptr;     // "打印验收单"
    QPushButton *Button_label = nullptr;    // "打印标签"
    QPushButton *Button_card1 = nullptr;    // "打印(卡1)"
    QPushButton *Button_card2 = nullptr;    // "打印(卡2)"
    QPushButton *Button_card3 = nullptr;    // "打印(卡3)": the acceptance list under card 1's unit line

    // Clears the department chooser, text included, and refills it (when shown and activated).
    void loadDepartments();
    // "查询(&S)": false when refused (the result is then closed).
    bool query();
    // The prints; false when there was nothing to print (nothing is then shown).
    bool printAcceptanceList();
    bool printLabels();
    bool printCard1();
    bool printCard2();
    bool printCard3();

private:
    // the unit lines of the list and of the two cards, each kept while the unit prints no name
    QString m_listUnit;
    QString m_card1Unit;
    QString m_card2Unit;

    void build();
    void setResultOpen(bool open);
};

}  // namespace quorin::furniture
