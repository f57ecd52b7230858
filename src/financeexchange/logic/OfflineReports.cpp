/*
 * Turns the report records of an offline finance package into stored form lines. A layout says
 * which package table to read and which form cell takes which package column; it is built on first
 * use and then shared read-only. ReceiveReportTable picks the layout by report kind, loads the
 * template, reads and checks the records into memory, then locks the units found, deletes the rows
 * being replaced and inserts the new ones. The order matters: the units to lock are known only
 * after reading, and a refused record stops the run before any delete.
 */
#include "financeexchange/logic/OfflineReports.h"

#include <QSet>
#include <map>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "financeexchange/logic/OfflinePackage.h"
#include "financeexchange/logic/OfflineReceive.h"
#include "financeexchange/logic/OfflineValues.h"
#include "report/BalanceSheets.h"
#include "report/GridTemplate.h"

using namespace Qt::StringLiterals;

namespace quorin::financeexchange {

namespace {

// Lines of a balance sheet, by the plain finance-format layout's line number: the package columns of
// its four value cells (start-of-year and current values of the assets side, a3 and a4, and of the
// liabilities side, a7 and a8); an empty name leaves the template's cell.
struct OfflineBalanceLine {
    int line;
    // Base names, without the NC suffix that OfflineBalanceCells adds for the start-of-year
    // column.
    const char *assets;
    const char *liabilities;
};

// Expands each line into up to four cells. {2, "XIANJ", "YINGJYSK"} gives XIANJNC and XIANJ for
// stored columns 3 and 4, and YINGJYSKNC and YINGJYSK for 7 and 8.
QList<ReportCell> OfflineBalanceCells(const report::BalanceSheetLayout &layout,
                                      std::initializer_list<OfflineBalanceLine> lines)
{
    QList<ReportCell> cells;
    const auto cell = [&layout](int stored, int line, const QString &column) {
        // The line number belongs to the layout, not to the grid: the row and column kept in the
        // ReportCell come from the cell found under this name.
        const report::SheetCell *at = layout.totals.cell(report::BalanceCellName(stored, line));
        return ReportCell{at->gridRow, at->gridColumn, column};
    };
    for (const OfflineBalanceLine &l : lines) {
        const QString assets = QString::fromLatin1(l.assets);
        const QString liabilities = QString::fromLatin1(l.liabilities);
        // A side without a name adds no cell at all. An added cell would overwrite the template's
        // text, even with an empty value.
        if (!assets.isEmpty())
            cells << cell(3, l.line, assets + u"NC"_s) << cell(4, l.line, assets);
        if (!liabilities.isEmpty())
            cells << cell(7, l.line, liabilities + u"NC"_s) << cell(8, l.line, liabilities);
    }
    return cells;
}

// The report layout of a balance sheet: the plain layout's file, set and rows.
ReportLayout OfflineBalanceLayout(const QString &tag, TaskKind kind, report::BalanceFormat format,
                                  std::initializer_list<OfflineBalanceLine> lines)
{
    const report::BalanceSheetLayout &layout = report::PlainBalanceSheet(format);
    // Eight cells, so that stored columns 7 and 8 are still inside the row; the closing true turns
    // on the plain-number check of the values.
    return ReportLayout{tag,           kind, layout.file, layout.set, layout.firstRow, layout.lastRow, 8, u"ORGCODE"_s,
                        OfflineBalanceCells(layout, lines), true};
}

}  // namespace

// The order is part of the contract: ReceiveReportTable hands this list to the reader and pairs
// names with values by index.
QStringList ReportLayout::columnsRead() const
{
    QStringList columns{u"G_ID"_s, u"BILLDATE"_s, unitColumn};
    // A column that feeds several cells is read once; ReportLinesOf looks values up by name, so
    // each of those cells still gets it.
    for (const ReportCell &c : values)
        if (!columns.contains(c.packageColumn))
            columns << c.packageColumn;
    return columns;
}

const ReportLayout &AdministrativeBalanceLayout()
{
    static const ReportLayout layout = OfflineBalanceLayout(
        u"MOF_BalanceSheetXZ"_s, TaskKind::BalanceXz, report::BalanceFormat::Administrative,
        {{1, "ZICHJ", "FUZHJ"},
                             {2, "XIANJ", "YINGJYSK"},
                             {3, "YINHCK", "YINGJCZZHK"},
                             {4, "QIZWBCK", "ZANCK"},
                             {5, "YOUJZQ", "YINGFGZLTXF"},
                             {6, "QIZGZ", "YINGFDFHBMJTBT"},
                             {7, "ZANFK", "YINGFQTGRSR"},
                             {8, "KUNCCL", ""},
                             {9, "GUDZC", "JINGZCHJ"},
                             {10, "CAIZYFHED", "GUDJJ"},
                             {11, "", "JIEY"},
                             {12, "", "JIBZCJY"},
                             {13, "", "XIANGMZCJY"},
                             {15, "YUBXNJF", "YUSXNJF"},
                             {17, "JIBJSZJZYHJ", "JIBJSZJLYHJ"},
                             {19, "ZICBLHJ", "FUZBLHJ"}});
    return layout;
}

const ReportLayout &InstitutionBalanceLayout()
{
    static const ReportLayout layout = OfflineBalanceLayout(
        u"MOF_BalanceSheetSY"_s, TaskKind::BalanceSy, report::BalanceFormat::Institution,
        {{1, "ZICHJ", "FUZHJ"},
                             {2, "LIUDZC", "JIERKX"},
                             {3, "XIANJ", "QIZYHDK"},
                             {4, "YINHCK", "YINGFPJ"},
                             {5, "YINGSPJ", "YINGFZK"},
                             {6, "YINGSZK", "YUSZK"},
                             {7, "YUFZK", "QITYFK"},
                             {8, "QITYSK", "YINGJYSK"},
                             {9, "QIZCL", "YINGJCZZHK"},
                             {10, "CHANCP", "YINGJSJ"},
                             {11, "DUIWTZ", "YINGFGZLTXF"},
                             {12, "GUDZCYZ", "YINGFDFHBMJTBT"},
                             {13, "LEIJZJ", "YINGFQTGRSR"},
                             {14, "GUDZCJZ", ""},
                             {15, "WUXZC", "JINGZCHJ"},
                             {16, "CAIZYFHED", "SHIYEJIJIN"},
                             {17, "QITZC", "QIZYBJJ"},
                             {18, "", "GUDJJ"},
                             {19, "", "ZHUANYJJ"},
                             {20, "", "JINGYJY"},
                             {21, "", "QITJZC"},
                             {23, "YUBXNBZ", "YUSXNBZ"},
                             {25, "JIBJSZJZYHJ", "JIBJSZJLYHJ"},
                             {26, "", "QIZJJJK"},
                             {27, "ZICBLHJ", "FUZBLHJ"}});
    return layout;
}

const ReportLayout &PersonnelTableLayout()
{
    // Built once by the lambda called on the spot; callers may keep the reference, since the
    // static object outlives them.
    static const ReportLayout layout = [] {
        // The value cells by line prefix and column suffix: the package column is
        // "<prefix>_<suffix>". Persons on the left (columns 3 to 9), organisations on the right.
        struct Block {
            QList<QPair<int, QString>> lines;
            QList<QPair<int, QString>> columns;
        };
        const QList<Block> blocks{
            {{{8, u"ZAIZRY"_s}, {9, u"XINGZ"_s}, {10, u"DANGZ"_s}, {11, u"GONGJF"_s}, {12, u"LAOGB"_s}, {13, u"SHIY"_s},
              {14, u"CAIB"_s}, {15, u"GONGWY"_s}, {16, u"JINGFZL"_s}},
             {{3, u"BZRS"_s}, {4, u"HJ"_s}, {5, u"CZKZRS"_s}, {6, u"XJ"_s}, {7, u"ZFKZRS"_s}, {8, u"YSWKZRS"_s}, {9, u"QT"_s}}},
            {{{17, u"LITX"_s}, {18, u"LIX"_s}, {19, u"TUIX"_s}, {20, u"QITRY"_s}, {21, u"GONGR"_s}, {22, u"PINY"_s},
              {24, u"YIZ"_s}},
             {{4, u"HJ"_s}, {5, u"CZKZRS"_s}, {6, u"XJ"_s}, {7, u"ZFKZRS"_s}, {8, u"YSWKZRS"_s}, {9, u"QT"_s}}},
            {{{23, u"LINSG"_s}}, {{4, u"HJ"_s}, {6, u"XJ"_s}, {7, u"ZFKZRS"_s}, {8, u"YSWKZRS"_s}, {9, u"QT"_s}}},
            {{{8, u"DANWJGS"_s}, {9, u"XINGZ"_s}, {10, u"DANGP"_s}, {11, u"XINGZJG"_s}, {12, u"GONGJF"_s}, {13, u"SHIY"_s},
              {14, u"JINGFZL"_s}, {15, u"QIT"_s}},
             {{12, u"BZ"_s}, {13, u"HS"_s}}},
        };
        // The amounts flag stays false here, so these values skip the plain-number check that the
        // balance sheets get.
        ReportLayout l{u"ENYJGQKB"_s, TaskKind::Personnel, u"lsexcel/grd/机构人员情况表离线.grd"_s, u"机构人员情况表"_s, 7, 24,
                       13, u"DANWBM"_s, {}};
        for (const Block &b : blocks)
            for (const auto &line : b.lines)
                for (const auto &column : b.columns)
                    l.values << ReportCell{line.first, column.first, line.second + u'_' + column.second};
        return l;
    }();
    return layout;
}

// Fills every line from the template first and then overwrites the value cells, so a line without
// values still becomes a row.
QList<ReportLine> ReportLinesOf(const ReportLayout &layout, const report::GridTemplate &form,
                                const QHash<QString, QString> &record)
{
    QList<ReportLine> lines;
    for (int line = layout.firstLine; line <= layout.lastLine; ++line) {
        ReportLine l{line, {}};
        for (int column = 1; column <= layout.cells; ++column)
            l.cells << form.text(column, line);
        lines << l;
    }
    for (const ReportCell &c : layout.values) {
        const int at = c.line - layout.firstLine;
        // A cell outside the layout's lines or columns is passed over. A column missing from the
        // record reads as an empty string, which replaces the template's text too.
        if (at >= 0 && at < lines.size() && c.column >= 1 && c.column <= layout.cells)
            lines[at].cells[c.column - 1] = record.value(c.packageColumn).trimmed();
    }
    return lines;
}

const ReportLayout &ReportLayoutOf(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Administrative: return AdministrativeBalanceLayout();
    case ReportKind::Institution: return InstitutionBalanceLayout();
    // Leaves the switch for the return below, so that the function returns a layout on every path.
    case ReportKind::Personnel: break;
    }
    return PersonnelTableLayout();
}

ReceiveResult ReceiveReportTable(const db::Database &db, const Session &session, const OfflinePackage &package,
                                 ReportKind kind, const ReceiveProgressFn &progress)
{
    const ReportLayout &layout = ReportLayoutOf(kind);
    // a missing template refuses before anything is read or written
    const report::GridTemplate form = report::LoadGridTemplate(layout.templatePath);
    const QStringList columns = layout.columnsRead();
    const UnitScope scope = session.unitScopeOfVisibleUnits();

    // A record held in memory with its unit already looked up, until all files are read and
    // checked.
    struct Written {
        UnitStamp unit;
        QString date;
        QString id;
        QList<ReportLine> lines;
    };
    QStringList inserted;
    for (int c = 1; c <= layout.cells; ++c)
        inserted << u"a%1"_s.arg(c);
    // These seven names must stay in the order in which rowOf appends its values; the cells a1
    // onwards come before them.
    inserted << u"pxl"_s << u"biaoshi"_s << u"times"_s << u"vrk_guid"_s << u"dwbm"_s << u"dwname"_s << u"updwdm"_s;
    // Builds the row for both the check and the insert, so what is stored is what was checked.
    const auto rowOf = [&layout](const Written &w, const ReportLine &l) {
        QVariantList row;
        for (const QString &cell : l.cells)
            row << cell;
        row << l.line << layout.title << w.date << w.id << w.unit.dwdm << w.unit.a1 << w.unit.updwdm;
        return row;
    };
    // each record's rows checked as received rows before anything is written, a cell named by
    // the package field it is read from on its line
    QHash<int, FieldCaptions> fields;
    for (const ReportCell &c : layout.values)
        fields[c.line].insert(u"a%1"_s.arg(c.column), c.packageColumn);
    std::map<int, ReceivedRowCheck> checks;
    for (int line = layout.firstLine; line <= layout.lastLine; ++line)
        checks.try_emplace(line, u"n_czb_gzbb"_s, inserted, fields.value(line));

    ReceiveResult result;
    db::Transaction t(db, db::TransactionStart::Writing);
    const ReceiveLookups lookups = ReceiveLookups::load(db);
    QList<Written> records;
    for (const QString &file : package.filesWith(layout.tag)) {
        if (progress)
            progress({layout.title, 0, 0, file});
        PackageTableReader reader(package, file, columns);
        while (reader.next()) {
            QHash<QString, QString> record;
            for (int i = 0; i < columns.size(); ++i)
                record.insert(columns.at(i), reader.value(i));
            Written w{lookups.unit(record.value(layout.unitColumn)), record.value(u"BILLDATE"_s),
                      record.value(u"G_ID"_s), ReportLinesOf(layout, form, record)};
            // A record whose unit was not found has an empty dwdm and has to get past this check,
            // because it is stored without a unit below.
            scope.requireWithUnstamped(w.unit.dwdm);
            // the date keys the unit's table: a calendar day or none
            try {
                CheckedDate(w.date, {u"times"_s, u"BILLDATE"_s}, EmptyDate::Allowed);
            } catch (const Refusal &refusal) {
                // Rethrown to put the file and record number before the message; the field goes
                // along unchanged.
                throw Refusal(ReceivedRowText(u"n_czb_gzbb"_s, ReceivedRow{file, reader.recordNumber()}) + refusal.message(),
                              refusal.field());
            }
            // ReportLinesOf yields exactly the lines the checks were made for, so at() finds one
            // for each.
            for (const ReportLine &l : w.lines)
                checks.at(l.line).check(rowOf(w, l), ReceivedRow{file, reader.recordNumber()});
            // an amount stays the text received, but only a plain number (or nothing) is an
            // amount: "1O.5" would pass the text column and count 0 in every sum read from it
            if (layout.amounts)
                for (const ReportCell &c : layout.values) {
                    const QString text = record.value(c.packageColumn).trimmed();
                    if (text.isEmpty())
                        continue;
                    try {
                        // Called only for its refusal; the result is dropped and the row keeps the
                        // text.
                        CheckedFigure(text, FieldName{c.packageColumn, c.packageColumn}, kAnyDecimals);
                    } catch (const Refusal &refusal) {
                        throw Refusal(ReceivedRowText({}, ReceivedRow{file, reader.recordNumber()}) + refusal.message(),
                                      c.packageColumn);
                    }
                }
            records << w;
        }
    }
    // Records of units A, A and an unknown one give the list {A} and withoutUnit true, so the lock
    // is taken with an empty list, meaning every unit. A package without records ends with the
    // same empty list.
    QStringList units;
    bool withoutUnit = false;
    for (const Written &w : records) {
        withoutUnit = withoutUnit || w.unit.dwdm.isEmpty();
        if (!w.unit.dwdm.isEmpty() && !units.contains(w.unit.dwdm))
            units << w.unit.dwdm;
    }
    // a record of a unit the library does not hold is kept without one, and any package may bring
    // it again: as with such cards, its run goes alone among the receives of every unit
    LockRun(db, {kOfflineReceiveRun, withoutUnit ? QStringList() : units, {}});

    // A unit's table of a date is replaced, so that the step run again (or without the cover step
    // before it) does not double it; a record of no unit replaces its own rows.
    QSet<QString> replaced;
    // All deletes run before the first insert, so none of them can remove rows written by this
    // run.
    for (const Written &w : records) {
        if (w.unit.dwdm.isEmpty()) {
            // Matched by the record's G_ID, as there is no unit to go by; coalesce also finds rows
            // whose dwbm is null.
            db.execute(u"delete from n_czb_gzbb where biaoshi=? and vrk_guid=? and coalesce(dwbm,'')=''"_s,
                       {layout.title, w.id});
            continue;
        }
        // The control character keeps the end of the unit code apart from the start of the date.
        const QString key = w.unit.dwdm + QChar(1) + w.date;
        if (replaced.contains(key))
            continue;
        replaced.insert(key);
        const SqlCondition inScope = scope.condition(u"dwbm"_s);
        // The scope's condition is appended to the statement, so its parameters must follow the
        // three fixed ones.
        db.execute(u"delete from n_czb_gzbb where biaoshi=? and times=? and dwbm=?"_s + inScope.text,
                   QVariantList{layout.title, w.date, w.unit.dwdm} + inScope.params);
    }

    db::BatchInsert batch = db.batchInsert(u"n_czb_gzbb"_s, inserted);
    for (const Written &w : records)
        for (const ReportLine &l : w.lines)
            batch.add(rowOf(w, l));
    result.reportRows = batch.finish();
    t.commit();
    return result;
}

}  // namespace quorin::financeexchange
