#pragma once
// The base of a register's card-print forms ("验收清单和卡片", "管理卡"): the cards chosen by a
// criterion are listed (QueryFormBase), then printed one card (or one line) per listed row on the
// register's layouts, each under the unit line it keeps.

#include "assets/common/forms/QueryFormBase.h"
#include "report/ReportLayout.h"
#include "ui/forms/DateInput.h"

class QHBoxLayout;

namespace quorin::assets {

class CardPrintFormBase : public QueryFormBase {
    Q_OBJECT
protected:
    using QueryFormBase::QueryFormBase;

    // "从" from "到" to, on one line of a criterion; the inputs share the room when asked.
    QHBoxLayout *rangeRow(QWidget *from, QWidget *to, bool stretch = false);

    // The period criterion every card-print form asks by: the inputs "startdate" and "enddate"
    // (`suffix` after the names on a form of several pages), each with its caption and first
    // date, on one range line.
    struct PeriodCriterion {
        ui::DateInput *start = nullptr;
        ui::DateInput *end = nullptr;
        QHBoxLayout *row = nullptr;
    };
    PeriodCriterion periodCriterion(QWidget *parent, const QString &startCaption, const QString &endCaption,
                                    const QDate &from, const QDate &to, bool stretch = false,
                                    const QByteArray &suffix = {});
};

}  // namespace quorin::assets
