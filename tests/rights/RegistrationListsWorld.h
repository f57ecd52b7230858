/*
 * Seeds a small world of units and their 2012 registration rows for list tests, and puts the
 * program's own unit back afterwards. SetUp first keeps the rows of fmb and department, then
 * empties the tables it uses and fills them through small lambdas, one for each kind of row. The
 * level code in xx_1 carries the tree: 001001 and 001002 lie below 001 by prefix. TearDown writes
 * the kept rows back before the base class finishes, so the order of keeping, deleting and
 * restoring must stay as it is.
 */
#pragma once
// Two levels of units in the unit library of 2012 under the top T0 (000): the summary unit S1
// (001) over the reporting units R1 (001001) and R2 (001002), S1 without a parent unit; R1 listed in 2011 too under another
// name. The own unit S1 is named 财政局 in department. Land, vehicles, special equipment and
// leases of 2012 with a land row of 2011 that no 2012 list may show; the own unit's registration
// of 2012.

#include "RightsDb.h"

namespace quorin::rights::test {

class RegistrationListsWorld : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        // the own unit and its name are the program database's: they come back after the test
        m_ownUnit = db().rows(QStringLiteral("select * from fmb"));
        m_departments = db().rows(QStringLiteral("select * from department"));
        // Must come after both tables have been read into the members, or there would be nothing
        // to restore. Of the tables emptied here, TearDown brings back fmb and department.
        for (const char *table : {"hzfmb_nb", "fmb", "department", "n_tgroundmxb", "n_thousemxb", "n_tvehiclemxb",
                                  "n_apparatus", "dwtz", "zccz", "n_tassetreg"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
        using namespace Qt::StringLiterals;
        // Sets no parent for any unit, so a list that needs the tree has to take it from the level
        // code. The code goes into both dwdm and a7.
        const auto unit = [this](const QString &code, const QString &level, const QString &name, const QString &kind,
                                 const QString &year) {
            insert(db(), u"hzfmb_nb"_s,
                   {{u"dwdm"_s, code}, {u"a7"_s, code}, {u"xx_1"_s, level}, {u"a1"_s, name}, {u"tblx"_s, kind},
                    {u"nd"_s, year}});
        };
        unit(u"T0"_s, u"000"_s, u"省财政"_s, u"汇总单位"_s, u"2012"_s);
        unit(u"S1"_s, u"001"_s, u"教育局"_s, u"汇总单位"_s, u"2012"_s);
        unit(u"R1"_s, u"001001"_s, u"一中"_s, u"填报单位"_s, u"2012"_s);
        unit(u"R2"_s, u"001002"_s, u"二中"_s, u"填报单位"_s, u"2012"_s);
        // Same code and level as the 2012 row, with another name, so a query that forgets the year
        // finds R1 twice or under the old name.
        unit(u"R1"_s, u"001001"_s, u"旧一中"_s, u"填报单位"_s, u"2011"_s);
        // The name differs from the 教育局 that fmb and the unit list give S1, so a test can tell
        // which source a heading was taken from.
        insert(db(), u"department"_s, {{u"name"_s, u"财政局"_s}});
        insert(db(), u"fmb"_s,
               {{u"dwdm"_s, u"S1"_s}, {u"a7"_s, u"S1"_s}, {u"a1"_s, u"教育局"_s}, {u"xx_1"_s, u"001"_s},
                {u"a12"_s, u"11010行政单位"_s}, {u"a14"_s, u"35"_s}, {u"tblx"_s, u"汇总单位"_s}});

        // The my_guid is G plus the number, as GL1 for L1, so the row's key and its land number
        // cannot be mistaken for each other.
        const auto land = [this](const QString &code, const QString &level, const QString &year, const QString &id,
                                 double area, double cost) {
            insert(db(), u"n_tgroundmxb"_s,
                   {{u"comid"_s, code}, {u"xx_1"_s, level}, {u"sbnd"_s, year}, {u"my_guid"_s, u"G"_s + id},
                    {u"bzdw"_s, code == u"R1"_s ? u"一中"_s : u"二中"_s}, {u"gdcode"_s, id}, {u"gdname"_s, u"地"_s + id},
                    {u"bulidhouse"_s, area}, {u"groundcost"_s, cost}});
        };
        land(u"R1"_s, u"001001"_s, u"2012"_s, u"L1"_s, 100, 10);
        land(u"R1"_s, u"001001"_s, u"2012"_s, u"L2"_s, 50, 5.5);
        land(u"R2"_s, u"001002"_s, u"2012"_s, u"L3"_s, 30, 3);
        // The 2012 rows add up to area 180 and cost 18.5, with 150 and 15.5 of it for R1. This
        // row's 999 and 99 would stand out in any total.
        land(u"R1"_s, u"001001"_s, u"2011"_s, u"L0"_s, 999, 99);

        // The counts differ but the money is 20 for both, so the totals are 3 vehicles and 40;
        // multiplying money by count would give 60.
        for (const auto &[id, num] : QList<std::pair<QString, double>>{{u"V1"_s, 1}, {u"V2"_s, 2}})
            insert(db(), u"n_tvehiclemxb"_s,
                   {{u"comid"_s, u"R1"_s}, {u"xx_1"_s, u"001001"_s}, {u"sbnd"_s, u"2012"_s}, {u"my_guid"_s, id},
                    {u"bzdw"_s, u"一中"_s}, {u"dvcode"_s, id}, {u"num"_s, num}, {u"moneys"_s, 20.0}});

        // The price is twice the count, 4, 2 and 10 for E1 to E3. The last character of the number
        // becomes the day of purchase, so E3 is bought on 2010-01-03 and a number has to end in a
        // digit from 1 to 9.
        const auto equipment = [this](const QString &code, const QString &level, const QString &id, double num) {
            insert(db(), u"n_apparatus"_s,
                   {{u"comid"_s, code}, {u"xx_1"_s, level}, {u"sbnd"_s, u"2012"_s}, {u"my_guid"_s, id},
                    {u"classifyno"_s, u"专用设备"_s}, {u"fixtureno"_s, id}, {u"buydate"_s, u"2010-01-0"_s + id.right(1)},
                    {u"num"_s, num}, {u"price"_s, num * 2}});
        };
        equipment(u"S1"_s, u"001"_s, u"E1"_s, 2);
        equipment(u"S1"_s, u"001"_s, u"E2"_s, 1);
        equipment(u"R1"_s, u"001001"_s, u"E3"_s, 5);

        insert(db(), u"zccz"_s,
               {{u"comid"_s, u"R2"_s}, {u"xx_1"_s, u"001002"_s}, {u"sbnd"_s, u"2012"_s}, {u"my_guid"_s, u"Z1"_s},
                {u"bzdw"_s, u"二中"_s}, {u"classify"_s, u"房屋"_s}, {u"code"_s, u"Z1"_s}, {u"name"_s, u"门面"_s},
                {u"total"_s, 8.0}, {u"price"_s, 1.5}});

        insert(db(), u"n_tassetreg"_s,
               {{u"comid"_s, u"S1"_s}, {u"comname"_s, u"教育局"_s}, {u"sbnd"_s, u"2012"_s}, {u"addr"_s, u"文化路1号"_s},
                {u"zctotal0"_s, 1234.5}, {u"zctotal1"_s, 1200.0}, {u"others0"_s, 3.25}, {u"zgremark"_s, u"同意"_s},
                {u"zgdate1"_s, u"2013-03-01"_s}});
    }

    void TearDown() override
    {
        // Deletes the test's rows and inserts the kept ones. A table that was empty before is left
        // empty.
        for (const auto &[table, rows] : {std::pair{QStringLiteral("fmb"), &m_ownUnit},
                                          std::pair{QStringLiteral("department"), &m_departments}}) {
            db().execute(QStringLiteral("delete from ") + table);
            for (QVariantMap row : *rows) {
                // The row is a copy, so the kept list is untouched. It goes back without its id
                // and may therefore get a new one.
                row.remove(QStringLiteral("id"));
                insert(db(), table, row);
            }
        }
        RightsDb::TearDown();
    }

private:
    QList<QVariantMap> m_ownUnit;
    QList<QVariantMap> m_departments;
};

}  // namespace quorin::rights::test
