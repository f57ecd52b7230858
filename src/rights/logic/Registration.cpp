/*
 * Counts, loads, saves and verifies the registration rows that n_tassetreg holds per unit code and
 * year. A load returns the row to show and every row of that code and year; the save checks the
 * typed values, compares those rows with the table again, then deletes and inserts in one
 * transaction. The verification copies declared figures into verified ones for many units at once
 * and uses the year's run key, so it and the saves wait for each other. Both depend on an empty
 * figure being stored as null and not as zero.
 */
#include "rights/logic/Registration.h"

#include "annualworkbench/logic/WorkbenchUnits.h"
#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/SqlCondition.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "rights/logic/RightsTables.h"

namespace quorin::rights {

namespace {

using namespace Qt::StringLiterals;

const QString kRegistrationTable = u"n_tassetreg"_s;

// Matched by position: entry n captions the nth column of each set from RegistrationFigureColumns,
// so a change of order there has to be made here too.
const QStringList kRegistrationItemCaptions = {u"资产总额"_s,     u"负债总额"_s,     u"国有资产总额"_s,   u"固定资产总额"_s,
                                   u"土地占用面积"_s, u"房屋建筑面积"_s, u"未取得权证面积"_s, u"汽车"_s,
                                   u"专用仪器设备"_s, u"经营性资产总额"_s, u"对外投资"_s,     u"出租、出借"_s,
                                   u"其他"_s};
const QStringList kRegistrationSetCaptions = {u"单位申报"_s, u"主管部门核实"_s, u"国有资产主管部门审定"_s};

const QHash<QString, QString> &RegistrationOtherCaptions()
{
    static const QHash<QString, QString> captions = {
        {u"addr"_s, u"地点"_s},           {u"post"_s, u"编码"_s},
        {u"unitmaster"_s, u"单位法定代表人"_s}, {u"bzmens"_s, u"主管部门"_s},
        {u"opendate"_s, u"成立日期"_s},   {u"zgdate1"_s, u"主管部门审查日期"_s},
        {u"gzdate1"_s, u"国有资产主管部门审定日期"_s},
        {u"zgremark"_s, u"主管部门审查意见"_s}, {u"zgagent"_s, u"主管部门经办人"_s},
        {u"zgmaster"_s, u"主管部门负责人"_s},   {u"gzremark"_s, u"国有资产主管部门审定意见"_s},
        {u"gzagent"_s, u"国有资产主管部门经办人"_s}, {u"gzmaster"_s, u"国有资产主管部门负责人"_s},
        {u"remarkgz"_s, u"备注"_s},
        {u"comid"_s, u"单位代码"_s},       {u"comname"_s, u"单位名称"_s},
        {u"updwdm"_s, u"上级单位代码"_s},  {u"sbnd"_s, u"上报年度"_s},
        {u"bank"_s, u"开户银行"_s},        {u"accounts"_s, u"帐号"_s},
    };
    return captions;
}

// The particulars typed on the sheet are kept trimmed; opinions and the remark as typed.
const QStringList kRegistrationTrimmedTexts = {u"addr"_s, u"post"_s, u"unitmaster"_s, u"bzmens"_s};

// A null that still has the type double, for binding an empty figure box. VerifyDeclaredFigures
// finds its rows by such nulls, so a 0 here would make an unfilled figure count as verified.
QVariant NullRegistrationFigure()
{
    return QVariant(QMetaType::fromType<double>());
}

int CountOf(const db::Database &db, const QString &sql, const QVariantList &params)
{
    return db.scalar(sql, params).toInt();
}

QList<QVariantMap> ReadRegistrationRows(const db::Database &db, const UnitScope &scope, const QString &code,
                                        const QString &year)
{
    const SqlCondition scoped = scope.condition(u"comid"_s);
    return db.rows(u"select * from n_tassetreg where comid=? and sbnd=?"_s + scoped.text + u" order by id"_s,
                   QVariantList{code, year} + scoped.params);
}

QVariantMap ShownRegistrationRow(const QVariantMap &row)
{
    static const QStringList figures = RegistrationFigures();
    QVariantMap shown;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        const QString column = it.key().toLower();
        if (column == u"id"_s)
            continue;
        if (db::isNullValue(it.value()))
            shown.insert(column, QString());
        else if (figures.contains(column))
            shown.insert(column, NumberText(it.value().toDouble()));
        else
            shown.insert(column, SqlText(it.value()));
    }
    return shown;
}

}  // namespace

RunKey RegistrationRun(const QStringList &units, const QString &year)
{
    return RunKey{kRegistrationTable, units, year.trimmed()};
}

// Saves store this code as comid and loads search by it, so both have to take it from here: a unit
// with an a7 is filed under it even when its dwdm differs.
QString RegistrationUnitCode(const QVariantMap &unit)
{
    const QString a7 = SqlText(unit.value(u"a7"_s)).trimmed();
    return a7.isEmpty() ? SqlText(unit.value(u"dwdm"_s)).trimmed() : a7;
}

bool IsSummaryUnit(const QVariantMap &unit)
{
    return SqlText(unit.value(u"tblx"_s)).trimmed() == QString::fromUtf16(kSummaryUnitKind);
}

bool OwnDatabaseIsSummary(const db::Database &db)
{
    return IsSummaryUnit(db.row(u"select tblx from fmb"_s));
}

RegistrationCounts CountRegistrations(const db::Database &db, const UnitScope &scope, const QString &year)
{
    const SqlCondition scoped = scope.condition(u"dwdm"_s);
    const QString reporting = QString::fromUtf16(kReportingUnitKind);
    // The subquery is left open so that each count can close it, with or without the tblx test
    // inside. The year is bound twice, for sbnd outside and nd inside, and the scope limits the
    // units of the subquery.
    const QString registered =
        u"select count(comid) from n_tassetreg where sbnd=? and comid in (select dwdm from hzfmb_nb where nd=?"_s +
        scoped.text;
    const QString annual = u"select count(*) from hzfmb_nb where nd=?"_s + scoped.text;
    RegistrationCounts counts;
    counts.registered = CountOf(db, registered + u")"_s, QVariantList{year, year} + scoped.params);
    // The unit kind is bound last because its question mark follows those of the scope.
    counts.registeredReporting =
        CountOf(db, registered + u" and tblx=?)"_s, QVariantList{year, year} + scoped.params + QVariantList{reporting});
    counts.annual = CountOf(db, annual, QVariantList{year} + scoped.params);
    counts.annualReporting = CountOf(db, annual + u" and tblx=?"_s, QVariantList{year} + scoped.params + QVariantList{reporting});
    return counts;
}

QString RegisteredCountText(const RegistrationCounts &counts)
{
    return u"产权单位总户数："_s + QString::number(counts.registered) + u"    基层户数："_s +
           QString::number(counts.registeredReporting);
}

QString AnnualCountText(const RegistrationCounts &counts)
{
    return u"年报单位总户数："_s + QString::number(counts.annual) + u"    基层户数："_s +
           QString::number(counts.annualReporting);
}

// Example: a summary database with a reporting unit selected opens the verified figures, the
// supervisor's opinion and the verify command, and closes the remark; the declared "other" and the
// summary command stay off.
SheetEnabling EnablingOf(bool ownIsSummary, bool selectedIsSummary)
{
    SheetEnabling e;
    // a supervising department verifies its reporting units; a unit types only its own "other"
    e.verifiedFigures = ownIsSummary && !selectedIsSummary;
    e.supervisorOpinion = ownIsSummary;
    e.declaredOther = !ownIsSummary;
    // a summary unit's figures come from its children's sums, never from a verification
    e.summaryCommand = selectedIsSummary;
    e.verifyCommand = !selectedIsSummary;
    e.remarkClosed = !selectedIsSummary;
    return e;
}

// 10, 2.5 and 1 give 13.5. The first text that is no number ends the loop with "0", dropping what
// was summed so far, so a partial total is not shown.
QString DeclaredOperatingTotal(const QString &outside, const QString &leased, const QString &other)
{
    double sum = 0;
    for (const QString &text : {outside, leased, other}) {
        if (!IsNumberStr(text))
            return u"0"_s;
        sum += text.trimmed().toDouble();
    }
    return NumberText(sum);
}

// The sets follow each other as declared (0), verified (1) and approved (2), the same numbers that
// RegistrationCaption uses for its set captions.
QStringList RegistrationFigures()
{
    return RegistrationFigureColumns(0) + RegistrationFigureColumns(1) + RegistrationFigureColumns(2);
}

QStringList RegistrationDateColumns()
{
    return {u"opendate"_s, u"zgdate1"_s, u"gzdate1"_s};
}

QStringList RegistrationTextColumns()
{
    return {u"addr"_s,     u"post"_s,     u"unitmaster"_s, u"bzmens"_s,  u"zgremark"_s,
            u"zgagent"_s,  u"zgmaster"_s, u"gzremark"_s,   u"gzagent"_s, u"gzmaster"_s, u"remarkgz"_s};
}

// Finds the set that holds the column and joins the item's caption with the set's: the first
// column of set 1 gives 资产总额（主管部门核实）. Other columns are looked up by name, and an unknown one is
// returned as it is, so a refusal always has something to call it.
QString RegistrationCaption(const QString &column)
{
    for (int set = 0; set < 3; ++set) {
        const int item = RegistrationFigureColumns(set).indexOf(column);
        if (item >= 0)
            return kRegistrationItemCaptions.at(item) + u"（"_s + kRegistrationSetCaptions.at(set) + u"）"_s;
    }
    return RegistrationOtherCaptions().value(column, column);
}

// Accepts a bare date or one followed by a blank: "2014-05-01 08:30" gives 2014-05-01, while
// "2014-05-01T08:30" gives today. The validity test has to stay first, since text shorter than 10
// characters fails it and so does not reach at(10).
QDate RegistrationDateOrToday(const QString &text, const QDate &today)
{
    const QString trimmed = text.trimmed();
    const QDate day = QDate::fromString(trimmed.left(10), Qt::ISODate);
    return day.isValid() && (trimmed.size() == 10 || trimmed.at(10) == u' ') ? day : today;
}

// Only a row whose comname equals the unit's current name is shown, the lowest id first. Rows
// under another name still go into loaded, because the save deletes by code and year whatever the
// name, and must notice a change in them as well.
RegistrationLoad LoadRegistration(const db::Database &db, const UnitScope &scope, const QVariantMap &unit,
                                  const QString &year)
{
    RegistrationLoad load;
    const QString code = RegistrationUnitCode(unit);
    const QString name = SqlText(unit.value(u"a1"_s)).trimmed();
    db::Transaction transaction(db);
    load.loaded = ReadRegistrationRows(db, scope, code, year);
    transaction.commit();
    // the sheet shows the row of the unit's name as it stands; a renamed unit's old row is not its
    for (const QVariantMap &row : std::as_const(load.loaded))
        if (SqlText(row.value(u"comname"_s)).trimmed() == name) {
            load.shown = ShownRegistrationRow(row);
            break;
        }
    return load;
}

QList<QVariantMap> SaveRegistration(const db::Database &db, const UnitScope &scope, const RegistrationSave &save)
{
    const QString code = RegistrationUnitCode(save.unit);
    scope.require(code);
    const QString year = save.year.trimmed();
    const QVariantMap &unit = save.unit;

    // every value checked before anything is written: the row stays whole or as it was
    QStringList columns = {u"comid"_s, u"comname"_s, u"updwdm"_s, u"sbnd"_s, u"bank"_s, u"accounts"_s};
    // Same order as the six columns above. These values come from the selected unit's row and not
    // from the sheet, so a save also brings a changed name, parent or bank account up to date.
    QVariantList values = {code,
                           SqlText(unit.value(u"a1"_s)).trimmed(),
                           SqlText(unit.value(u"updwdm"_s)).trimmed(),
                           year,
                           SqlText(unit.value(u"bank"_s)).trimmed(),
                           SqlText(unit.value(u"zh"_s)).trimmed()};
    for (const QString &column : RegistrationTextColumns()) {
        const QString text = save.values.value(column);
        columns << column;
        values << (kRegistrationTrimmedTexts.contains(column) ? text.trimmed() : text);
    }
    for (const QString &column : RegistrationDateColumns()) {
        columns << column;
        values << CheckedDate(save.values.value(column), {column, RegistrationCaption(column)}, EmptyDate::Allowed);
    }
    FieldCaptions captions;
    for (const QString &column : std::as_const(columns))
        captions.insert(column, RegistrationCaption(column));
    // Runs while the lists hold just texts and dates; the figures are appended afterwards and
    // checked one by one, as numbers.
    CheckRowValues(kRegistrationTable, columns, values, captions);
    for (const QString &column : RegistrationFigures()) {
        const QString text = save.values.value(column).trimmed();
        columns << column;
        // An empty box is stored as null and skips the number check, which keeps "not filled in"
        // apart from a typed 0.
        values << (text.isEmpty() ? NullRegistrationFigure()
                                  : QVariant(CheckedFigure(text, {column, RegistrationCaption(column)}, kAnyDecimals)));
    }
    columns << u"xa_sh"_s;
    // Computed from the same trimmed code that goes into comid, so the two have to change
    // together.
    values << RegistrationSeal(code);

    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << u"?"_s;
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const auto readNow = [&] { return ReadRegistrationRows(db, scope, code, year); };
    // The key holds this one unit and the year, so saves of other units need not wait. The
    // comparison stands before the delete; a refusal here throws with nothing written.
    RequireStillAsLoaded(db, RegistrationRun({code}, year), save.loaded, readNow);
    db.execute(u"delete from n_tassetreg where comid=? and sbnd=?"_s, {code, year});
    db.execute(u"insert into n_tassetreg ("_s + columns.join(u", "_s) + u") values ("_s + marks.join(u", "_s) + u")"_s,
               values);
    // Read inside the transaction, so the caller gets the rows as this save left them and can pass
    // them as loaded to the next one.
    QList<QVariantMap> stored = readNow();
    transaction.commit();
    return stored;
}

int VerifyDeclaredFigures(const db::Database &db, const UnitScope &scope, const QString &year)
{
    if (!OwnDatabaseIsSummary(db))
        throw Refusal(QString::fromUtf16(kVerifyOnlyInSummaryText));
    const QStringList declared = RegistrationFigureColumns(0);
    const QStringList verified = RegistrationFigureColumns(1);
    QStringList assignments;
    QStringList empties;
    // Pairs the two sets by position, so column i of the verified set takes column i of the
    // declared set. The null tests are later joined with "or": one empty verified figure is enough
    // to select a row.
    for (qsizetype i = 0; i < declared.size(); ++i) {
        assignments << verified.at(i) + u"="_s + declared.at(i);
        empties << verified.at(i) + u" is null"_s;
    }
    const SqlCondition scoped = scope.condition(u"comid"_s);
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // after any save of one of the year's sheets, which it would otherwise write under
    LockRun(db, RegistrationRun({}, year));
    // Read after the lock and within the transaction; it restricts the update to units directly
    // under this code.
    const QString top = annualworkbench::TopUnitCode(db);
    // A selected row has all its verified figures overwritten, those already filled included: with
    // 12 of 13 filled, all 13 are copied. Where the declared figure is null the verified one
    // becomes null too, so that row is selected again by the next run.
    const int changed = db.execute(u"update n_tassetreg set "_s + assignments.join(u", "_s) +
                                       u" where updwdm=? and sbnd=? and ("_s + empties.join(u" or "_s) + u")"_s +
                                       scoped.text,
                                   QVariantList{top, year.trimmed()} + scoped.params);
    transaction.commit();
    return changed;
}

}  // namespace quorin::rights
