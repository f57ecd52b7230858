#pragma once
// TFrm_tsk "图书验收清单和卡片": the live book cards of the current unit chosen by registration
// period or by a range of card numbers (logic/BookAcceptance.h), printed as the acceptance list or
// as one "图书管理卡" per book, each previewed (not modal). It only reads.

#include "assets/common/forms/CardPrintFormBase.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorin::ui {
class DateInput;
}

namespace quorin::books {

class TFrm_tsk : public assets::CardPrintFormBase {
    Q_OBJECT
public:
    explicit TFrm_tsk(const ui::FormContext &context, QWidget *parent = nullptr);

    QRadioButton *RadioButton1 = nullptr;   // "按录入时间" (chosen at opening)
    QRadioButton *RadioButton2 = nullptr;   // "按图书编号"
    ui::DateInput *startdate = nullptr;     // from 1999-12-25
    ui::DateInput *enddate = nullptr;       // to today
    QLineEdit *startcode = nullptr;
    QLineEdit *endcode = nullptr;
    QPushButton *Button_query = nullptr;    // "查询(&S)"
    QPushButton *Button_list = nullptr;     // "打印验收单"
    QPushButton *Button_card = nullptr;     // "打印卡片"

    // "查询(&S)": false when refused (the result is then closed).
    bool query();
    // "打印验收单": the list over the result, its headings alone before any query.
    bool printAcceptanceList();
    // "打印卡片": false while no card is listed (nothing is then shown).
    bool printCards();

private:
    QString m_listUnit;   // the unit lines, each kept while the unit prints no name
    QString m_cardUnit;

    void build();
};

}  // namespace quorin::books
