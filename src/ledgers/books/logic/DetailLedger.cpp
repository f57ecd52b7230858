/*
 * Declares the scratch table zcmx, turns source figures into the values its rows hold, and writes
 * and lists a run of them. LedgerRow::values() yields a row in the order of DetailLedgerFields()
 * with dwbm last, and WriteDetailLedger hands both to AppendRows, so a new column has to be added
 * at the same place in both. The captions follow the same field order and leave out dwbm.
 */
#include "ledgers/books/logic/DetailLedger.h"

#include "core/data/Session.h"
#include "core/db/Schema.h"
#include <cmath>

#include "core/util/Text.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

void DeclareDetailLedgerTable(db::SchemaRegistry &schema, const QString &owner)
{
    DeclareScratchTable(schema, kDetailLedgerTable,
                        u"optiondate:v20, voucher:v50, code:v50, name:v200, price:f, jf_num:v50, jf_total:f, df_num:v50,"
                        u"df_total:f, ye_num:v50, ye_total:f, dwbm:v50"_s,
                        owner);
}

QVariantList LedgerRow::values() const
{
    return {optiondate, voucher, code, name, price, jfNum, jfTotal, dfNum, dfTotal, yeNum, yeTotal, dwbm};
}

QStringList DetailLedgerFields()
{
    return u"optiondate,voucher,code,name,price,jf_num,jf_total,df_num,df_total,ye_num,ye_total"_s.split(u',');
}

QStringList DetailLedgerCaptions()
{
    return {u"登帐日期"_s, u"凭证号"_s,    u"财产编号"_s,  u"摘要"_s,      u"单价"_s,     u"借方|数量"_s,
            u"借方|金额"_s, u"贷方|数量"_s, u"贷方|金额"_s, u"余额|数量"_s, u"余额|金额"_s};
}

QString QuantityText(const QVariant &value)
{
    if (value.isNull())
        return u""_s;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return NumberText(value.toDouble());
    default:
        return value.toString();
    }
}

double Figure(const QVariant &value)
{
    // A text such as nan or inf also converts successfully, so the finite test is needed to keep
    // it out of the sums; it counts as 0.
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

double LedgerAmount(double value)
{
    return RoundHalfAway(value, 4);
}

LedgerRow FillerRow()
{
    return {u""_s, u""_s, u""_s, u""_s, 0.0, u""_s, 0.0, u""_s, 0.0, u""_s, 0.0, QString()};
}

// With 45 rows and pages of 20 this gives 20 - 1 - 5 = 14, and 45 + 1 + 14 = 60; with 19 rows it
// gives 0, as the total row ends the page.
int FillerCount(int written, int pageRows)
{
    return pageRows - 1 - written % pageRows;
}

ScratchRun WriteDetailLedger(const db::Database &db, const Session &session, const ScratchRun &replaced,
                             const QList<LedgerRow> &rows)
{
    const ScratchRun run = StartScratchRun(db, kDetailLedgerTable, session, replaced);
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const LedgerRow &row : rows)
        values << row.values();
    AppendRows(db, run, DetailLedgerFields() << u"dwbm"_s, values);
    return run;
}

ListQuery DetailLedgerRows(const ScratchRun &run)
{
    return RunRowsList(run, DetailLedgerFields());
}

}  // namespace quorin::ledgers
