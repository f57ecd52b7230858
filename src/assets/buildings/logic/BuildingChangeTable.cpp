/*
 * Computes the increase/decrease table by use, stores it as a scratch run and lays it out for
 * printing. RunBuildingChangeTable reads the uses, runs eight grouped statements, adds each group
 * to the start, add or sub figures of its use, derives the closing figures and writes the rows to
 * tempaddsub. ChangeTableList reads such a run back, and ChangeTableDocument prints from that
 * list, so a run must be written before it can be printed. The field order of ChangeTableFields
 * also decides which head stands over which column.
 */
#include "assets/buildings/logic/BuildingChangeTable.h"

#include <QHash>

#include "assets/buildings/logic/ResultTables.h"
#include "core/data/FieldChecks.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::buildings {

namespace {

// What one grouped statement adds to the figures of a use.
enum class ChangePart { Start, Add, Sub };

// The number of "?" in the condition must match what gets bound: startMarks times the start date
// when startOnly is set, otherwise exactly two, the start and then the end date.
struct ChangeStatement {
    QString table;        // with its alias, if the condition uses one
    QString useColumn;
    QString unitColumn;   // for the operator's barred units
    bool counts;          // buildings count; expansions add area and value only
    QString condition;    // " and ...", one "?" per date
    bool startOnly;       // binds the start date (twice when the condition asks for it twice) ...
    int startMarks;
    ChangePart part;
};

// The eight figures of a use, each grouped by use in one statement.
QList<ChangeStatement> changeStatements()
{
    // The opening and decrease statements must agree on disposals. For the year 2023, a building
    // registered 2020-05-01 and disposed of 2023-03-10 is no longer live, so the disposal
    // statement puts it into the opening figures and the houselose statement into the decreases: 1
    // + 0 - 1 = 0 at the end. One disposed of in 2024 also counts at the start but not as a
    // decrease, so it stays in the closing figures.
    const QString house = QStringLiteral("house");
    const QString expand = QStringLiteral("houseexpand");
    return {
        // on the books at the start: registered before it and still live ...
        {house, QStringLiteral("uses"), QStringLiteral("dwbm"), true, QStringLiteral(" and optiondate<? and state='0'"), true, 1,
         ChangePart::Start},
        {expand, QStringLiteral("uses"), QStringLiteral("dwbm"), false, QStringLiteral(" and optiondate<? and state='0'"), true, 1,
         ChangePart::Start},
        // ... or registered before it and disposed of on or after it
        {QStringLiteral("house a"), QStringLiteral("a.uses"), QStringLiteral("a.dwbm"), true,
         QStringLiteral(" and a.optiondate<? and a.state='1' and exists(select 1 from houselose b where b.code=a.code"
                        " and isnull(b.dwbm,'')=isnull(a.dwbm,'') and b.optiondate>=?)"),
         true, 2, ChangePart::Start},
        // an expansion's disposal date is kept in its buildyear
        {expand, QStringLiteral("uses"), QStringLiteral("dwbm"), false,
         QStringLiteral(" and optiondate<? and state='1' and buildyear>=?"), true, 2, ChangePart::Start},
        // increases: registered within the period, stocktaking losses and gains left out
        {house, QStringLiteral("uses"), QStringLiteral("dwbm"), true,
         QStringLiteral(" and optiondate>=? and optiondate<=? and state<>'2' and state<>'3'"), false, 0, ChangePart::Add},
        {expand, QStringLiteral("uses"), QStringLiteral("dwbm"), false,
         QStringLiteral(" and optiondate>=? and optiondate<=? and state<>'2' and state<>'3'"), false, 0, ChangePart::Add},
        // decreases: disposals dated within the period
        {QStringLiteral("houselose"), QStringLiteral("uses"), QStringLiteral("dwbm"), true,
         QStringLiteral(" and optiondate>=? and optiondate<=?"), false, 0, ChangePart::Sub},
        {expand, QStringLiteral("uses"), QStringLiteral("dwbm"), false,
         QStringLiteral(" and buildyear>=? and buildyear<=? and state='1'"), false, 0, ChangePart::Sub},
    };
}

// Returns a reference into the row, so the caller adds in place. The closing figures cannot be
// reached this way; closeRow derives them.
ChangeFigures &partOf(ChangeRow &row, ChangePart part)
{
    switch (part) {
    case ChangePart::Start:
        return row.start;
    case ChangePart::Add:
        return row.add;
    case ChangePart::Sub:
        break;
    }
    return row.sub;
}

void addFigures(ChangeFigures &to, const ChangeFigures &from)
{
    to.num += from.num;
    to.build += from.build;
    to.total += from.total;
}

// Closing is opening plus increases less decreases, for each figure: 10 + 2 - 3 buildings leave 9.
// It overwrites end, so it must run after the last statement has been added.
void closeRow(ChangeRow &row)
{
    row.end.num = row.start.num + row.add.num - row.sub.num;
    row.end.build = row.start.build + row.add.build - row.sub.build;
    row.end.total = row.start.total + row.add.total - row.sub.total;
}

// Adds the closing figures too, so the row added must already have been closed.
void addRow(ChangeRow &to, const ChangeRow &from)
{
    addFigures(to.start, from.start);
    addFigures(to.add, from.add);
    addFigures(to.sub, from.sub);
    addFigures(to.end, from.end);
}

// The keys are the column names of tempaddsub. They must include those listed in
// ChangeTableFields, which the list selects; name is written empty and is not listed there.
QVariantMap changeRowValues(const ChangeRow &row)
{
    return {{QStringLiteral("classify"), row.classify},
            {QStringLiteral("name"), QStringLiteral("")},
            {QStringLiteral("startnum"), row.start.num},
            {QStringLiteral("startbuild"), row.start.build},
            {QStringLiteral("starttotal"), row.start.total},
            {QStringLiteral("addnum"), row.add.num},
            {QStringLiteral("addbuild"), row.add.build},
            {QStringLiteral("addtotal"), row.add.total},
            {QStringLiteral("subnum"), row.sub.num},
            {QStringLiteral("subbuild"), row.sub.build},
            {QStringLiteral("subtotal"), row.sub.total},
            {QStringLiteral("endnum"), row.end.num},
            {QStringLiteral("endbuild"), row.end.build},
            {QStringLiteral("endtotal"), row.end.total}};
}

}  // namespace

QString UnclassifiedUseLabel()
{
    return QStringLiteral("未分类");
}

QString ChangeTotalsLabel()
{
    return QStringLiteral("合  计");
}

QList<ChangeRow> RunBuildingChangeTable(const db::Database &db, const Session &session, const UnitScope &scope, const QString &startDate,
                                        const QString &endDate, ScratchRun &run)
{
    // Both dates are checked before anything is read or written, and an empty one is refused.
    const QString start = CheckedDate(startDate, {QStringLiteral("startdate"), QStringLiteral("起始时间")}, EmptyDate::Refused);
    const QString end = CheckedDate(endDate, {QStringLiteral("enddate"), QStringLiteral("终止时间")}, EmptyDate::Refused);

    // the uses of the code list, each once, in code order
    QList<ChangeRow> rows;
    // Maps a use to its index in rows. An index stays valid while rows grows, which a pointer to
    // an element would not.
    QHash<QString, int> rowOfUse;
    for (const QVariantMap &use :
         db.rows(QStringLiteral("select name from classify where classify='房屋用途' and name<>'' order by code, name"))) {
        const QString name = use.value(QStringLiteral("name")).toString();
        // A name listed under several codes keeps its first position; a second row would only stay
        // at zero, since the map leads to one row.
        if (rowOfUse.contains(name))
            continue;
        rowOfUse.insert(name, int(rows.size()));
        rows.append(ChangeRow{name, {}, {}, {}, {}});
    }
    // Kept apart until all statements have run, so that it can be placed after the listed uses and
    // before the totals, and only if something fell into it.
    ChangeRow unclassified{UnclassifiedUseLabel(), {}, {}, {}, {}};
    bool anyUnclassified = false;

    for (const ChangeStatement &s : changeStatements()) {
        SqlCondition where{s.condition, {}};
        if (s.startOnly) {
            // Two marks arise where a condition asks for registration before the start and
            // disposal on or after it.
            for (int i = 0; i < s.startMarks; ++i)
                where.params << start;
        } else {
            where.params << start << end;
        }
        where += scope.conditionWithUnstamped(s.unitColumn);
        // Takes the table alias from the use column: "a.uses" gives "a.", while "uses" has no dot,
        // so indexOf returns -1 and the prefix is empty.
        const QString prefix = s.useColumn.left(s.useColumn.indexOf(QLatin1Char('.')) + 1);
        // Expansions select a literal 0 as num, so all groups have the same three figures and can
        // be added by the same code.
        const QString sql = QStringLiteral("select ") + s.useColumn + QStringLiteral(" as use, ")
            + (s.counts ? QStringLiteral("count(*)") : QStringLiteral("0")) + QStringLiteral(" as num, sum(") + prefix
            + QStringLiteral("buildarea) as build, sum(") + prefix + QStringLiteral("total) as total from ") + s.table
            + QStringLiteral(" where 1=1") + where.text + QStringLiteral(" group by ") + s.useColumn;
        for (const QVariantMap &group : db.rows(sql, where.params)) {
            // A sum over nothing but NULL values is NULL and reads as 0.
            const ChangeFigures figures{group.value(QStringLiteral("num")).toInt(), group.value(QStringLiteral("build")).toDouble(),
                                        group.value(QStringLiteral("total")).toDouble()};
            // A NULL use reads as the empty string, which the code list query excludes, so it ends
            // up among the unclassified like a use that is not in the list.
            const auto known = rowOfUse.constFind(group.value(QStringLiteral("use")).toString());
            if (known != rowOfUse.constEnd()) {
                addFigures(partOf(rows[known.value()], s.part), figures);
            } else {
                addFigures(partOf(unclassified, s.part), figures);
                anyUnclassified = true;
            }
        }
    }
    if (anyUnclassified)
        rows.append(unclassified);

    ChangeRow totals{ChangeTotalsLabel(), {}, {}, {}, {}};
    // Each row is closed before it is added, otherwise the totals' closing figures would stay at
    // zero. The totals row is appended after the loop so that it does not count itself.
    for (ChangeRow &row : rows) {
        closeRow(row);
        addRow(totals, row);
    }
    rows.append(totals);

    // All reading and adding up is done by now, so the writing transaction spans only the storing
    // of the rows.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const ScratchRun filled = StartScratchRun(db, QStringLiteral("tempaddsub"), session, run);
    // Numbered from 1 in the order of rows, which puts the totals last.
    for (int i = 0; i < rows.size(); ++i)
        AppendRow(db, filled, i + 1, changeRowValues(rows.at(i)));
    transaction.commit();
    // Assigned only after the commit: if anything before it throws, the caller still holds its
    // earlier run.
    run = filled;
    return rows;
}

// The order is fixed by the heads in ChangeTableLayout: the use, then number, area and cost for
// start, add, sub and end. Reordering one without the other would put figures under the wrong
// heads.
QStringList ChangeTableFields()
{
    return {QStringLiteral("classify"), QStringLiteral("startnum"), QStringLiteral("startbuild"), QStringLiteral("starttotal"),
            QStringLiteral("addnum"),   QStringLiteral("addbuild"), QStringLiteral("addtotal"),   QStringLiteral("subnum"),
            QStringLiteral("subbuild"), QStringLiteral("subtotal"), QStringLiteral("endnum"),     QStringLiteral("endbuild"),
            QStringLiteral("endtotal")};
}

ListQuery ChangeTableList(const ScratchRun &run)
{
    // The run's condition restricts the list to its own rows, as tempaddsub holds runs side by
    // side; "where 1=1" lets that text begin with " and".
    const SqlCondition mine = run.rows();
    return {QStringLiteral("select ") + ChangeTableFields().join(QStringLiteral(", ")) + QStringLiteral(" from tempaddsub where 1=1")
                + mine.text + QStringLiteral(" order by xh"),
            mine.params};
}

report::ReportLayout ChangeTableLayout(const QString &unitLine, const QString &periodLine, const QStringList &columns)
{
    using report::Element;
    // The heads, one per column of tempaddsub.
    QStringList heads{QStringLiteral("用   途")};
    const QStringList groups{QStringLiteral("期 初 数"), QStringLiteral("本 期 增 加 数"), QStringLiteral("本 期 减 少 数"),
                             QStringLiteral("期  末  数")};
    // Each group yields three heads written as group|caption, such as "期 初 数|数 量", which makes 1 +
    // 4 * 3 = 13 with the use.
    for (const QString &group : groups) {
        const QString cost = group == groups.last() ? QStringLiteral("造 价") : QStringLiteral("造  价");
        heads << group + QStringLiteral("|数 量") << group + QStringLiteral("|建筑面积") << group + QLatin1Char('|') + cost;
    }

    report::TableDesign design;
    design.title = QStringLiteral("建 筑 物 增 减 表");
    design.unitLeft = unitLine;
    design.unitRight = periodLine;
    design.paper.size = QPageSize::A3;
    design.paper.orientation = QPageLayout::Portrait;
    const double width = design.paper.contentWidth();
    // the use column is wider; the twelve figures share the rest
    const double figureWidth = (width - 37) / (heads.size() - 1);
    for (int i = 0; i < columns.size(); ++i) {
        const bool first = i == 0;
        // A column beyond the known heads is captioned with its field name.
        const QString caption = i < heads.size() ? heads.at(i) : columns.at(i);
        design.columns << report::tableColumn(caption, columns.at(i), first ? 37 : figureWidth,
                                              first ? Qt::AlignLeft : Qt::AlignRight);
    }
    design.footerCenter.clear();
    design.footerRight = QStringLiteral("第 {page} 页");
    report::ReportLayout layout = report::tableReport(design);
    // a line of labels under the summary band
    const double y = layout.summary.height + 2;
    layout.summary.height = y + 8;
    layout.summary.add(Element::label({0, y, 60, 7}, QStringLiteral("审核：")).withFont(design.fontSize));
    layout.summary.add(Element::label({width / 3, y, 60, 7}, QStringLiteral("制表：")).withFont(design.fontSize));
    layout.summary.add(Element::label({2 * width / 3, y, 25, 7}, QStringLiteral("打印日期：")).withFont(design.fontSize));
    layout.summary.add(Element::label({2 * width / 3 + 25, y, 40, 7}, QStringLiteral("{date}")).withFont(design.fontSize));
    return layout;
}

report::LaidOutDocument ChangeTableDocument(const db::Database &db, const Session &session, const ScratchRun &run,
                                           const QString &startDate, const QString &endDate)
{
    // The same list names the layout's columns and the table's fields, which keeps the two in
    // step.
    const QStringList fields = ChangeTableFields();
    const QList<QVariantMap> rows = ChangeTableList(run).rows(db);
    // The dates only go into the period line and do not filter the rows, so the caller must pass
    // those the run was computed with.
    const QString period = QStringLiteral("时间：") + startDate + QStringLiteral(" 至 ") + endDate;
    return report::layoutReport(ChangeTableLayout(PrintedUnitOf(db, session.CurUnitCode).line(), period, fields),
                                report::ReportTable::fromMaps(rows, fields));
}

}  // namespace quorin::buildings
