/*
 * Computes a period's movements for the classes of classify11, stores them as a run of gzbdb and
 * prints that run. Rules supplies four unrounded parts per class (opening, additions, disposals,
 * other decreases); rowOf turns them into sixteen rounded figures, and the total row goes through
 * the same function. Printing reads the stored rows back through ChangeTableList instead of
 * computing again, so a run has to be written first. The column list in figureColumns ties the
 * stored rows, the grid query and the printed columns together.
 */
#include "statistics/logic/ElevenClassChangeTable.h"

#include "core/data/FieldChecks.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"
#include "statistics/logic/ClassTablePrints.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/HoldingRules.h"
#include "statistics/logic/ResultTables.h"

namespace quorin::statistics {

namespace {

// The order matters beyond the grid: the layout takes even positions as quantities, odd ones as
// amounts, and matches position i with heading i / 2. New figures therefore go in as pairs,
// together with a heading, and need a key of the same name in rowOf.
QStringList figureColumns()
{
    return {QStringLiteral("startnum"),   QStringLiteral("starttotal"),   QStringLiteral("add_xj_num"),
            QStringLiteral("add_xj_total"), QStringLiteral("addnum"),     QStringLiteral("addtotal"),
            QStringLiteral("add_qt_num"), QStringLiteral("add_qt_total"), QStringLiteral("sub_xj_num"),
            QStringLiteral("sub_xj_total"), QStringLiteral("subnum"),     QStringLiteral("subtotal"),
            QStringLiteral("sub_qt_num"), QStringLiteral("sub_qt_total"), QStringLiteral("endnum"),
            QStringLiteral("endtotal")};
}

double inFen(double value)
{
    return RoundTo(value, 2);
}

// A class's six parts: opening, new, disposed, other decrease.
struct ClassMovement {
    QString code;
    QString name;
    // Kept unrounded, with both kinds of decrease as positive figures, because rowOf subtracts
    // them and the total adds them up.
    Figures opening, added, disposed, lowered;
};

QVariantMap rowOf(const ClassMovement &m)
{
    Figures end = m.opening;
    end += m.added;
    end -= m.disposed;
    end -= m.lowered;
    return {{QStringLiteral("code"), m.code},
            {QStringLiteral("name"), m.name},
            {QStringLiteral("startnum"), inFen(m.opening.quantity)},
            {QStringLiteral("starttotal"), inFen(m.opening.amount)},
            {QStringLiteral("add_xj_num"), inFen(m.added.quantity)},
            {QStringLiteral("add_xj_total"), inFen(m.added.amount)},
            {QStringLiteral("addnum"), inFen(m.added.quantity)},
            {QStringLiteral("addtotal"), inFen(m.added.amount)},
            {QStringLiteral("add_qt_num"), 0.0},
            {QStringLiteral("add_qt_total"), 0.0},
            {QStringLiteral("sub_xj_num"), inFen(m.disposed.quantity + m.lowered.quantity)},
            {QStringLiteral("sub_xj_total"), inFen(m.disposed.amount + m.lowered.amount)},
            {QStringLiteral("subnum"), inFen(m.disposed.quantity)},
            {QStringLiteral("subtotal"), inFen(m.disposed.amount)},
            {QStringLiteral("sub_qt_num"), inFen(m.lowered.quantity)},
            {QStringLiteral("sub_qt_total"), inFen(m.lowered.amount)},
            {QStringLiteral("endnum"), inFen(end.quantity)},
            {QStringLiteral("endtotal"), inFen(end.amount)}};
}

bool movesAnything(const ClassMovement &m)
{
    for (const Figures &f : {m.opening, m.added, m.disposed, m.lowered})
        if (RoundTo(f.quantity, 6) != 0 || RoundTo(f.amount, 6) != 0)
            return true;
    return false;
}

}  // namespace

QStringList ChangeTableFigures()
{
    return figureColumns();
}

void RunElevenClassChangeTable(const db::Database &db, const Session &session, const UnitScope &scope,
                               const QString &start, const QString &end, ScratchRun &run)
{
    // An empty date is refused here, before the database is read or the previous run replaced.
    const QString s = CheckedDate(start, {QStringLiteral("startdate"), QStringLiteral("起始时间")}, EmptyDate::Refused);
    const QString e = CheckedDate(end, {QStringLiteral("enddate"), QStringLiteral("终止时间")}, EmptyDate::Refused);
    const OwnUnitCover own = ReadOwnUnitCover(db);
    Rules rules(db, session, scope, UnitChoice::every());
    // Has to be set before the first sum is taken, since movementOf uses this same object for the
    // four parts of a class.
    rules.setFurnitureThreshold(true);
    // The four parts come from the same source list and the same rules, which is what lets rowOf
    // derive the end from them.
    const auto movementOf = [&](const QString &code, const QString &name, const QList<SourceOf> &sources) {
        return ClassMovement{code,
                             name,
                             rules.heldAtStart(sources, s),
                             rules.additions(sources, s, e),
                             rules.reductions(sources, s, e, Rules::Taken::Disposals),
                             rules.reductions(sources, s, e, Rules::Taken::Changes)};
    };
    QList<ClassMovement> movements;
    for (const QVariantMap &c : db.rows(QStringLiteral("select code, name from classify11 order by code"))) {
        const QString code = c.value(QStringLiteral("code")).toString().trimmed();
        // "02" is read as 2. A code that is not a number becomes 0, which has no sources; its row
        // is still listed.
        movements << movementOf(code, c.value(QStringLiteral("name")).toString().trimmed(), ElevenClassSources(code.toInt()));
    }
    const ClassMovement other = movementOf(OtherClassRowKey(), OtherClassRowName(), ElevenClassOtherSources());
    if (movesAnything(other))
        movements << other;

    // The rows carry the whole end date in nd, not just its year.
    const QVariantMap stamps{{QStringLiteral("dwbm"), SqlText(own.code)},
                             {QStringLiteral("dwname"), SqlText(own.name)},
                             {QStringLiteral("updwdm"), SqlText(own.upperCode)},
                             {QStringLiteral("nd"), e}};
    QList<QVariantMap> written;
    // the total row adds the unrounded amounts of the class rows; its quantities are 0 (areas and
    // pieces do not add up)
    ClassMovement total{QString(), ChangesTotalName(), {}, {}, {}, {}};
    // total.*.quantity is left at its initial 0 and rowOf derives the total's end from the added
    // amounts. Two classes of 0.004 yuan show 0.00 each and 0.01 in the total.
    for (const ClassMovement &m : movements) {
        QVariantMap row = rowOf(m);
        row.insert(stamps);
        written << row;
        total.opening.amount += m.opening.amount;
        total.added.amount += m.added.amount;
        total.disposed.amount += m.disposed.amount;
        total.lowered.amount += m.lowered.amount;
    }
    QVariantMap totalRow = rowOf(total);
    totalRow.insert(stamps);
    written << totalRow;
    WriteResultRun(db, session, QStringLiteral("gzbdb"), written, run);
}

ListQuery ChangeTableList(const ScratchRun &run)
{
    return RunRowsList(run, QStringList{QStringLiteral("code"), QStringLiteral("name")} + figureColumns()
                                + QStringList{QStringLiteral("dwname"), QStringLiteral("updwdm"), QStringLiteral("nd")});
}

report::ReportLayout ElevenClassChangeTableLayout(const QString &unitLine, const QString &periodLine)
{
    using report::Element;
    report::TableDesign design;
    design.title = QStringLiteral("固定资产变动情况表");
    design.unitLeft = unitLine;
    design.unitRight = periodLine;
    design.paper.size = QPageSize::A4;
    design.paper.orientation = QPageLayout::Landscape;
    design.fontSize = 7;
    const double width = design.paper.contentWidth();
    // sixteen figures on a landscape page: narrow quantities, amounts wide enough for millions
    const double nameWidth = 26;
    const double quantityWidth = 13;
    // The eight amounts share what the name and the eight quantities leave: a content width of 277
    // gives (277 - 26 - 104) / 8 = 18.375.
    const double amountWidth = (width - nameWidth - 8 * quantityWidth) / 8;
    design.columns << report::tableColumn(QStringLiteral("项    目"), QStringLiteral("name"), nameWidth);
    // Headings nest at "|": the increase and decrease groups have a level between the group and
    // the quantity or amount. Field 4 (addnum) takes heading 2, 新  购, as a quantity.
    const QStringList groups{QStringLiteral("期 初 数"),
                             QStringLiteral("本   年   增   加   数|小  计"),
                             QStringLiteral("本   年   增   加   数|新  购"),
                             QStringLiteral("本   年   增   加   数|其  他"),
                             QStringLiteral("本  年   减   少   数|小  计"),
                             QStringLiteral("本  年   减   少   数|报损报废数"),
                             QStringLiteral("本  年   减   少   数|其  他"),
                             QStringLiteral("年  末   数")};
    const QStringList fields = figureColumns();
    for (int i = 0; i < fields.size(); ++i) {
        const QString head = groups.at(i / 2) + QLatin1Char('|') + (i % 2 == 0 ? QStringLiteral("数 量") : QStringLiteral("金 额"));
        design.columns << report::tableColumn(head, fields.at(i), i % 2 == 0 ? quantityWidth : amountWidth, Qt::AlignRight, 2);
    }
    design.footerCenter.clear();
    report::ReportLayout layout = report::tableReport(design);
    // Read before the height is raised, so that the closing lines start below what tableReport put
    // into the summary.
    const double y = layout.summary.height + 2;
    layout.summary.height = y + 8;
    layout.summary.add(Element::label({0, y, 60, 7}, QStringLiteral("制表人：")).withFont(design.fontSize));
    layout.summary.add(Element::label({width / 3, y, 60, 7}, QStringLiteral("单位负责人：")).withFont(design.fontSize));
    layout.summary.add(Element::label({2 * width / 3, y, 60, 7}, QStringLiteral("打印日期：{date}")).withFont(design.fontSize));
    return layout;
}

report::LaidOutDocument ElevenClassChangeTableDocument(const db::Database &db, const ScratchRun &run,
                                                       const QString &unitCode, const QString &start,
                                                       const QString &end)
{
    // Unit and period come from the arguments, not from the run, so the caller passes those the
    // run was computed with.
    const report::ReportLayout layout = ElevenClassChangeTableLayout(PrintedUnitOf(db, unitCode).line(), PeriodLine(start, end));
    return report::layoutReport(layout, report::ReportTable::fromMaps(ChangeTableList(run).rows(db),
                                                                      figureColumns() + QStringList{QStringLiteral("name")}));
}

}  // namespace quorin::statistics
