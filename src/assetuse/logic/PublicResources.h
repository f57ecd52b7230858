#pragma once
// "市场化配置公共资源项目管理": the public-resource projects (vrk_ggzygl) of a year of the units of the
// operator's selection list, implemented ("已实行") and planned ("拟实行"), their summary by host
// department and main resource, the unit's cover page and the seven prints. Read only: the
// summary is built in memory, so two operators never mix their rows.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ScratchRuns.h"
#include "assetuse/logic/ListedUnitRows.h"

namespace quorin::assetuse {

QStringList ProjectYears();            // the items of com_nd
QString DefaultProjectYear();          // its initial text

enum class ProjectList { Implemented, Planned };
QString ProjectListType(ProjectList list);   // "已实行" / "拟实行"

// The projects of the list of the year of the listed units.
QList<QVariantMap> PublicResourceProjects(const db::Database &db, const Session &session, const ScratchRun &chosen, const QString &year,
                                          ProjectList list);
QList<GridColumn> ProjectColumns(ProjectList list);

// One row of the summary: t1, t2 (主办单位), t3 (主要公共资源), an implemented and a planned
// project's name (a single space on the side that ran out).
struct ResourceSummaryRow {
    QString t1, t2, t3, implemented, planned;
};
// The summary of the year of the listed units, grouped by (t1, t2, t3) in order; the i-th
// implemented name beside the i-th planned one. Only the listed units' projects are named.
QList<ResourceSummaryRow> PublicResourceSummary(const db::Database &db, const Session &session, const ScratchRun &chosen,
                                                const QString &year);
// A merged cell of the summary grid: the text, its column (1 主办单位, 2 主要公共资源), its first
// row (counted from 1: row 0 holds the titles) and the rows it spans.
struct MergedCell {
    QString text;
    int column = 0;
    int row = 0;
    int span = 1;
};
QList<MergedCell> SummaryMergedCells(const QList<ResourceSummaryRow> &rows);
QStringList SummaryTitles();

// The cover page: caption and value of each shown control, from a unit row of fmb or hzfmb; the
// choice boxes 填报类型 and 单位类型 hold their item or nothing.
struct CoverField {
    QString caption;
    QString value;
};
QList<CoverField> UnitCoverFields(const QVariantMap &unit);

// The report documents of the listed units (vrk_wdgl), for the page "附报文档".
QList<QVariantMap> ListedDocuments(const db::Database &db, const Session &session, const ScratchRun &chosen);
QList<GridColumn> DocumentColumns();

// The prints. The unit row names the unit (a1) in the captions.
enum class ResourcePrint { ImplementedList, PlannedList, Cover, ImplementedTwo, PlannedTwo, Transactions, Approval };
report::LaidOutDocument ResourceDocument(ResourcePrint print, const QVariantMap &unit, const QList<QVariantMap> &rows);

}  // namespace quorin::assetuse
