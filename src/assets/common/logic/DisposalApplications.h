#pragma once
// The three statutory application forms for the disposal of state-owned assets, printed from a
// register's list: the scrapping (loss) application "行政事业单位国有资产报废（损）申报审批表", the
// disposal application "行政事业单位国有资产处置申报审批表" and the transfer application
// "行政事业单位国有资产有（无）偿转让申报审核表". A4 landscape; each page is headed with the title,
// "申报单位：（公章）" and the unit, "申报日期：" and the print date, "金额单位：元" and the page
// number, and closed by the signature blocks; the totals text follows the last row.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "report/LaidOutDocument.h"

namespace quorin::assets {

enum class DisposalApplication { Scrapping, Disposal, Transfer };

// The form's title and the caption of the command that prints it.
QString DisposalApplicationTitle(DisposalApplication kind);
QString DisposalApplicationCommand(DisposalApplication kind);

// One asset as the forms print it.
struct ApplicationRow {
    QString code;          // printed under "序  号"
    QString name;
    QString modelSpec;     // "型号规格"
    QString measure;       // "计量单位", e.g. "平方米"
    QVariant quantity;     // the register's quantity column (a building's area)
    QString acquired;      // purchase or construction date, "YYYY-MM-DD"
    QVariant value;        // book value
};

// How a register names its columns in the forms.
struct ApplicationColumns {
    // The quantity column, "上|下" printed on two lines in the disposal and transfer forms and in
    // one line in the scrapping form.
    QString quantity = QStringLiteral("数量");
    QString acquired = QStringLiteral("购入建|造日期");
    // The rows' model and size printed under "型号规格" (left blank for handwriting when false).
    bool printsModel = false;
};

// The whole years from the acquisition year to this year: today's year less the year in the first
// four characters of the date; empty when the date does not begin with a four-digit year.
QString YearsInUse(const QString &acquired, const QDate &today);

// unitName: printed after "申报单位：（公章）" (empty: nothing); totals: the text after the last row.
report::LaidOutDocument DisposalApplicationDocument(DisposalApplication kind, const ApplicationColumns &columns,
                                                    const QList<ApplicationRow> &rows, const QString &unitName,
                                                    const QString &totals, const QDate &today = QDate::currentDate());

}  // namespace quorin::assets
