/*
 * Compares a unit's fixed-asset figures from its cards and balance sheets with the final-account
 * figures stored for a date, line by line. CardAccountFigures computes the card column and
 * StoredFinalAccounts reads the other; CalculateBetweenTables fills the remainder lines and the
 * differences, which the workbook and the printed table then show. The stored column reaches
 * n_czb_jss through a save of typed texts or the import of a DBF package, and both replace a
 * unit's whole date inside one transaction. Columns travel as texts keyed by line number, and a
 * line that holds no number counts as 0 in the arithmetic.
 */
#include "inventory/logic/FinalAccounts.h"

#include "annualworkbench/logic/FinanceSetTables.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "core/util/Decimal.h"
#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/ScratchRuns.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/db/SchemaUpgrades.h"
#include "core/settings/Settings.h"
#include "core/util/Text.h"
#include "office/DbfReader.h"
#include "office/XlsxWriter.h"
#include "report/LayoutEngine.h"
#include "report/TableReport.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/HoldingRules.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

// Card and balance-sheet amounts are divided by this before they are shown, so 1234567 appears as
// 123.46. Final-account figures are typed, imported and stored already in this larger unit and
// must not be divided again.
constexpr double kTenThousand = 10000.0;

// The run that replaces a unit's final-account figures of a date: a save and the package import.
const QString kFinalAccountRun = u"n_czb_jss"_s;

// Gives the two-decimal text of a computed figure. Anything below 0.005 in size after rounding is
// replaced by a positive zero, so that the small negative leftover of a subtraction is not printed
// as minus zero.
QString shownFigure(double value)
{
    const double rounded = MoneyOf(value);
    return DecimalText(std::fabs(rounded) < 0.005 ? 0.0 : rounded, 2);
}

// The lenient reading used for arithmetic: text that is no number gives 0 instead of a refusal.
// Typed figures on their way into the table go through CheckedFigure, which can refuse.
double accountNumber(const QString &text)
{
    if (!IsNumberStr(text))
        return 0;
    return text.trimmed().toDouble();
}

// The equipment of a line: a class prefix (the vehicles), or a price band outside the vehicles,
// its accessories alike, held at the date by the holding rule.
statistics::ClassFilter vehiclesOf(const QString &prefix)
{
    statistics::ClassFilter f;
    f.codePrefix = prefix;
    return f;
}

statistics::ClassFilter priceBand(double low, double high)
{
    statistics::ClassFilter f;
    // A missing class is turned into an empty text because NULL under "not like" is not true in
    // SQL, and the card would drop out of every band. The parameters must stay in the order of the
    // question marks, price before class, with the upper price appended last.
    f.condition = u"{a}.price>=? and coalesce({a}.classifyno,'') not like ?"_s;
    f.conditionParams = {low, db::likePrefix(u"531"_s)};
    if (high > 0) {
        f.condition += u" and {a}.price<?"_s;
        f.conditionParams << high;
    }
    return f;
}

// One filter serves both sources, so accessories are picked by the same class or price condition
// as the equipment, and the result is their joint amount.
double equipmentValue(const statistics::Rules &rules, const QString &date, const statistics::ClassFilter &f)
{
    return rules.heldAt(QList<statistics::SourceOf>{{u"equipment"_s, f}, {u"accessories"_s, f}}, date).amount;
}

// The buildings of the prefix with their expansions held at the date.
double buildingValue(const statistics::Rules &rules, const QString &date, const QString &prefix)
{
    statistics::ClassFilter f;
    f.condition = u"{a}.classifyno like ?"_s;
    f.conditionParams = {db::likePrefix(prefix)};
    return rules.heldAt(QList<statistics::SourceOf>{{u"buildings"_s, f}, {u"expansions"_s, f}}, date).amount;
}

struct BalanceSheet {
    double b1 = 0, b2 = 0, b3 = 0, b4 = 0;
};

// Every line of the unit's balance sheets at the date counts, lines of equal amount too.
BalanceSheet balanceSheet(const db::Database &db, const QString &unit, const QString &date)
{
    BalanceSheet b;
    const QString institution = u"事业单位资产负债表"_s;
    const QString administration = u"行政资产负债表"_s;
    // The date is compared as text, so it must come in the ISO form that checkedDay gives.
    for (const QVariantMap &row : db.rows(u"select biaoshi, a2, a4 from n_czb_gzbb where times=? and dwbm=?"_s, {date, unit})) {
        const QString sheet = row.value(u"biaoshi"_s).toString().trimmed();
        const QString line = row.value(u"a2"_s).toString().trimmed();
        const double value = accountNumber(row.value(u"a4"_s).toString());
        // Line numbers are compared as whole trimmed texts, so "1" does not catch "11" or "15".
        // The same number can mean a different sum on the two kinds of sheet, which is why the
        // sheet's name is tested first.
        if (sheet == institution) {
            if (line == u"1"_s)
                b.b1 += value;
            else if (line == u"2"_s)
                b.b2 += value;
            else if (line == u"11"_s)
                b.b3 += value;
            else if (line == u"15"_s)
                b.b4 += value;
        } else if (sheet == administration) {
            if (line == u"1"_s)
                b.b1 += value;
            else if (QStringList{u"2"_s, u"3"_s, u"7"_s, u"10"_s}.contains(line))
                b.b2 += value;
            else if (line == u"5"_s)
                b.b3 += value;
        }
    }
    return b;
}

// The ISO text returned here is the date key in all the queries on n_czb_jss and n_czb_gzbb;
// another format would find no rows.
QString checkedDay(const QDate &date)
{
    if (!date.isValid())
        throw Refusal(u"请选择财务决算日期！"_s, u"optiondate"_s);
    return date.toString(Qt::ISODate);
}

// The empty code is tested first, so that a user who chose nothing is asked to choose a unit and
// is not told that the unit is out of scope.
void requireUnit(const UnitScope &scope, const QString &unitCode)
{
    if (unitCode.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    if (!scope.contains(unitCode))
        throw Refusal(UnitScope::outOfScopeText());
}

// Reads a whole DBF table into memory, one map per record. A failure of the reader is passed on as
// a Refusal, the kind of error the rest of this code raises.
QList<QVariantMap> dbfRows(const QString &path)
{
    try {
        office::DbfReader reader(path);
        QStringList names;
        // Names are lowered here, so the lookups must use lower case ("sys_zdm", "dwmc", "e02")
        // whatever the case in the table. A field that a short record lacks has no key and reads
        // as an invalid variant.
        for (const office::DbfField &f : reader.fields())
            names << f.name.trimmed().toLower();
        QList<QVariantMap> rows;
        for (const QVariantList &record : reader.records()) {
            QVariantMap row;
            for (int i = 0; i < names.size() && i < record.size(); ++i)
                row.insert(names.at(i), record.at(i));
            rows << row;
        }
        return rows;
    } catch (const office::OfficeError &e) {
        throw Refusal(e.message());
    }
}

}  // namespace

void DeclareFinalAccountTables(db::SchemaRegistry &r)
{
    r.table(u"n_czb_jss"_s, u"stimes:v50, svalue:f, srow:f, dwbm:v50, dwname:v50, updwdm:v50, vrk_guid:v50, xx_1:v50"_s,
            u"inventory"_s);
    // The index follows the way figures are fetched and replaced, by unit and date. The unique key
    // below adds the line, so a writer has to delete the old rows before it inserts.
    r.index(u"n_czb_jss"_s, u"ix_n_czb_jss_unit"_s, {u"dwbm"_s, u"stimes"_s});
    // a unit's figure of a line and date is stored once, whichever save or import writes it
    r.upgrade(u"n_czb_jss: one figure per unit, date and line"_s, [](const db::Database &db) {
        db::EnsureUniqueKey(db, u"n_czb_jss"_s, {u"dwbm"_s, u"stimes"_s, u"srow"_s}, u"ux_n_czb_jss_line"_s,
                            u"决算数（单位/日期/行次）"_s);
    }, u"inventory"_s);
    // the balance sheets' lines and amounts the comparison reads: the annual-report workbench's
    // finance sets, as it declares them
    annualworkbench::DeclareFinanceSetTables(r);
}

// Leading spaces in a caption are the indentation of the sheet and the print; a caller that puts
// it into a sentence trims it. A line without a caption gives an empty text.
QString AccountLineCaption(int line)
{
    static const QMap<int, QString> captions = {
        {6, u"固定资产（资产负债表）"_s},
        {7, u"固定资产卡片合计"_s},
        {8, u"一、房屋及构筑物"_s},
        {9, u"    其中：分类023"_s},
        {10, u"          分类028"_s},
        {11, u"          其他房屋及构筑物"_s},
        {12, u"二、车辆"_s},
        {13, u"    其中：分类5316"_s},
        {14, u"          分类5315"_s},
        {15, u"          分类5317"_s},
        {16, u"          其他车辆"_s},
        {17, u"三、单价20万元以上设备（不含车辆）"_s},
        {18, u"    其中：20万元至50万元"_s},
        {19, u"          50万元至100万元"_s},
        {20, u"          100万元至200万元"_s},
        {21, u"          200万元以上"_s},
        {22, u"四、其他固定资产"_s},
        {23, u"资产负债表项目（一）"_s},
        {24, u"资产负债表项目（二）"_s},
        {25, u"资产负债表差额"_s},
    };
    return captions.value(line);
}

AccountColumn CardAccountFigures(const db::Database &db, const Session &session, const UnitScope &scope,
                                 const QString &unitCode, const QDate &date)
{
    requireUnit(scope, unitCode);
    const QString day = checkedDay(date);
    AccountColumn cards;

    ScratchRun run;
    const double classes =
        statistics::RunElevenClassTable(db, session, scope, statistics::UnitChoice::listed({unitCode}), day, run);
    EndScratchRun(db, run);
    cards[7] = shownFigure(classes / kTenThousand);

    const statistics::Rules rules(db, session, scope, statistics::UnitChoice::listed({unitCode}));
    const QList<QPair<int, QString>> vehicles = {{12, u"531"_s}, {13, u"5316"_s}, {14, u"5315"_s}, {15, u"5317"_s}};
    for (const auto &[line, prefix] : vehicles)
        cards[line] = shownFigure(equipmentValue(rules, day, vehiclesOf(prefix)) / kTenThousand);
    const QList<QPair<int, QPair<double, double>>> bands = {
        {17, {200000, 0}}, {18, {200000, 500000}}, {19, {500000, 1000000}}, {20, {1000000, 2000000}}};
    for (const auto &[line, band] : bands)
        cards[line] = shownFigure(equipmentValue(rules, day, priceBand(band.first, band.second)) / kTenThousand);
    const QList<QPair<int, QString>> buildings = {{8, QString()}, {9, u"023"_s}, {10, u"028"_s}};
    for (const auto &[line, prefix] : buildings)
        cards[line] = shownFigure(buildingValue(rules, day, prefix) / kTenThousand);

    const BalanceSheet b = balanceSheet(db, unitCode, day);
    cards[6] = shownFigure(b.b2 / kTenThousand);
    cards[23] = shownFigure(b.b3 / kTenThousand);
    cards[24] = shownFigure(b.b4 / kTenThousand);
    cards[25] = shownFigure(b.b1 / kTenThousand - b.b2 / kTenThousand - b.b3 / kTenThousand - b.b4 / kTenThousand -
                      cards.value(7).toDouble());
    // The sheet is only a carrier for the calculation. Its final accounts are empty, so the
    // differences worked out with it mean nothing and are dropped.
    AccountSheet sheet;
    sheet.cards = cards;
    CalculateBetweenTables(sheet);
    return sheet.cards;
}

AccountColumn StoredFinalAccounts(const db::Database &db, const UnitScope &scope, const QString &unitCode, const QDate &date)
{
    requireUnit(scope, unitCode);
    AccountColumn stored;
    for (const QVariantMap &row : db.rows(u"select srow, svalue from n_czb_jss where stimes=? and dwbm=? order by srow"_s,
                                          {checkedDay(date), unitCode})) {
        // The line number is kept in a floating column, hence the rounding to a whole number. Rows
        // outside the sheet's lines are passed over, and a NULL figure leaves its line absent, so
        // it reads as an empty text and not as 0.
        const int line = int(std::lround(row.value(u"srow"_s).toDouble()));
        if (line < kFirstAccountLine || line > kLastAccountLine || row.value(u"svalue"_s).isNull())
            continue;
        // Fifteen significant digits give back a typed decimal such as 0.1 without binary noise,
        // and keep decimals beyond the two that computed figures show.
        stored[line] = QString::number(row.value(u"svalue"_s).toDouble(), 'g', 15);
    }
    return stored;
}

void CalculateBetweenTables(AccountSheet &sheet)
{
    // The lambda reads the sheet at the moment of the call, so the loop below sees the four
    // remainders just written. The loop must therefore stay after them.
    auto card = [&](int line) { return accountNumber(sheet.cards.value(line)); };
    sheet.cards[11] = shownFigure(card(8) - card(9) - card(10));
    sheet.cards[16] = shownFigure(card(12) - card(13) - card(14) - card(15));
    sheet.cards[21] = shownFigure(card(17) - card(18) - card(19) - card(20));
    sheet.cards[22] = shownFigure(card(7) - card(8) - card(12) - card(17));
    for (int line = kFirstAccountLine; line <= kLastAccountLine; ++line)
        sheet.differences[line] = shownFigure(accountNumber(sheet.finalAccounts.value(line)) - card(line));
}

AccountColumn SaveFinalAccounts(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                const QDate &date, const AccountColumn &finalAccounts, const AccountColumn &loaded)
{
    requireUnit(scope, unitCode);
    const QString day = checkedDay(date);
    // every line is stored, an empty one without a figure (NULL), as a package stores it
    QList<QPair<int, QVariant>> figures;
    // All figures are checked before the transaction opens, so a refused entry leaves the stored
    // rows untouched and holds up no other writer. The refusal names the line by number and
    // caption.
    for (int line = kFirstAccountLine; line <= kLastAccountLine; ++line) {
        const QString text = finalAccounts.value(line).trimmed();
        const FieldName field{u"adv_mo"_s, u"第%1行（%2）的决算数"_s.arg(line).arg(AccountLineCaption(line).trimmed())};
        figures.append({line, text.isEmpty() ? QVariant(QMetaType::fromType<double>()) : QVariant(CheckedFigure(text, field, 6))});
    }
    db::Transaction tx(db, db::TransactionStart::Writing);
    // This comparison with what the user had loaded has to come before the delete, since
    // afterwards the reread would find no rows for the unit and date. It runs inside the writing
    // transaction, so nothing can slip in between it and the inserts.
    RequireStillAsLoaded(db, {kFinalAccountRun, {unitCode}, day}, loaded,
                         [&] { return StoredFinalAccounts(db, scope, unitCode, date); });
    db.execute(u"delete from n_czb_jss where stimes=? and dwbm=?"_s, {day, unitCode});
    for (const auto &[line, value] : figures)
        db.execute(u"insert into n_czb_jss (stimes, svalue, srow, dwbm, dwname, updwdm) values (?, ?, ?, ?, '', '')"_s,
                   {day, value, double(line), unitCode});
    // Read back before the commit, so the caller receives the column as stored, in the same form
    // in which a later save expects its loaded column.
    AccountColumn saved = StoredFinalAccounts(db, scope, unitCode, date);
    tx.commit();
    return saved;
}

// Takes the units of YSFMDM that lie in the scope and have a row in YSF04, and returns how many
// were taken. Other units are skipped without a message and keep their stored figures. Unlike a
// save, it replaces figures without comparing them with an earlier loaded state.
int ImportFinalAccountPackage(const db::Database &db, const UnitScope &scope, const QString &folder, const QDate &date)
{
    const QString day = checkedDay(date);
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        throw Refusal(u"请先设定决算数据目录！"_s);
    const QList<QVariantMap> units = dbfRows(FinalAccountPackageTable(folder, u"YSFMDM"_s));
    const QList<QVariantMap> sheets = dbfRows(FinalAccountPackageTable(folder, u"YSF04"_s));
    struct Taken {
        QString code, name;
        QVariantMap sheet;
        qint64 unitRow = 0, sheetRow = 0;   // the rows in YSFMDM and YSF04, from 1
    };
    QList<Taken> taken;
    for (qsizetype u = 0; u < units.size(); ++u) {
        const QVariantMap &unit = units.at(u);
        const QString code = unit.value(u"sys_zdm"_s).toString().trimmed();
        if (!scope.contains(code))
            continue;
        // The two tables are joined by the trimmed unit code, and the first matching sheet row is
        // used. Row numbers are kept from 1 so that a refusal can point to the place in the
        // package.
        for (qsizetype s = 0; s < sheets.size(); ++s) {
            if (sheets.at(s).value(u"sys_zdm"_s).toString().trimmed() == code) {
                taken.append({code, unit.value(u"dwmc"_s).toString().trimmed(), sheets.at(s), u + 1, s + 1});
                break;
            }
        }
    }
    // The package is another program's: every value it brings is checked against the column it goes
    // into, as a typed one is, and named by its table, row and field, before anything is written.
    const auto fieldName = [](int n) { return u"e%1"_s.arg(n, 2, 10, QLatin1Char('0')); };
    for (const Taken &t : taken) {
        CheckReceivedRow(u"n_czb_jss"_s, {u"dwbm"_s, u"dwname"_s}, {t.code, t.name}, {u"YSFMDM"_s, t.unitRow},
                         {{u"dwbm"_s, u"SYS_ZDM"_s}, {u"dwname"_s, u"DWMC"_s}});
        for (int n = 2; n <= 21; ++n)
            CheckReceivedRow(u"n_czb_jss"_s, {u"svalue"_s}, {t.sheet.value(fieldName(n))}, {u"YSF04"_s, t.sheetRow},
                             {{u"svalue"_s, fieldName(n).toUpper()}});
    }
    db::Transaction tx(db, db::TransactionStart::Writing);
    QStringList codes;
    for (const Taken &t : taken)
        codes << t.code;
    // The run carries the same name, unit codes and day text as in a save, and covers all the
    // units at once, before the first delete.
    LockRun(db, {kFinalAccountRun, codes, day});
    for (const Taken &t : taken) {
        db.execute(u"delete from n_czb_jss where stimes=? and dwbm=?"_s, {day, t.code});
        for (int n = 2; n <= 21; ++n) {
            const QVariant figure = t.sheet.value(fieldName(n));
            // a text field's figure was checked to be a plain number; a blank one stores no figure
            const bool text = figure.typeId() == QMetaType::QString;
            QVariant value;
            if (text && !figure.toString().trimmed().isEmpty())
                value = figure.toString().trimmed().toDouble();
            else if (!text && !figure.isNull())
                value = figure.toDouble();
            db.execute(u"insert into n_czb_jss (stimes, svalue, srow, dwbm, dwname, updwdm) values (?, ?, ?, ?, ?, '')"_s,
                       {day, value, double(n + 4), t.code, t.name});
        }
    }
    tx.commit();
    return int(taken.size());
}

void WriteFinalAccountWorkbook(const AccountSheet &sheet, const QString &path)
{
    try {
        office::XlsxWriter writer(path);
        const int s = writer.addSheet(u"3-1"_s);
        for (int line = kFirstAccountLine; line <= kLastAccountLine; ++line) {
            const int row = line - 2;   // line r goes into the sheet's row r - 1 (0-based r - 2)
            writer.writeString(s, row, 1, AccountLineCaption(line));
            const QString account = sheet.finalAccounts.value(line).trimmed();
            // A number is written as a numeric cell so that the spreadsheet can calculate with it,
            // while other text is kept as it was typed. Card figures and differences are always
            // numeric, with 0 for a missing one.
            if (IsNumberStr(account))
                writer.writeNumber(s, row, 2, account.toDouble());
            else if (!account.isEmpty())
                writer.writeString(s, row, 2, account);
            writer.writeNumber(s, row, 3, accountNumber(sheet.cards.value(line)));
            writer.writeNumber(s, row, 4, accountNumber(sheet.differences.value(line)));
        }
        writer.writeString(s, 1, 1, u"国有资产与财务决算对比分析表"_s, office::CellStyle::Bold);
        writer.writeString(s, 2, 4, u"金额：万元"_s);
        writer.writeString(s, 3, 1, u"项目"_s, office::CellStyle::Bold);
        writer.writeString(s, 3, 2, u"决算数"_s, office::CellStyle::Bold);
        writer.writeString(s, 3, 3, u"卡片数"_s, office::CellStyle::Bold);
        writer.writeString(s, 3, 4, u"差额"_s, office::CellStyle::Bold);
        writer.setColumnWidth(s, 1, 36);
        // Saving stays inside the try block, so that a file that cannot be written also reaches
        // the user as a Refusal.
        writer.save();
    } catch (const office::OfficeError &e) {
        throw Refusal(e.message());
    }
}

report::LaidOutDocument FinalAccountDocument(const db::Database &db, const QString &unitCode, const QDate &date,
                                             const AccountSheet &sheet)
{
    report::TableDesign design;
    design.title = u"国有资产与财务决算对比分析表"_s;
    design.unitLeft = PrintedUnitOf(db, unitCode).line();
    design.unitRight = u"决算日期：%1    金额：万元"_s.arg(date.toString(Qt::ISODate));
    design.columns = {report::tableColumn(u"行次"_s, u"line"_s, 12, Qt::AlignCenter),
                      report::tableColumn(u"项目"_s, u"caption"_s, 72),
                      report::tableColumn(u"决算数"_s, u"account"_s, 30, Qt::AlignRight),
                      report::tableColumn(u"卡片数"_s, u"cards"_s, 30, Qt::AlignRight),
                      report::tableColumn(u"差额"_s, u"difference"_s, 30, Qt::AlignRight)};
    QList<QVariantList> rows;
    // The figures go in as the texts of the sheet, so the print shows them just as they stand
    // there. The values of a row must keep the order of the names given to ReportTable below,
    // which in turn must match the field names of the design's columns.
    for (int line = kFirstAccountLine; line <= kLastAccountLine; ++line)
        rows << QVariantList{QString::number(line), AccountLineCaption(line), sheet.finalAccounts.value(line),
                             sheet.cards.value(line), sheet.differences.value(line)};
    return report::layoutReport(report::tableReport(design),
                                report::ReportTable({u"line"_s, u"caption"_s, u"account"_s, u"cards"_s, u"difference"_s}, rows));
}

}  // namespace quorin::inventory
