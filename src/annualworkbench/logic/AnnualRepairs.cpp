#include "annualworkbench/logic/AnnualRepairs.h"

#include <QRegularExpression>

#include "core/data/Refusal.h"
#include "core/data/RowSeals.h"
#include "core/data/RunLock.h"
#include "core/data/UnitScope.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/settings/Settings.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

// The runs of these commands: a unit's re-stamp holds its unit's key of the year, the re-stamp of
// every unit the year's key, so that the two wait for each other.
const QString kRestampRun = u"年报数据验证"_s;
const QString kAddressRun = u"年报地址修复"_s;
const QString kInCityRun = u"年报在城状态"_s;

// A sealed table as the re-stamp reads it: its year column and the order of its rows.
struct RestampedTable {
    SealedTable table;
    QString yearColumn;
    QString order;
};

const QList<RestampedTable> &RestampedTables()
{
    static const QList<RestampedTable> tables = {
        {SealedTable::BalanceSheet, u"sb_year"_s, u"arow_1"_s},
        {SealedTable::FixedAssets, u"sb_year"_s, u"arow_1"_s},
        {SealedTable::Disposals, u"sbnd"_s, u"资产类别, 资产编号"_s},
        {SealedTable::Land, u"sbnd"_s, u"gdcode"_s},
        {SealedTable::Buildings, u"sbnd"_s, u"classifyno, hscode"_s},
        {SealedTable::Vehicles, u"sbnd"_s, u"classifyno, dvcode"_s},
        {SealedTable::Software, u"sbnd"_s, u"code, name"_s},
        {SealedTable::Equipment, u"sbnd"_s, u"fixtureno, name"_s},
    };
    return tables;
}

void RequireServiceCode(const ServiceAnswer &service, const ServiceCodeSettings &settings)
{
    if (!ServiceCodeAccepted(service.challenge, service.answer, settings))
        throw Refusal(ServiceCodeRefusedText());
}

// Writes each row's own seal, matched by the row's id: rows that share a code (two land rows of
// one GDcode) each keep the seal of their own fields. The rows are read locked, so that what is
// sealed is what stays stored.
int RestampRows(const db::Database &db, const RestampedTable &t, const SqlCondition &where, const QString &unitName,
                const SealMarkers &markers)
{
    const QString table = SealedTableName(t.table);
    const QString update = u"update "_s + table + u" set xa_sh=? where id=?"_s;
    int stamped = 0;
    for (const QVariantMap &row : db.rows(u"select * from "_s + table + u" where 1=1"_s + where.text + u" order by comid, "_s +
                                              t.order + u", id for update"_s,
                                          where.params)) {
        const QString seal = RowSeal(t.table, row, unitName, markers);
        if (row.value(u"xa_sh"_s).toString() == seal)
            continue;
        db.execute(update, {seal, row.value(u"id"_s)});
        ++stamped;
    }
    return stamped;
}

// The in-city status columns and the address each is tested on.
struct StatusTable {
    QString table;
    QString address;
};

// The annual tables whose rows name their superior unit, by unit and year: the unit's column, the
// year's, and whether the year column holds a date that begins with the year.
struct ParentCodeTable {
    QString table;
    QString unitColumn;
    QString yearColumn;
    bool yearPrefix = false;
};

const QList<ParentCodeTable> &ParentCodeTables()
{
    static const QList<ParentCodeTable> tables = {
        {u"dwtz"_s, u"comid"_s, u"sbnd"_s},          {u"fmb"_s, u"a7"_s, u"nd"_s},
        {u"hzfmb"_s, u"a7"_s, u"nd"_s},              {u"n_apparatus"_s, u"comid"_s, u"sbnd"_s},
        {u"n_czb_gzbb"_s, u"dwbm"_s, u"times"_s, true}, {u"n_czb_hzbb"_s, u"dwbm"_s, u"times"_s, true},
        {u"n_zcfzb"_s, u"comid"_s, u"sb_year"_s},    {u"n_gdzcb"_s, u"comid"_s, u"sb_year"_s},
        {u"n_tassetreg"_s, u"comid"_s, u"sbnd"_s},   {u"n_tgroundmxb"_s, u"comid"_s, u"sbnd"_s},
        {u"n_tgzgluser"_s, u"comid"_s, u"sbnd"_s},   {u"n_thousemxb"_s, u"comid"_s, u"sbnd"_s},
        {u"n_tvehiclemxb"_s, u"comid"_s, u"sbnd"_s}, {u"n_yearbbmxb"_s, u"comid"_s, u"sbnd"_s},
        {u"n_soft_sy"_s, u"comid"_s, u"sbnd"_s},     {u"n_jcjyqk"_s, u"comid"_s, u"sbnd"_s},
        {u"zccz"_s, u"comid"_s, u"sbnd"_s},          {u"n_wxzc"_s, u"comid"_s, u"nd"_s},
        // the year's annual unit list row, which the superior code of the year's reports follows
        {u"hzfmb_nb"_s, u"dwdm"_s, u"nd"_s},
    };
    return tables;
}

// True when the schema has the table with the columns: every table the modules declare is made
// by the schema steps, and a table of a subsystem the program does not hold has no rows to change.
bool HasColumns(const QString &table, const QStringList &columns)
{
    const db::TableDef *def = db::SchemaRegistry::instance().find(table);
    if (!def)
        return false;
    for (const QString &c : columns)
        if (!def->column(c))
            return false;
    return true;
}

// The units below a unit in one table of units (and one year of the annual unit list): those whose
// level code begins with the unit's old one get the new one in its place.
void RecodeUnitsBelow(const db::Database &db, const UnitScope &scope, const QString &table, const SqlCondition &rowsOf,
                      const QString &unitCode, const QString &oldCode, const QString &newCode)
{
    if (oldCode.isEmpty() || oldCode == u"000"_s || oldCode == newCode)
        return;   // "000" is the top of the whole report, not a prefix of the units below it
    const SqlCondition scoped = rowsOf + scope.condition(u"dwdm"_s);
    QVariantList params{newCode, oldCode.size() + 1, db::likePrefix(oldCode), oldCode.size(), unitCode};
    params += scoped.params;
    db.execute(u"update "_s + table +
                   u" set xx_1=cast(? as varchar(50)) || substring(xx_1, cast(? as int), 50) "
                   "where xx_1 like ? and len(xx_1)>? and dwdm<>?"_s + scoped.text,
               params);
}

// The unit a command works on: refused when no unit is shown, else when out of the scope.
QString RequireUnit(const UnitScope &scope, const QString &unitCode)
{
    const QString unit = unitCode.trimmed();
    if (unit.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    scope.require(unit);
    return unit;
}

}  // namespace

int RestampUnit(const db::Database &db, const UnitScope &scope, const RestampRequest &request,
                const ServiceCodeSettings &settings)
{
    RequireServiceCode(request.service, settings);
    const QString unit = RequireUnit(scope, request.unitCode);
    const SealMarkers markers = SealMarkers::fromSettings();
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {kRestampRun, {unit}, request.year});
    int stamped = 0;
    for (const RestampedTable &t : RestampedTables()) {
        const SqlCondition where{u" and comid=? and "_s + t.yearColumn + u"=?"_s, {unit, request.year}};
        stamped += RestampRows(db, t, where, request.unitName, markers);
    }
    tx.commit();
    return stamped;
}

int RestampBalanceSheets(const db::Database &db, const UnitScope &scope, const QString &year, const ServiceAnswer &service,
                         const ServiceCodeSettings &settings)
{
    RequireServiceCode(service, settings);
    const SealMarkers markers = SealMarkers::fromSettings();
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {kRestampRun, {}, year});
    int stamped = 0;
    for (const RestampedTable &t : RestampedTables().mid(0, 2)) {   // the balance sheet and the fixed-asset table
        const SqlCondition where = SqlCondition{u" and "_s + t.yearColumn + u"=?"_s, {year}} + scope.condition(u"comid"_s);
        stamped += RestampRows(db, t, where, QString(), markers);   // their seals compose no unit name
    }
    tx.commit();
    return stamped;
}

CapitalSettings CapitalSettings::defaults()
{
    return {u"岭州市"_s, {u"东城区"_s, u"西城区"_s, u"南湖区"_s, u"北山区"_s, u"新城区"_s}, u"省会城区内"_s, u"省会城区外"_s};
}

CapitalSettings CapitalSettings::fromSettings()
{
    const QString section = u"年报修复"_s;
    const auto setting = [&](const QString &key, const QString &fallback) {
        const QString value = ReadIniStr(QString(), section, key).trimmed();
        return value.isEmpty() ? fallback : value;
    };
    CapitalSettings s = defaults();
    s.capital = setting(u"省会"_s, s.capital);
    const QString districts = setting(u"城区"_s, QString());
    if (!districts.isEmpty()) {
        s.districts.clear();
        for (const QString &d : districts.split(QRegularExpression(u"[,，]"_s), Qt::SkipEmptyParts))
            if (!d.trimmed().isEmpty())
                s.districts << d.trimmed();
    }
    s.inCityWord = setting(u"城区内"_s, s.inCityWord);
    s.outOfCityWord = setting(u"城区外"_s, s.outOfCityWord);
    return s;
}

int RepairAddresses(const db::Database &db, const UnitScope &scope, const QString &year, const ServiceAnswer &service,
                    const CapitalSettings &capital, const ServiceCodeSettings &settings)
{
    RequireServiceCode(service, settings);
    const QString none = u"无"_s;
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {kAddressRun, {}, year});
    int changed = 0;
    const SqlCondition scoped = scope.condition(u"comid"_s);
    const QList<StatusTable> tables = {{u"n_tgroundmxb"_s, u"groundadd"_s}, {u"n_thousemxb"_s, u"addr"_s}};
    // an address of at most one character takes the unit's address of the year, when it has one
    for (const StatusTable &t : tables) {
        const QString unitAddress =
            u"(select max(u.a4) from hzfmb_nb u where u.dwdm="_s + t.table + u".comid and u.nd=?)"_s;
        QVariantList params{year, year, none, year};
        params += scoped.params;
        changed += db.execute(u"update "_s + t.table + u" set "_s + t.address + u"="_s + unitAddress + u" where sbnd=? and len("_s +
                                  t.address + u")<=1 and "_s + t.address + u"<>? and len("_s + unitAddress + u")>=5"_s +
                                  scoped.text,
                              params);
    }
    // one of two to four characters gets the capital's name in front
    for (const StatusTable &t : tables) {
        QVariantList params{capital.capital, year, none};
        params += scoped.params;
        changed += db.execute(u"update "_s + t.table + u" set "_s + t.address + u"=cast(? as varchar(200)) || "_s + t.address +
                                  u" where sbnd=? and len("_s + t.address + u") between 2 and 4 and "_s + t.address +
                                  u"<>?"_s + scoped.text,
                              params);
    }
    tx.commit();
    return changed;
}

int RefreshInCityStatus(const db::Database &db, const UnitScope &scope, const CapitalSettings &capital)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {kInCityRun, {}, {}});
    int changed = 0;
    const SqlCondition scoped = scope.condition(u"comid"_s);
    const QList<StatusTable> tables = {{u"n_tgroundmxb"_s, u"groundadd"_s},
                                       {u"n_thousemxb"_s, u"addr"_s},
                                       {u"zccz"_s, u"zrbm"_s},
                                       {u"zccz_new"_s, u"zrbm"_s}};
    for (const StatusTable &t : tables) {
        if (!capital.capital.isEmpty() && !capital.districts.isEmpty()) {
            QStringList districts;
            QVariantList params{capital.inCity(), db::likeContaining(capital.capital)};
            for (const QString &d : capital.districts) {
                districts << t.address + u" like ?"_s;
                params << db::likeContaining(d);
            }
            params += scoped.params;
            changed += db.execute(u"update "_s + t.table + u" set is_zrzc=? where "_s + t.address + u" like ? and ("_s +
                                      districts.join(u" or "_s) + u")"_s + scoped.text,
                                  params);
        }
        QVariantList params{capital.outOfCity()};
        params += scoped.params;
        changed += db.execute(u"update "_s + t.table + u" set is_zrzc=? where isnull(is_zrzc,'')=''"_s + scoped.text, params);
    }
    tx.commit();
    return changed;
}

void ChangeLevelCode(const db::Database &db, const UnitScope &scope, const LevelCodeChange &change)
{
    const QString code = change.levelCode.trimmed();
    if (code.size() < 3)
        throw Refusal(LevelCodeTooShortText());
    if (code.size() % 3 != 0)
        throw Refusal(LevelCodeFormatText());
    const QString unit = RequireUnit(scope, change.unitCode);
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {AnnualUnitListRun(), {}, {}});
    // the units below first, while the unit's rows still hold the old code they are found by
    const QString libraryCode = db.scalar(u"select max(xx_1) from hzfmb where dwdm=?"_s, {unit}).toString().trimmed();
    RecodeUnitsBelow(db, scope, u"hzfmb"_s, {}, unit, libraryCode, code);
    for (const QVariantMap &row : db.rows(u"select distinct nd, xx_1 from hzfmb_nb where dwdm=? order by nd"_s, {unit}))
        RecodeUnitsBelow(db, scope, u"hzfmb_nb"_s, {u" and nd=?"_s, {row.value(u"nd"_s)}}, unit,
                         row.value(u"xx_1"_s).toString().trimmed(), code);
    // the own unit's cover too: the annual unit list's row of the own unit is copied from it
    for (const QString &table : {u"hzfmb"_s, u"hzfmb_nb"_s, u"fmb"_s})
        db.execute(u"update "_s + table + u" set xx_1=? where dwdm=?"_s, {code, unit});
    RefreshAnnualUnitTable(db);
    tx.commit();
}

void ChangeParentCode(const db::Database &db, const UnitScope &scope, const ParentCodeChange &change)
{
    const QString parent = change.parentCode.trimmed();
    if (parent.size() < 9)
        throw Refusal(ParentCodeTooShortText());
    bool isYear = false;
    const int yearNumber = change.year.trimmed().toInt(&isYear);
    if (!isYear)
        throw Refusal(u"报表年度“%1”不是年份，请重新选择年度。"_s.arg(change.year));
    const QString year = QString::number(yearNumber);
    const QString unit = RequireUnit(scope, change.unitCode);
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {AnnualUnitListRun(), {}, {}});
    // the unit's asset cards and the rows kept on them, of every year
    for (const db::TableDef *def : db::SchemaRegistry::instance().tablesWithRole(db::StampedWithUnit))
        if (HasColumns(def->name, {u"dwbm"_s, u"updwdm"_s}))
            db.execute(u"update "_s + def->name + u" set updwdm=? where dwbm=?"_s, {parent, unit});
    // its annual rows, covers and finance-format sets of the year
    for (const ParentCodeTable &t : ParentCodeTables()) {
        if (!HasColumns(t.table, {t.unitColumn, t.yearColumn, u"updwdm"_s}))
            continue;
        const QString yearTest = t.yearPrefix ? t.yearColumn + u" like ?"_s : t.yearColumn + u"=?"_s;
        db.execute(u"update "_s + t.table + u" set updwdm=? where "_s + t.unitColumn + u"=? and "_s + yearTest,
                   {parent, unit, t.yearPrefix ? QVariant(db::likePrefix(year)) : QVariant(year)});
    }
    tx.commit();
}

QString LevelCodeTooShortText() { return u"单位层次码必须大于3位数"_s; }
QString LevelCodeFormatText() { return u"单位层次码格式必须为xxx!xxx位数"_s; }
QString ParentCodeTooShortText() { return u"上级单位编码不能小于9位数"_s; }

}  // namespace quorin::annualworkbench
