#include "summary/logic/QuickReportLand.h"

#include <QDir>
#include <QFileInfo>

#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/settings/Settings.h"
#include "office/ParadoxTable.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

// The land table's fields when the import makes the file; GROUNDCARD holds the land certificate.
QList<office::ParadoxField> LandFields()
{
    using office::ParadoxType;
    return {{u"GDNAME"_s, ParadoxType::Alpha, 200},    {u"GROUNDADD"_s, ParadoxType::Alpha, 200},
            {u"IFCQ"_s, ParadoxType::Alpha, 10},       {u"GROUNDCARD"_s, ParadoxType::Alpha, 100},
            {u"BULIDHOUSE"_s, ParadoxType::Number, 8}, {u"USEAREA"_s, ParadoxType::Number, 8},
            {u"PROPORTION"_s, ParadoxType::Number, 8}, {u"IFINPUT"_s, ParadoxType::Alpha, 10},
            {u"GROUNDCOST"_s, ParadoxType::Number, 8}, {u"REMARK"_s, ParadoxType::Alpha, 200},
            {u"COMID"_s, ParadoxType::Alpha, 50},      {u"编制单位"_s, ParadoxType::Alpha, 200},
            {u"updwdm"_s, ParadoxType::Alpha, 50},     {u"type"_s, ParadoxType::Alpha, 20},
            {u"BDDATA"_s, ParadoxType::Alpha, 20},     {u"nd"_s, ParadoxType::Alpha, 10},
            {u"jd"_s, ParadoxType::Alpha, 20}};
}

// A number column that holds text: 0 when it cannot be read.
double LandNumber(const QVariant &value)
{
    bool ok = false;
    const double n = SqlText(value).trimmed().toDouble(&ok);
    return ok ? n : 0.0;
}

QString LandText(const QVariant &value)
{
    return SqlText(value).trimmed();
}

QString YearOf(const QString &yearText)
{
    const QString year = yearText.trimmed().left(4);
    bool ok = false;
    year.toInt(&ok);
    if (year.size() != 4 || !ok)
        throw Refusal(u"请选择年度！"_s, u"ndnow"_s);
    return year;
}

SqlCondition Period(const QStringList &prefixes)
{
    SqlCondition c;
    QStringList tests;
    for (const QString &p : prefixes) {
        tests << u"optiondate like ?"_s;
        c.params << db::likePrefix(p.size() == 4 ? p + u"-"_s : p);
    }
    c.text = u" and ("_s + tests.join(u" or "_s) + u")"_s;
    return c;
}

}  // namespace

QStringList LandImportYears()
{
    return {u"2007年"_s, u"2008年"_s, u"2009年"_s, u"2010年"_s, u"2011年"_s, u"2012年"_s};
}

QStringList LandImportQuarters()
{
    return {u"第一季度"_s, u"第二季度"_s, u"第三季度"_s, u"第四季度"_s};
}

QString QuickReportFolder()
{
    const QString folder = ReadIniStr({}, u"快报"_s, u"国资年报目录"_s).trimmed();
    return folder.isEmpty() ? u"F:\\国资年报"_s : folder;
}

QString QuickReportLandFile(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files))
        if (name.compare(u"TGROUNDMXB.DB"_s, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return dir.filePath(u"TGROUNDMXB.DB"_s);
}

QStringList QuarterDatePrefixes(const QString &year, const QString &quarter)
{
    const int at = int(LandImportQuarters().indexOf(quarter));
    if (at < 0)
        throw Refusal(u"请选择季度！"_s, u"jdnow"_s);
    QStringList prefixes;
    if (at == 0 && year == u"2008"_s)
        prefixes << u"2007"_s;
    for (int m = at * 3 + 1; m <= at * 3 + 3; ++m)
        prefixes << year + u"-"_s + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return prefixes;
}

QList<QVariantMap> QuarterLandRows(const db::Database &db, const UnitScope &scope, const LandImportRequest &request)
{
    const QString unit = request.unit.trimmed();
    if (unit.isEmpty())
        throw Refusal(u"请先选择要查询的单位！"_s, u"DBGrid3"_s);
    scope.require(unit);
    const QString year = YearOf(request.yearText);
    const SqlCondition period = Period(QuarterDatePrefixes(year, request.quarter));

    const QList<QVariantMap> added =
        db.rows(u"select * from earth where dwbm=?"_s + period.text + u" order by optiondate, id"_s, QVariantList{unit} + period.params);
    // the unit's name and parent as the period's first registration carries them
    const QString unitName = added.isEmpty() ? QString() : LandText(added.first().value(u"dwname"_s));
    const QString parent = added.isEmpty() ? QString() : LandText(added.first().value(u"updwdm"_s));
    const auto row = [&](const QVariantMap &card, const QString &type, const QVariant &date) {
        return QVariantMap{{u"gdname"_s, LandText(card.value(u"name"_s))},
                           {u"groundadd"_s, LandText(card.value(u"address"_s))},
                           {u"ifcq"_s, u"是"_s},
                           {u"groundcard"_s, LandText(card.value(u"earthcard"_s))},
                           {u"bulidhouse"_s, LandNumber(card.value(u"area"_s))},
                           {u"usearea"_s, LandNumber(card.value(u"usermj"_s))},
                           {u"proportion"_s, LandNumber(card.value(u"gymj"_s))},
                           {u"ifinput"_s, u"是"_s},
                           {u"groundcost"_s, LandNumber(card.value(u"total"_s))},
                           {u"remark"_s, QString()},
                           {u"comid"_s, unit},
                           {u"编制单位"_s, unitName},
                           {u"updwdm"_s, parent},
                           {u"type"_s, type},
                           {u"bddata"_s, LandText(date)},
                           {u"nd"_s, year},
                           {u"jd"_s, request.quarter}};
    };
    QList<QVariantMap> rows;
    for (const QVariantMap &card : added)
        rows << row(card, u"新增"_s, card.value(u"optiondate"_s));
    for (const QVariantMap &loss : db.rows(u"select * from qtlose where dwbm=? and classify='02'"_s + period.text +
                                               u" order by optiondate, id"_s,
                                           QVariantList{unit} + period.params)) {
        // a disposal whose card is gone gives empty card columns and zero amounts
        const QVariantMap card = db.row(u"select * from earth where dwbm=? and code=? order by id"_s,
                                        {unit, LandText(loss.value(u"code"_s))});
        rows << row(card, LandText(loss.value(u"state"_s)), loss.value(u"optiondate"_s));
    }
    return rows;
}

int ImportQuarterLand(const db::Database &db, const UnitScope &scope, const LandImportRequest &request)
{
    // the source is read whole before the land table is touched
    const QList<QVariantMap> rows = QuarterLandRows(db, scope, request);
    const QString year = YearOf(request.yearText);
    const QString file = QuickReportLandFile(request.folder);
    if (!QFileInfo(request.folder).isDir())
        throw Refusal(u"快报数据目录不存在：%1"_s.arg(QDir::toNativeSeparators(request.folder)));

    office::ParadoxTable table;
    try {
        if (QFileInfo::exists(file))
            table = office::ParadoxTable::read(file);
        else
            table.fields = LandFields();
    } catch (const office::OfficeError &e) {
        throw Refusal(u"导入失败！\n"_s + e.message());
    }
    QStringList names;
    for (const office::ParadoxField &f : table.fields)
        names << f.name.toLower();
    const int comid = int(names.indexOf(u"comid"_s)), nd = int(names.indexOf(u"nd"_s)), jd = int(names.indexOf(u"jd"_s));
    if (comid < 0 || nd < 0 || jd < 0)
        throw Refusal(u"快报土地表缺少COMID、nd或jd字段：%1"_s.arg(QDir::toNativeSeparators(file)));
    // the unit's rows of the year and quarter are replaced
    const QString unit = request.unit.trimmed();
    QList<QVariantList> kept;
    for (const QVariantList &r : std::as_const(table.rows))
        if (!(LandText(r.value(comid)) == unit && LandText(r.value(nd)) == year && LandText(r.value(jd)) == request.quarter))
            kept << r;
    for (const QVariantMap &row : rows) {
        QVariantList values;
        for (int i = 0; i < table.fields.size(); ++i) {
            const QVariant v = row.value(names.at(i));
            const bool number = table.fields.at(i).type != office::ParadoxType::Alpha;
            values << (v.isValid() ? (number ? QVariant(LandNumber(v)) : QVariant(SqlText(v))) : QVariant());
        }
        kept << values;
    }
    table.rows = kept;
    try {
        table.write(file);   // through a file beside it, renamed over it only when written whole
    } catch (const office::OfficeError &e) {
        throw Refusal(u"导入失败！\n"_s + e.message());
    }
    return int(rows.size());
}

}  // namespace quorin::summary
