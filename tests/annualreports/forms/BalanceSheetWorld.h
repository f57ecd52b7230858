#pragma once
// The unit library of the balance-sheet tests: the own unit OWN (a department's name) and the
// summary unit TOP (省直属局, current) with six units below it, A1 .. A6 in 序号 order, their
// fixed-asset totals 10, 20 .. 60 and TOP's 1000; A3 is barred for the operator; G1 (total 5)
// hangs below A1 and G2 below G1. TearDown gives the tests after it the asset tests' library again.

#include "AnnualReportsDb.h"
#include "FormDriver.h"
#include "core/data/Session.h"

namespace quorin::annualreports::test {

class BalanceSheetWorld : public AnnualReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnnualReportsDb::SetUp();
        using namespace Qt::StringLiterals;
        for (const QString &table : {u"fmb"_s, u"hzfmb"_s, u"department"_s, u"zcfzb_hz"_s})
            db().execute(u"delete from "_s + table);
        db().execute(u"insert into fmb (dwdm, a7, updwdm, a1, xx_1) values ('OWN', 'OWN', '', '本单位', '1')"_s);
        db().execute(u"insert into department (name, state1) values ('本单位', '1')"_s);
        const QString unit = u"insert into hzfmb (dwdm, a7, updwdm, a1, xx_1, shenh, hzbz, alltotal) values (?, ?, ?, ?, ?, ?, ?, ?)"_s;
        db().execute(unit, {u"TOP"_s, u"TOP"_s, u""_s, u"省直属局"_s, u"1"_s, u"01"_s, u"汇总"_s, 1000.0});
        for (int i = 1; i <= 6; ++i)
            db().execute(unit, {u"A%1"_s.arg(i), u"A%1"_s.arg(i), u"TOP"_s, u"直属单位%1"_s.arg(i), u"1%1"_s.arg(i),
                                u"%1"_s.arg(i + 1, 2, 10, QLatin1Char('0')), u""_s, 10.0 * i});
        db().execute(unit, {u"G1"_s, u"G1"_s, u"A1"_s, u"基层单位"_s, u"11G1"_s, u"20"_s, u""_s, 5.0});
        db().execute(unit, {u"G2"_s, u"G2"_s, u"G1"_s, u"基层分校"_s, u"11G1G2"_s, u"21"_s, u""_s, 1.0});
        db().execute(u"insert into userright (code, userright, office) values (?, 'A3', 'F')"_s, {session.CurUserID});
        session.loadBarredUnits(db());
        session.chooseDefaultUnit(u"TOP"_s, u"省直属局"_s);
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        db().execute(QStringLiteral("delete from userright where office in ('F','A')"));
        db().execute(QStringLiteral("delete from zcfzb_hz"));
        seedUnitLibrary();
    }

    void addCell(const QString &unit, int sheet, int rowPos, int colPos, double value)
    {
        db().execute(QStringLiteral("insert into zcfzb_hz (dwbm, rsid, rowpos, colpos, datavalue) values (?, ?, ?, ?, ?)"),
                     {unit, sheet, rowPos, colPos, value});
    }
};

}  // namespace quorin::annualreports::test
