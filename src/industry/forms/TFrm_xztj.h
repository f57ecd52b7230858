#pragma once
// TFrm_xztj "闲置资产十一类统计": the idle assets by the eleven classes as of a cut-off date, of the
// unit clicked in its unit list and every unit below it. The unaccepted-asset form of the same
// table (assets/intangible) over the idle cards: the heading "闲置资产十一类" / "统 计 表",
// "截止时间：", the unit page "树型结构", the grand total in the status bar and the printed table
// "闲置资产十一类统计表".

#include "assets/intangible/forms/UnacceptedForms.h"

namespace quorin::industry {

class TFrm_xztj : public intangible::UnacceptedForm {
    Q_OBJECT
public:
    explicit TFrm_xztj(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("闲置资产统计表"); }
};

}  // namespace quorin::industry
