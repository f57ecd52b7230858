// The finance code list: refreshed from the run's units' cards, unnamed rows dropped for those
// units only, and looked up as the task builders do.
#include <gtest/gtest.h>

#include "FinanceWorld.h"
#include "core/data/AssetKinds.h"
#include "financeexchange/logic/FinanceCodes.h"
#include "financeexchange/logic/FinanceUnits.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

// Shares its name with the class under test, so inside the test bodies the plain name means this
// fixture and the product's class has to be written as financeexchange::FinanceCodes.
class FinanceCodes : public FinanceWorld {
protected:
    // Takes the table and column names from the kind's description, so one helper fills equipment
    // and furniture tables alike.
    void addCard(const QString &key, const QString &unit, const QString &department, const QString &person,
                 const QString &place)
    {
        const AssetKind &k = KindOf(key);
        // The running number keeps the codes apart: the test's three calls give U11, U12 and U23.
        QVariantMap row{{k.unitColumn, unit}, {k.codeColumn, unit + QString::number(++m_cards)}};
        row.insert(k.departmentColumn, department);
        // A kind without a purchaser column has an empty name here; inserting under it would put a
        // nameless column into the row, so the person is left out instead.
        if (!k.exchange.purchaser.isEmpty())
            row.insert(k.exchange.purchaser, person);
        row.insert(k.placeColumn, place);
        assets::test::InsertRow(db(), k.table, row);
    }
    // The fixed code 9 marks a hand-made row: the refreshed codes below all start with 0, so a
    // leftover shows up at once.
    void addCodeRow(const QString &unit, const QString &classify, const QString &name)
    {
        db().execute(u"insert into jc_bmls (g_id, rwid, stdcode, stdname, classify, dwbm) values ('G', '9', '9', ?, ?, ?)"_s,
                     {name, classify, unit});
    }
    ScratchRun startRun(const QStringList &units)
    {
        db::Transaction t(db(), db::TransactionStart::Writing);
        ScratchRun run = StartFinanceRun(db(), session, units);
        t.commit();
        return run;
    }
    // Joins code and name with a space, so an unnamed row reads as its code followed by a bare
    // space.
    QStringList names(const QString &unit, const QString &classify)
    {
        QStringList list;
        for (const QVariantMap &row :
             db().rows(u"select stdcode, stdname from jc_bmls where dwbm=? and classify=? order by stdcode"_s,
                       {unit, classify}))
            list << row.value(u"stdcode"_s).toString() + u' ' + row.value(u"stdname"_s).toString();
        return list;
    }

private:
    int m_cards = 0;
};

}  // namespace

TEST_F(FinanceCodes, Refresh)
{
    // The first two cards spell one department in two ways and share a person but not a place, so
    // U1 should get one department, one person and two places. The third has neither person nor
    // place, which leaves U2 with the default rows for both.
    addCard(u"equipment"_s, u"U1"_s, u"1.办公室"_s, u"张三"_s, u"一楼"_s);
    addCard(u"furniture"_s, u"U1"_s, u"办公室"_s, u"张三"_s, u"二楼"_s);
    addCard(u"equipment"_s, u"U2"_s, u"2、教务处"_s, QString(), QString());
    addCodeRow(u"U2"_s, u"使用部门"_s, u"旧部门"_s);   // replaced by the refresh
    addCodeRow(u"U3"_s, u"使用部门"_s, QString());      // outside the run: stays
    addCodeRow(u"U3"_s, u"使用部门"_s, u"财务处"_s);
    const ScratchRun run = startRun({u"U1"_s, u"U2"_s});

    RefreshFinanceCodes(db(), session, run, u"2024"_s);

    // The default row comes first, and a named row appends a number to its code: 0010 gives 00101,
    // and for persons 001 gives 0011. The leading "1." is cut off before names are compared, so
    // both spellings share one row.
    EXPECT_EQ(names(u"U1"_s, u"使用部门"_s), (QStringList{u"0010 默认部门"_s, u"00101 办公室"_s}));
    EXPECT_EQ(names(u"U1"_s, u"使用人"_s), (QStringList{u"001 默认使用人"_s, u"0011 张三"_s}));
    EXPECT_EQ(names(u"U1"_s, u"存放地点"_s),
              (QStringList{u"0010 默认存放地点"_s, u"00101 一楼"_s, u"00102 二楼"_s}));
    // The old row with code 9 is gone, and "2、" is cut off just as "1." was.
    EXPECT_EQ(names(u"U2"_s, u"使用部门"_s), (QStringList{u"0010 默认部门"_s, u"00101 教务处"_s}));
    EXPECT_EQ(names(u"U2"_s, u"使用人"_s), QStringList{u"001 默认使用人"_s});
    EXPECT_EQ(names(u"U3"_s, u"使用部门"_s), (QStringList{u"9 "_s, u"9 财务处"_s}));
    // Finding the row by the bare name shows that the shortened name is what is stored. The other
    // columns tie it to its unit: U2 is the second of the world's units, hence index 1.
    const QVariantMap row = db().row(u"select orgid, ztyear, xx_1, unitid, rwid from jc_bmls where dwbm='U2' and stdname='教务处'"_s);
    EXPECT_EQ(row.value(u"orgid"_s).toString(), WorldUnits()[1].guid);
    EXPECT_EQ(row.value(u"ztyear"_s).toString(), u"2024"_s);
    EXPECT_EQ(row.value(u"xx_1"_s).toString(), u"001001"_s);
    EXPECT_EQ(row.value(u"unitid"_s).toString(), u"2"_s);
    EXPECT_EQ(row.value(u"rwid"_s).toString(), u"00101"_s);

    // an unnamed row of a run unit goes even when the list is kept; another unit's stays
    addCodeRow(u"U1"_s, u"使用部门"_s, QString());
    DropUnnamedFinanceCodes(db(), session, run);
    // Two unnamed rows existed before the call, the one just added to U1 and the one of U3, so a
    // count of 1 means exactly one was dropped.
    EXPECT_EQ(count(u"jc_bmls"_s, u"coalesce(stdname,'')=''"_s), 1);

    const financeexchange::FinanceCodes codes = LoadFinanceCodes(db(), run);
    // The lookups run while this table is built, before the loop. Within the run, an unknown or
    // empty name falls back to the default row, while a unit outside it gives an empty string even
    // though U3 has a stored row with that very name.
    const struct {
        const char *what;
        QString found;
        QString expected;
    } cases[] = {
        {"named after its number and point", codes.rwid(CodeKind::Department, u"U1"_s, u"1.办公室"_s), u"00101"_s},
        {"named whole", codes.stdcode(CodeKind::Department, u"U1"_s, u"办公室"_s), u"00101"_s},
        {"unknown name takes the default", codes.rwid(CodeKind::Department, u"U1"_s, u"财务处"_s), u"0010"_s},
        {"empty name takes the default", codes.stdcode(CodeKind::Place, u"U2"_s, QString()), u"0010"_s},
        {"person", codes.stdcode(CodeKind::Person, u"U1"_s, u"张三"_s), u"0011"_s},
        {"person default", codes.rwid(CodeKind::Person, u"U2"_s, u"李四"_s), u"001"_s},
        {"other unit's name is not this unit's", codes.rwid(CodeKind::Department, u"U1"_s, u"教务处"_s), u"0010"_s},
        {"coded name", codes.codedName(CodeKind::Department, u"U2"_s, u"2、教务处"_s), u"教务处"_s},
        {"coded name of an unknown name", codes.codedName(CodeKind::Place, u"U1"_s, u"地下室"_s), u"默认存放地点"_s},
        {"unit outside the run", codes.rwid(CodeKind::Department, u"U3"_s, u"财务处"_s), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.found, c.expected) << c.what;

    // the persons' task file: the run's units only, by level code
    const TaskRecords persons = CodeListRecords(db(), run, CodeListKind(26));
    EXPECT_EQ(persons.columns().first(4), (QStringList{u"G_ID"_s, u"RWID"_s, u"STDCODE"_s, u"STDNAME"_s}));
    QStringList rows;
    // Leaves out field 0, the G_ID that a refresh gives anew, and field 4, which is not checked
    // here.
    for (const QStringList &record : persons.records())
        rows << record.mid(1, 3).join(u' ') + u' ' + record.mid(5).join(u' ');
    EXPECT_EQ(rows, (QStringList{u"001 001 默认使用人 2024 使用人 U1 1 001"_s, u"0011 0011 张三 2024 使用人 U1 1 001"_s,
                                 u"001 001 默认使用人 2024 使用人 U2 2 001001"_s}));
}

}  // namespace quorin::financeexchange::test
