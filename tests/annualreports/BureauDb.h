#pragma once
// The bureau's tables for the tests of its windows: emptied before each test, with helpers that
// load units and report rows as the bureau's loaders do.

#include <QVariantList>

#include "AnnualReportsDb.h"
#include "AssetsDb.h"
#include "core/db/Database.h"

namespace quorin::annualreports::test {

class BureauDb : public AnnualReportsDb {
protected:
    void SetUp() override
    {
        AnnualReportsDb::SetUp();
        for (const char16_t *table : {u"管理局数型", u"g_mgaexcel", u"g_zcfzb", u"g_gdzcb", u"g_yearbbmxb",
                                      u"g_tgroundmxb", u"g_thousemxb", u"g_tvehiclemxb", u"g_tgzgluser",
                                      u"g_tassetreg"})
            db().execute(QStringLiteral("delete from ") + QString::fromUtf16(table));
        db().execute(QStringLiteral("delete from userright where office in ('F', 'A')"));
    }

public:
    static void unit(const QString &code, const QString &parent, const QString &name, const QString &flag = {},
                     const QString &kind = {})
    {
        static int id = 0;
        db().execute(QStringLiteral("insert into 管理局数型 (id, 编号, 单位名称, 单位组织代码, 上级单位代码, 标志, hzbz)"
                                    " values (?, ?, ?, ?, ?, ?, ?)"),
                     {++id, QStringLiteral("N") + code, name, code, parent, flag, kind});
    }
    // A row of the balance sheet (G_ZCFZB) or the fixed-asset table (G_GDZCB) of a unit's year; a
    // null item or amount is stored NULL, and so is the audit's flag unless given.
    static void balance(const QString &code, const QString &name, int row, const QVariant &item, const QVariant &begins,
                        const QVariant &ends, const QString &year = QStringLiteral("2007"), const QVariant &cw = {})
    {
        db().execute(QStringLiteral("insert into g_zcfzb (comid, comname, zbyear, rowss, zbname, begins, ends, cw)"
                                    " values (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {code, name, year, row, item, begins, ends, cw});
    }
    static void fixedAsset(const QString &code, const QString &name, int row, const QVariant &item, const QVariant &amount,
                           const QString &year = QStringLiteral("2007"), const QVariant &cw = {})
    {
        db().execute(QStringLiteral("insert into g_gdzcb (comid, comname, gbyear, rowss, gbname, moneys, cw)"
                                    " values (?, ?, ?, ?, ?, ?, ?)"),
                     {code, name, year, row, item, amount, cw});
    }
protected:
    // Bars the unit (and what hangs below it) for the session's operator.
    void bar(const QString &code)
    {
        db().execute(QStringLiteral("insert into userright (office, userright, code) values ('F', ?, ?)"),
                     {code, session.CurUserID});
    }
};

}  // namespace quorin::annualreports::test
