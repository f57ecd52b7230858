#pragma once
// The finance ministry's workbook of a unit's report set, built in code and written as .xlsx: the
// covers "1-0" and "2-0", the administrative sheets "1-1".."1-6", the institution sheets
// "2-1".."2-7", the analysis reports "3-FX" and "3-bd" and the appendix tables "gz_sy" and "gz_qy".
// Each sheet carries its grid's title and headings with the unit line, the date line and the
// figures in the cells the ministry's workbook has them. Four variants: A4 or A3 paper, and the
// six-class fixed-asset sheets ("-06"), whose "1-3" and "2-3" take 12 value columns in place of 22.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "financereports/logic/ReportCatalogue.h"

namespace quorin::financereports {

struct WorkbookVariant {
    bool a3 = false;         // "A3" chosen in the paper box
    bool sixClass = false;   // "六类报表"
};

// "财政部表样A3-06", "财政部表样-06", "财政部表样A3" or "财政部表样".
QString MinistryWorkbookName(const WorkbookVariant &variant);


// What one unit's workbook is made of.
struct ReportSetExport {
    QString unitName;     // a1 of the unit, after "编制单位：" and "填报单位："
    QString reportDate;   // D, after "报表日期："
    QString levelCode;    // xx_1 of the unit: the file name of "全部单位"
    // By grid name: the cover (adv_fmb), the sheets (adv_2_n, adv_3_n), the analysis reports
    // (adv_fxbg, adv_Bb_2) and, for printing a summary page, the summary sheets (adv_h_n).
    ReportGrids grids;
    // The appendix tables' records from the one shown on, each the record's fields from the ninth
    // on (34 for 事业单位国资情况表, 27 for 企业化管理事业单位国资情况表), with their captions.
    QList<QStringList> institutionAppendix;
    QList<QStringList> enterpriseAppendix;
    QStringList institutionCaptions;
    QStringList enterpriseCaptions;
};

// Writes the workbook at `path`. With no grid named, the export: every sheet filled (covers,
// administrative and institution sheets, analysis reports, appendix tables; never a summary
// sheet). With a grid named, the print of the page showing: only that grid's sheet gets the unit
// line, the date line and the figures, a summary sheet adv_h_n going into "2-n" with all its
// columns from 1 and nothing below its rows; a grid of no sheet fills none. Throws
// office::OfficeError when the file cannot be written.
void WriteReportSetWorkbook(const QString &path, const ReportSetExport &set, const WorkbookVariant &variant,
                            const QString &printedGrid = {});

// A unit's set as stored, for the export of every unit: its name, its cover from hzfmb, its
// sheets of the date (n_czb_hzbb, the sums recomputed) in the grids of the date and its analysis
// reports. Refuses a unit outside the scope or unknown.
ReportSetExport LoadReportSetExport(const db::Database &db, const UnitScope &scope, const QString &unit,
                                    const QString &reportDate, const WorkbookVariant &variant);

// The file of a unit in the folder of "全部单位": its level code, two blanks, its name and ".xlsx",
// made a plain file name.
QString UnitWorkbookFileName(const QString &levelCode, const QString &unitName);

// "全部单位": each unit's stored set into one workbook of `folder`, the appendix tables as given
// (the same for every unit), one unit read and written after the other; a name two units would
// share gets " (2)", " (3)" ... The paths written, in the order of the units.
QStringList WriteUnitWorkbooks(const db::Database &db, const UnitScope &scope, const QStringList &units,
                               const QString &reportDate, const WorkbookVariant &variant, const QString &folder,
                               const ReportSetExport &appendix = {});

}  // namespace quorin::financereports
