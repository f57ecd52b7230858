/*
 * Builds the finance report tables by copying cells of stored report sheets into records laid out
 * by template files. The dictionary maps a table's field to a sheet, column and row, and the sheet
 * list turns that into a report code and row number, which together find the cell in the run's
 * preloaded values. FinanceReportRecords drives this for each table, unit and field, then lays
 * fixed values over the copied ones. WriteReportTables saves the result.
 */
#include "financeexchange/logic/ReportTables.h"

#include <QDir>
#include <QFileInfo>

#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/settings/Settings.h"
#include "core/util/Text.h"
#include "financeexchange/logic/SheetTasks.h"
#include "financeexchange/logic/TaskFileNames.h"

namespace quorin::financeexchange {

namespace {

using namespace Qt::StringLiterals;

// Sets both how many columns the sheet query reads and the highest column a dictionary row may
// name. The two must agree, because a checked column is used to index the values without another
// test.
constexpr int kReportSheetColumns = 26;

// Folding both names makes the lookup ignore case, and the tab keeps "ab" with "c" apart from "a"
// with "bc".
QString ReportDictionaryKey(const QString &table, const QString &field)
{
    return table.toLower() + u'\t' + field.toLower();
}

// Must stay in lower case: names() looks it up directly among the folded table names, without
// folding it again.
QString DictionaryTableName(int table)
{
    return u"zcgl_tb%1"_s.arg(table);
}

// The values of one unit's sheet rows by report code and row number, the first row of each.
using ReportSheetCells = QHash<QString, QVariantList>;

QString ReportCellKey(const QString &code, int row)
{
    return code + u'\t' + QString::number(row);
}

// Reads the sheet rows of all the run's units in one query, so that filling the records needs no
// query per field or unit.
QHash<QString, ReportSheetCells> ReportCellsOfRun(const db::Database &db, const ScratchRun &run,
                                                  const QString &baseDate)
{
    QStringList columns;
    // The order matters: f1 lands at index 0 of a row's values, so sheet column n is read at n -
    // 1.
    for (int c = 1; c <= kReportSheetColumns; ++c)
        columns << u"f%1"_s.arg(c);
    // The condition's text follows the "times=?" part directly, and its parameters must come after
    // the base date to match the order of the placeholders.
    const SqlCondition inRun = RunUnitsOf(run, u"n_czb_hzbb.dwbm"_s);
    QHash<QString, ReportSheetCells> byUnit;
    const QList<QVariantMap> rows =
        db.rows(u"select dwbm, biaoshi, pxl, "_s + columns.join(u", "_s) + u" from n_czb_hzbb where times=?"_s + inRun.text +
                    u" order by dwbm, biaoshi, pxl"_s,
                QVariantList{baseDate} + inRun.params);
    for (const QVariantMap &row : rows) {
        ReportSheetCells &cells = byUnit[SqlText(row.value(u"dwbm"_s))];
        const QString key = ReportCellKey(SqlText(row.value(u"biaoshi"_s)), row.value(u"pxl"_s).toInt());
        // Later rows with the same unit, report code and row number are ignored; their values are
        // neither merged nor added up.
        if (cells.contains(key))
            continue;
        QVariantList values;
        for (const QString &c : columns)
            values << row.value(c);
        cells.insert(key, values);
    }
    return byUnit;
}

// The fields of table 74 that name the unit and the day it was made: FD_221..FD_230, and again
// FD_231..FD_240.
std::optional<QString> UnitAndDayField(const QString &field, const UnitFacts &unit, const QDate &today)
{
    static const QStringList fields = u"FD_221,FD_222,FD_223,FD_224,FD_225,FD_226,FD_227,FD_228,FD_229,FD_230,"
                                      u"FD_231,FD_232,FD_233,FD_234,FD_235,FD_236,FD_237,FD_238,FD_239,FD_240"_s.split(u',');
    const qsizetype at = fields.indexOf(field);
    // Nothing means that the field is an ordinary one and the caller keeps the value it has; an
    // empty string would instead overwrite it.
    if (at < 0)
        return std::nullopt;
    // Both runs of ten fields share the cases. FD_238 is at place 17, and 17 % 10 is 7, so it gets
    // the year just like FD_228 at place 7.
    switch (at % 10) {
    case 0: return unit.name;
    case 1: return unit.budgetCode;
    case 2: return unit.a2;
    case 3: return unit.a3;
    case 4: return unit.a6;
    case 5: return unit.a4;
    case 6: return unit.postCode;
    case 7: return today.toString(u"yyyy"_s);
    case 8: return today.toString(u"MM"_s);
    default: return today.toString(u"dd"_s);
    }
}

}  // namespace

const QList<FinanceSheet> &FinanceSheets()
{
    // The order is part of the data: a sheet's index is its place here plus one, and
    // FinanceReportRecords goes back from index to sheet by subtracting one.
    static const QList<FinanceSheet> sheets = {
        {u"BasicQK_XZ"_s, u"Z1-1"_s, 7}, {u"OrgRY_XZ"_s, u"Z1-2"_s, 8},  {u"Asset_XZ"_s, u"Z1-3"_s, 7},
        {u"TDQK_XZ"_s, u"Z1-4"_s, 9},    {u"FWQK_XZ"_s, u"Z1-5"_s, 9},   {u"CLQK_XZ"_s, u"Z1-6"_s, 9},
        {u"BasicQK_SY"_s, u"Z2-1"_s, 7}, {u"OrgRY_SY"_s, u"Z2-2"_s, 8},  {u"Asset_SY"_s, u"Z2-3"_s, 8},
        {u"TDQK_SY"_s, u"Z2-4"_s, 7},    {u"FWQK_SY"_s, u"Z2-5"_s, 7},   {u"CLQK_SY"_s, u"Z2-6"_s, 8},
        {u"WXZC_SY"_s, u"Z2-7"_s, 8},
    };
    return sheets;
}

int FinanceSheetIndex(const QString &sheetId)
{
    // Starting at 0 lets "no such sheet" share the return value with the indexes, which begin at
    // 1. The loop runs on after a hit, so a repeated name would give its last place.
    int index = 0;
    for (qsizetype k = 0; k < FinanceSheets().size(); ++k)
        if (FinanceSheets().at(k).id == sheetId)
            index = int(k) + 1;
    return index;
}

// The table is noted even when the field is already known. The entry keeps the names as they were
// spelled, for the refusal text, while only the key is folded.
void ReportDictionary::add(const QString &table, const QString &field, const QString &sheetId, int column, int row)
{
    m_tables.insert(table.toLower(), true);
    const QString key = ReportDictionaryKey(table, field);
    if (!m_first.contains(key))
        m_first.insert(key, Entry{table, field, sheetId, column, row});
}

bool ReportDictionary::names(int table) const
{
    return m_tables.contains(DictionaryTableName(table));
}

ReportPosition ReportDictionary::position(int table, const QString &field) const
{
    const auto found = m_first.constFind(ReportDictionaryKey(DictionaryTableName(table), field));
    if (found == m_first.constEnd())
        return {};
    // The sheet is checked before the column, so a row for an unknown sheet counts as unmapped and
    // never refuses, whatever column it holds.
    const int sheet = FinanceSheetIndex(found->sheetId);
    if (sheet == 0)
        return {};
    if (found->column < 1 || found->column > kReportSheetColumns)
        throw Refusal(u"财政报表对照字典中%1表%2字段（%3，第%4行第%5列）的列号超出F1～F26，请检查对照字典。"_s
                          .arg(found->table, found->field, found->sheetId)
                          .arg(found->row)
                          .arg(found->column));
    // The dictionary counts rows from 1 and the result from 0. "BasicQK_XZ" with column 3 and row
    // 2 gives {1, 3, 1}; the reader then adds the first row 7 and looks for row number 8 of
    // "Z1-1".
    return {sheet, found->column, found->row - 1};
}

ReportDictionary LoadReportDictionary(const db::Database &db)
{
    ReportDictionary dictionary;
    const auto rows = db.rows(u"select f_jqtablename, f_jqfieldname, f_sheetid, f_colnum, f_rownum from dict_tb_hxjq"_s);
    for (const QVariantMap &row : rows)
        dictionary.add(SqlText(row.value(u"f_jqtablename"_s)), SqlText(row.value(u"f_jqfieldname"_s)),
                       SqlText(row.value(u"f_sheetid"_s)), row.value(u"f_colnum"_s).toInt(),
                       row.value(u"f_rownum"_s).toInt());
    return dictionary;
}

QString ReportTemplateFolder()
{
    return ProgramPath(u"lsexcel/data"_s);
}

QString ReportTemplatePath(const QString &templateFolder, int table)
{
    return QDir(templateFolder).filePath(u"ZCGL_TB%1表样.data"_s.arg(table));
}

// Nothing is written here. A refusal over a template or a column ends the whole call, so the
// caller gets either the complete list or none.
QList<ReportTable> FinanceReportRecords(const db::Database &db, const ScratchRun &run,
                                        const QHash<QString, UnitFacts> &facts, const QString &baseDate,
                                        const QDateTime &clock, const QString &templateFolder,
                                        const ReportProgress &progress)
{
    const ReportDictionary dictionary = LoadReportDictionary(db);
    QList<FinanceUnit> units;
    for (const FinanceUnit &unit : RunUnits(db, run))
        if (facts.contains(unit.code))   // a unit of the run the unit library does not know has no record
            units << unit;
    // Without known units the sheet query is skipped, but the loop below still produces each table
    // that has a template, with no records in it.
    const QHash<QString, ReportSheetCells> cells =
        units.isEmpty() ? QHash<QString, ReportSheetCells>() : ReportCellsOfRun(db, run, baseDate);
    // An ISO date begins with its year, so "2024-12-31" gives "2024".
    const QString baseYear = baseDate.left(4);

    QList<ReportTable> tables;
    for (int number = kFirstReportTable; number <= kLastReportTable; ++number) {
        if (progress)
            progress(u"正在生成%1年财政报表%2"_s.arg(baseYear).arg(number));
        const QString path = ReportTemplatePath(templateFolder, number);
        // A missing template matters only when the dictionary has rows for that table; otherwise
        // the table is passed over and the run goes on.
        if (!QFileInfo::exists(path)) {
            if (dictionary.names(number))
                throw Refusal(u"找不到财政报表的表样文件：%1"_s.arg(QDir::toNativeSeparators(path)));
            continue;
        }
        const QStringList fields = LoadTaskTemplate(path);
        ReportTable table{number, TaskRecords(fields)};
        // each field's position once per table, when the first unit needs it
        QList<std::optional<ReportPosition>> positions(fields.size());
        for (const FinanceUnit &unit : units) {
            const UnitFacts fact = facts.value(unit.code);
            const ReportSheetCells unitCells = cells.value(unit.code);
            QStringList &record = table.records.add();
            for (qsizetype c = 0; c < fields.size(); ++c) {
                // "0" remains when the field is not mapped or the unit has no such sheet row. A
                // row that exists with a null cell gives an empty text instead.
                record[c] = u"0"_s;
                if (!positions[c])
                    positions[c] = dictionary.position(number, fields.at(c));
                const ReportPosition &p = *positions[c];
                if (p.sheet != 0) {
                    const FinanceSheet &sheet = FinanceSheets().at(p.sheet - 1);
                    const auto row = unitCells.constFind(ReportCellKey(sheet.code, sheet.firstRow + p.row));
                    if (row != unitCells.constEnd()) {
                        const QVariant value = row->at(p.column - 1);
                        record[c] = value.isNull() ? QString() : NumberText(value.toDouble());
                    }
                }
                // Runs after the cell lookup, so in table 74 the unit's facts and the date replace
                // whatever the sheet supplied for these fields.
                if (number == kFirstReportTable)
                    if (const std::optional<QString> value = UnitAndDayField(fields.at(c), fact, clock.date()))
                        record[c] = *value;
            }
            // Comes last so that these four values win over copied cells. The second bound in the
            // loop protects a template with fewer than four fields.
            const QStringList head{u"1"_s, baseYear, u"N"_s, fact.guid};
            for (qsizetype c = 0; c < head.size() && c < record.size(); ++c)
                record[c] = head.at(c);
        }
        tables << table;
    }
    return tables;
}

QList<QByteArray> WriteReportTables(const db::Database &db, const ScratchRun &run,
                                    const QHash<QString, UnitFacts> &facts, const QString &baseDate,
                                    const QDateTime &clock, const QString &templateFolder, const QString &folder,
                                    const ReportProgress &progress)
{
    QList<QByteArray> names;
    // All records are built before the loop body first runs, so a refusal while building them
    // comes before any file is written.
    for (const ReportTable &table :
         FinanceReportRecords(db, run, facts, baseDate, clock, templateFolder, progress)) {
        const QByteArray name = ReportTableFileName(table.number);
        WriteTaskRecords(folder, name, LineStyle::Grid, table.records);
        names << name;
    }
    return names;
}

}  // namespace quorin::financeexchange
