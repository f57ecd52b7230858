#pragma once
// The building tests' database with what hangs on a card, seeded for the disposal tests: the card
// "20200001" in both units (U1 第一中学, U2 第二中学), each with an expansion, a room, a condition
// record, a depreciation base and a change record, as the editors and the depreciation run leave
// them.

#include "BuildingsDb.h"

namespace quorin::buildings::test {

class DisposalDb : public BuildingsDb {
protected:
    static inline const QString kCode = QStringLiteral("20200001");

    static void storeExpansionForDisposal(const QString &code, const QString &unit)
    {
        db().execute(QStringLiteral("insert into houseexpand (code,name,buildyear,buildarea,total,state,optiondate,dwbm) "
                                    "values (?,'扩建',?,50,500,'0','2021-01-01',?)"),
                     {code, QStringLiteral("2021-01-01"), unit});
    }
    static void storeRoomForDisposal(const QString &code, const QString &unit)
    {
        db().execute(QStringLiteral("insert into room (housecode,roomcode,fj_name,state,dwbm) values (?,'101','教室','0',?)"),
                     {code, unit});
    }
    static void storeConditionForDisposal(const QString &code, const QString &unit)
    {
        db().execute(QStringLiteral("insert into housestates (housecode,housename,optiondate,states,state,dwbm) "
                                    "values (?,'教学楼','2021-06-01','完好','0',?)"),
                     {code, unit});
    }
    // Value 1000 over 10 years, 5% residual, 24 months and 190 accrued: a new value of 1200 then
    // spreads 1200 - 60 over the 96 months left, 11.875 a month.
    static void storeDepreciationBaseForDisposal(const QString &code, const QString &unit, int monthsAccrued = 24)
    {
        db().execute(QStringLiteral("insert into zjbase (classify,drinum,driname,dwbm,source,zjns,czl,monthzj,ljzj,jz,"
                                    "monthzje,bqyjzj,zjstate) values ('房屋',?,'教学楼',?,1000,10,5,?,190,810,7.917,7.917,'在提')"),
                     {code, unit, monthsAccrued});
    }
    static void storeChangeForDisposal(const QString &code, const QString &unit)
    {
        db().execute(QStringLiteral("insert into bdk (sj,type,classify,code,name,sign,dwbm) values ('2021-03-01','房屋','修改',?,'教学楼','0',?)"),
                     {code, unit});
    }

    // The card of kCode in both units, with everything that hangs on it; the U1 card's value is
    // 1000. Returns the U1 card's id.
    static int seedTwoUnits(const QVariantMap &extra = {})
    {
        QVariantMap mine{{"total", 1000.0}, {"voucher", QStringLiteral("PZ-7")}, {"field1", QStringLiteral("初中部")},
                         {"dutyman", QStringLiteral("王五")}, {"buildyear", QStringLiteral("1998-09-01")},
                         {"optiondate", QStringLiteral("2020-03-01")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            mine.insert(it.key(), it.value());
        const int id = storeHouse(kCode, QStringLiteral("U1"), mine);
        storeHouse(kCode, QStringLiteral("U2"), {{"optiondate", QStringLiteral("2020-03-01")}});
        for (const QString &unit : {QStringLiteral("U1"), QStringLiteral("U2")}) {
            storeExpansionForDisposal(kCode, unit);
            storeRoomForDisposal(kCode, unit);
            storeConditionForDisposal(kCode, unit);
            storeDepreciationBaseForDisposal(kCode, unit);
            storeChangeForDisposal(kCode, unit);
        }
        return id;
    }

    // What a table column holds for the card of kCode in U1 (mine) and in U2 (other).
    struct UnitRows {
        const char *table;
        const char *column;
        const char *codeColumn;
        const char *mine;
        const char *other;
    };
    static void expectUnitRows(std::initializer_list<UnitRows> rows)
    {
        for (const UnitRows &r : rows) {
            SCOPED_TRACE(std::string(r.table) + "." + r.column);
            const QString table = QString::fromLatin1(r.table), column = QString::fromLatin1(r.column);
            const QString key = QString::fromLatin1(r.codeColumn);
            EXPECT_EQ(valueOf(table, column, QStringLiteral("U1"), key).toString(), QString::fromUtf8(r.mine));
            EXPECT_EQ(valueOf(table, column, QStringLiteral("U2"), key).toString(), QString::fromUtf8(r.other));
        }
    }

    // A value of a row hanging on the card of kCode in a unit.
    static QVariant valueOf(const QString &table, const QString &column, const QString &unit,
                            const QString &codeColumn = QStringLiteral("code"))
    {
        return db().scalar(QStringLiteral("select %1 from %2 where %3=? and dwbm=?").arg(column, table, codeColumn), {kCode, unit});
    }
};

}  // namespace quorin::buildings::test
