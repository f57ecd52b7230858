#pragma once
// TFrm_fwk "房屋及室外构筑物管理卡": the live building or structure cards of every unit, chosen by
// registration dates or by a range of codes (logic/BuildingCards.h), listed and printed one card
// per row. The cards print on the layout of the kind the query ran for, whatever the kind chosen
// since. It only reads.

#include "assets/buildings/logic/BuildingCards.h"
#include "assets/common/forms/CardPrintFormBase.h"

namespace quorin::ui {
class DateInput;
}
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorin::buildings {

class TFrm_fwk : public assets::CardPrintFormBase {
    Q_OBJECT
public:
    explicit TFrm_fwk(const ui::FormContext &context, QWidget *parent = nullptr);

    QRadioButton *RadioButton3 = nullptr;   // "房屋" (chosen at opening)
    QRadioButton *RadioButton4 = nullptr;   // "室外构筑物"
    QRadioButton *RadioButton1 = nullptr;   // "按登记时间" (chosen at opening)
    QRadioButton *RadioButton2 = nullptr;   // "按房屋及构筑物编号"
    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    QLineEdit *startcode = nullptr;
    QLineEdit *endcode = nullptr;
    QPushButton *BitBtn5 = nullptr;   // "查询(&S)"
    QPushButton *BitBtn4 = nullptr;   // "预览"
    QPushButton *BitBtn3 = nullptr;   // "打印"
    QPushButton *BitBtn6 = nullptr;   // "预览(卡&2)", hidden
    QPushButton *BitBtn2 = nullptr;   // "打印(卡2)", hidden
    QPushButton *BitBtn1 = nullptr;   // "退出(&X)"

    // "查询(&S)"; false when the database refused (the grid is then empty).
    bool query();
    // The cards of the last query on the layout of its kind, or the stub; false when there was no
    // query or it found nothing (nothing is then shown).
    bool previewCards() { return showCards(false, Output::ModalPreview); }
    bool printCards() { return showCards(false, Output::Printer); }
    bool previewStubs() { return showCards(true, Output::ModalPreview); }
    bool printStubs() { return showCards(true, Output::Printer); }

private:
    BuildingCardKind m_queriedKind = BuildingCardKind::Building;
    // the unit lines keep the unit's name once a print has set it
    // The line each unit's cards print, set whenever the unit prints its name and then kept.
    QHash<QString, QString> m_cardUnitLines;
    QHash<QString, QString> m_stubUnitLines;

    BuildingCardUnitLines unitLines(QHash<QString, QString> &kept) const;

    void build();
    // The cards (or the stubs) of the result to the preview or the printer.
    bool showCards(bool stub, Output output);
};

}  // namespace quorin::buildings
