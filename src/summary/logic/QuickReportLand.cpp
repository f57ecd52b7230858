/*
 * Collects one unit's land registrations and disposals of a quarter and hands them to the quick
 * report's land table. The year and quarter texts become date prefixes, which filter both earth
 * and qtlose on optiondate. QuarterLandRows checks the request and builds the rows;
 * ImportQuarterLand puts them into column order and passes them to ReplaceQuickReportRows. Bad
 * input is refused before the first query, and the rows are complete before anything is written.
 */
#include "summary/logic/QuickReportLand.h"


#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/CurrentPeriod.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

// A number column that holds text: 0 when it cannot be read.
double LandNumber(const QVariant &value)
{
    // Surrounding blanks are allowed, and the number is read in the C locale: " 12.5 " gives 12.5,
    // while "1,200" does not parse and gives 0.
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
    // Accepts the form LandImportYears offers: "2008年" becomes "2008". The length and the number
    // test are both needed, as "200" fails the first and "208年", four characters long, only the
    // second.
    const QString year = yearText.trimmed().left(4);
    bool ok = false;
    year.toInt(&ok);
    if (year.size() != 4 || !ok)
        throw Refusal(u"请选择年度！"_s, u"ndnow"_s);
    return year;
}

SqlCondition Period(const QStringList &prefixes)
{
    // A bare year gets a hyphen, so "2007" matches dates beginning "2007-"; a month such as
    // "2008-01" is used as it is. The brackets hold the alternatives together, so that the unit
    // condition before them applies to each. The list must not be empty, or the brackets would be
    // too.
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
    QStringList years;
    for (int y : YearsUpTo(2007))
        years << u"%1年"_s.arg(y);
    return years;
}

QStringList LandImportQuarters()
{
    return {u"第一季度"_s, u"第二季度"_s, u"第三季度"_s, u"第四季度"_s};
}

QStringList QuarterDatePrefixes(const QString &year, const QString &quarter)
{
    // The quarter's place in LandImportQuarters is used for the month arithmetic below, so that
    // list must stay in calendar order. A text that is not in it, an empty one included, is
    // refused.
    const int at = int(LandImportQuarters().indexOf(quarter));
    if (at < 0)
        throw Refusal(u"请选择季度！"_s, u"jdnow"_s);
    QStringList prefixes;
    // The first quarter of 2008 also takes in every date of 2007, giving four prefixes instead of
    // three.
    if (at == 0 && year == u"2008"_s)
        prefixes << u"2007"_s;
    // The third quarter has index 2 and so runs over months 7 to 9: for 2009 that is "2009-07",
    // "2009-08" and "2009-09". The zero padding is needed to match the stored date text.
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
    // Unit name and parent are taken once and put on every row, disposals included; a period with
    // disposals alone leaves both empty.
    const QString parent = added.isEmpty() ? QString() : LandText(added.first().value(u"updwdm"_s));
    // The keys are the target's column names and must agree with target.columns in
    // ImportQuarterLand, where a key that is absent would give a null value. The date is passed
    // separately because a disposal carries its own and not the card's.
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
                           {u"bzdw"_s, unitName},
                           {u"updwdm"_s, parent},
                           {u"type"_s, type},
                           {u"bddata"_s, LandText(date)},
                           {u"nd"_s, year},
                           {u"jd"_s, request.quarter}};
    };
    QList<QVariantMap> rows;
    for (const QVariantMap &card : added)
        rows << row(card, u"新增"_s, card.value(u"optiondate"_s));
    // Disposals follow the registrations, so land registered and disposed of in the same quarter
    // gives two rows: one as "新增", one with the state of its disposal.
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
    // Unit and year are derived just as QuarterLandRows derives them, so the key of the
    // replacement agrees with the comid, nd and jd written in the rows.
    QuickReportRows target;
    target.table = QString::fromLatin1(kQuickReportLandTable);
    target.unitColumn = u"comid"_s;
    target.unit = request.unit.trimmed();
    target.year = YearOf(request.yearText);
    target.quarter = request.quarter;
    target.columns = {u"gdname"_s, u"groundadd"_s, u"ifcq"_s,   u"groundcard"_s, u"bulidhouse"_s, u"usearea"_s,
                      u"proportion"_s, u"ifinput"_s, u"groundcost"_s, u"remark"_s, u"comid"_s, u"bzdw"_s,
                      u"updwdm"_s, u"type"_s, u"bddata"_s, u"nd"_s, u"jd"_s};
    for (const QVariantMap &row : rows) {
        // The values are positional, so they are picked in the order of target.columns; a
        // QVariantMap on its own would yield them sorted by key.
        QVariantList values;
        for (const QString &c : std::as_const(target.columns))
            values << row.value(c);
        target.rows << values;
    }
    // Only the writing is covered: its database error becomes a refusal with the message attached,
    // while an error from reading the cards passes to the caller unchanged.
    try {
        return ReplaceQuickReportRows(request.folder, target);
    } catch (const db::DbError &e) {
        throw Refusal(u"导入失败！\n"_s + e.message());
    }
}

}  // namespace quorin::summary
