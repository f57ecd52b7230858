#pragma once
// The report tables of an offline finance package (the two balance sheets and the personnel
// table, one record per unit and report date) laid out as the rows of n_czb_gzbb: one row per
// form line, its cells the form's template texts with the record's values written into the value
// cells.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "financeexchange/logic/OfflineReceive.h"
#include "financeexchange/logic/TaskColumns.h"

namespace quorin::report {
struct GridTemplate;
}

namespace quorin::financeexchange {

// One value cell of a form: the package column whose value it takes.
struct ReportCell {
    int line = 0;
    int column = 0;
    QString packageColumn;
};

struct ReportLayout {
    QString tag;            // the package table it reads ("MOF_BalanceSheetXZ")
    TaskKind kind;          // its column list
    QString templatePath;   // the form's template among the program's resources
    QString title;          // the rows' biaoshi
    int firstLine = 0;
    int lastLine = 0;
    int cells = 0;          // a1 .. a<cells>
    QString unitColumn;     // the package column naming the unit by its level code
    QList<ReportCell> values;
    bool amounts = false;   // its values are amounts: each must be a plain number or empty

    // The package columns a record is read by: its identifier, date and unit, then the values.
    QStringList columnsRead() const;
};

const ReportLayout &AdministrativeBalanceLayout();
const ReportLayout &InstitutionBalanceLayout();
const ReportLayout &PersonnelTableLayout();
const ReportLayout &ReportLayoutOf(ReportKind kind);

// A form line of one record: pxl and the cells a1 .. a<cells>.
struct ReportLine {
    int line = 0;
    QStringList cells;
};

// The form lines of one record: every cell the template's text, the value cells the record's
// values (trimmed, never converted: an empty value gives an empty cell).
QList<ReportLine> ReportLinesOf(const ReportLayout &layout, const report::GridTemplate &form,
                                const QHash<QString, QString> &record);

}  // namespace quorin::financeexchange
