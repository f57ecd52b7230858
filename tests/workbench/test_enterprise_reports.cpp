// The enterprise quick reports: covers added, refused as duplicates, changed and re-keyed with
// their sheets; the hierarchy walked down and up; deletions and emptying; the industry report
// sets read from their text; on both engines.
#include <gtest/gtest.h>

#include "EnterpriseReportDb.h"
#include "Refusals.h"
#include "workbench/logic/EnterpriseReports.h"
#include "workbench/logic/EnterpriseSheets.h"

namespace quorin::workbench::test {

namespace {

using namespace Qt::StringLiterals;
using quorin::test::RefusalOf;

QHash<QString, QString> typedCover(const QString &name, const QString &qydm, const QString &type)
{
    QHash<QString, QString> fields;
    for (const QString &c : CoverFieldColumns())
        fields.insert(c, QString());
    fields.insert(u"dwmc"_s, name);
    fields.insert(u"qydm"_s, qydm);
    fields.insert(u"bblx"_s, type);
    fields.insert(u"qyhy"_s, u"01;05;"_s);
    return fields;
}

QStringList coverCodes(const QList<EnterpriseCover> &covers)
{
    QStringList list;
    for (const EnterpriseCover &c : covers)
        list << c.code;
    return list;
}

class EnterpriseReports : public EnterpriseReportDb {};

TEST_F(EnterpriseReports, ACoverIsAddedUnderItsComposedCodeAndADuplicateWritesNothing)
{
    CoverSave add{true, {}, u"03"_s, typedCover(u"新企业"_s, u"5001"_s, u"0"_s)};
    const CoverSaved saved = SaveCover(db(), add);
    EXPECT_EQ(saved.code, u"5001030"_s);   // a short enterprise code makes a short unique code
    EXPECT_EQ(saved.message, u"单位代码信息添加成功!"_s);
    const EnterpriseCover cover = CoverOf(db(), saved.code);
    EXPECT_EQ(cover.period, u"03"_s);
    EXPECT_EQ(cover.level.toInt(), 0);   // the default makes it a top-level enterprise
    EXPECT_EQ(coverCodes(EnterpriseList(db(), u"03"_s, true)), QStringList{u"5001030"_s});

    // the same enterprise in another report type is another cover
    add.fields.insert(u"bblx"_s, u"9"_s);
    EXPECT_EQ(SaveCover(db(), add).code, u"5001039"_s);

    add.fields.insert(u"dwmc"_s, u"重名"_s);
    const Refusal duplicate = RefusalOf([&] { SaveCover(db(), add); });
    EXPECT_EQ(duplicate.message(), u"唯一主代码：5001039重复,\r请检查企业代码,时期,报表类型是否有误"_s);
    EXPECT_EQ(duplicate.field(), u"qydm"_s);
    EXPECT_EQ(count(u"select count(*) from qyfmdm"_s), 2);
    EXPECT_EQ(CoverOf(db(), u"5001039"_s).field(u"dwmc"_s), u"新企业"_s);
}

TEST_F(EnterpriseReports, RequiredFieldsAndLengthsAreRefusedNamingTheField)
{
    const struct {
        const char *column;
        QString value;
        QString message;
    } cases[] = {
        {"dwmc", QString(), u"企业名称是必填的,不能为空!"_s},
        {"qydm", QString(), u"本企业代码是必填的,不能为空!"_s},
        {"bblx", QString(), u"报表类型是必填的,不能为空!"_s},
        {"qydm", u"1234567890"_s, u"本企业代码不能超过9个字符（现有10个字符）"_s},
        {"ctqh", u"123456"_s, u"区号不能超过5个字符（现有6个字符）"_s},
    };
    for (const auto &c : cases) {
        CoverSave add{true, {}, u"03"_s, typedCover(u"企业"_s, u"7001"_s, u"0"_s)};
        add.fields.insert(QString::fromLatin1(c.column), c.value);
        const Refusal refusal = RefusalOf([&] { SaveCover(db(), add); });
        EXPECT_EQ(refusal.message(), c.message) << c.column;
        EXPECT_EQ(refusal.field(), QString::fromLatin1(c.column));
    }
    EXPECT_EQ(count(u"select count(*) from qyfmdm"_s), 0);
}

// Changing the enterprise code or the report type moves the cover and its four sheets to the new
// unique code in one step; a new code that exists is refused and nothing moves.
TEST_F(EnterpriseReports, AChangedEnterpriseCodeReKeysTheCoverAndItsSheets)
{
    seedGroup();
    const QString old = u"400000001030"_s;
    for (const SheetDefinition &sheet : EnterpriseSheets())
        SaveSheet(db(), sheet, old, ZeroFilled(sheet, {}));

    CoverSave change{false, old, u"03"_s, CoverOf(db(), old).fields};
    change.fields.insert(u"dwmc"_s, u"改名企业"_s);
    EXPECT_EQ(SaveCover(db(), change).code, old);   // another field alone keeps the code
    EXPECT_EQ(CoverOf(db(), old).field(u"dwmc"_s), u"改名企业"_s);

    change.fields.insert(u"qydm"_s, u"400000009"_s);
    const CoverSaved saved = SaveCover(db(), change);
    EXPECT_EQ(saved.code, u"400000009030"_s);
    EXPECT_EQ(saved.message, u"单位代码信息修改成功!"_s);
    for (const QString &table : {u"qyfmdm"_s, u"qyqybb"_s, u"qyfxzb"_s, u"qysczb"_s, u"qygdzc"_s}) {
        EXPECT_EQ(count(u"select count(*) from "_s + table + u" where sys_zdm=?"_s, {saved.code}), 1) << table;
        EXPECT_EQ(count(u"select count(*) from "_s + table + u" where sys_zdm=?"_s, {old}), 0) << table;
    }

    // the report type of the head office's cover to 0 would make 100000001030, which is free;
    // the first branch's code changed to the second's is not
    CoverSave clash{false, u"200000001030"_s, u"03"_s, CoverOf(db(), u"200000001030"_s).fields};
    clash.fields.insert(u"qydm"_s, u"200000002"_s);
    EXPECT_EQ(RefusalOf([&] { SaveCover(db(), clash); }).message(), DuplicateCoverText(u"200000002030"_s));
    EXPECT_EQ(CoverOf(db(), u"200000001030"_s).field(u"qydm"_s), u"200000001"_s);
}

TEST_F(EnterpriseReports, TheHierarchyIsWalkedDownAndUp)
{
    seedGroup();
    EXPECT_EQ(EnterprisePeriods(db()), (QStringList{u"03"_s, u"04"_s}));
    const QList<EnterpriseCover> top = EnterpriseList(db(), u"03"_s, true);
    EXPECT_EQ(coverCodes(top), (QStringList{u"100000001039"_s, u"400000001030"_s}));
    EXPECT_EQ(EnterpriseList(db(), u"03"_s, false).size(), 5);

    const QList<EnterpriseCover> branches = SubordinatesOf(db(), u"03"_s, top.at(0));
    EXPECT_EQ(coverCodes(branches), (QStringList{u"200000001030"_s, u"200000002030"_s}));
    EXPECT_TRUE(SubordinatesOf(db(), u"03"_s, top.at(1)).isEmpty());   // no subordinates: nothing changes
    const QList<EnterpriseCover> workshops = SubordinatesOf(db(), u"03"_s, branches.at(0));
    EXPECT_EQ(coverCodes(workshops), QStringList{u"300000001030"_s});

    // up from the workshop: its superior and the enterprises beside it
    const SuperiorLevel up = SuperiorLevelOf(db(), u"03"_s, workshops.at(0));
    EXPECT_TRUE(up.found);
    EXPECT_EQ(coverCodes(up.covers), (QStringList{u"200000001030"_s, u"200000002030"_s}));
    // up from a branch (level 1): back to the period's top level
    EXPECT_TRUE(SuperiorLevelOf(db(), u"03"_s, branches.at(1)).backToTop);
    // a top-level enterprise has no superior
    const SuperiorLevel none = SuperiorLevelOf(db(), u"03"_s, top.at(1));
    EXPECT_FALSE(none.found);
    EXPECT_FALSE(none.backToTop);
}

TEST_F(EnterpriseReports, DeletionsAndEmptyingReachTheirRowsOnly)
{
    seedGroup();
    for (const QString &code : {u"400000001030"_s, u"100000001039"_s})
        for (const SheetDefinition &sheet : EnterpriseSheets())
            SaveSheet(db(), sheet, code, ZeroFilled(sheet, {}));
    DeleteSheetRow(db(), u"QYFXZB"_s, u"400000001030"_s);
    EXPECT_EQ(count(u"select count(*) from qyfxzb"_s), 1);
    DeleteCover(db(), u"400000001030"_s);
    EXPECT_TRUE(CoverOf(db(), u"400000001030"_s).isEmpty());
    for (const QString &table : {u"qyqybb"_s, u"qysczb"_s, u"qygdzc"_s})
        EXPECT_EQ(count(u"select count(*) from "_s + table), 1) << table;
    EXPECT_EQ(FirstCover(db()).code, u"100000001039"_s);

    ClearEnterpriseReports(db());
    for (const QString &table : {u"qyfmdm"_s, u"qyqybb"_s, u"qyfxzb"_s, u"qysczb"_s, u"qygdzc"_s})
        EXPECT_EQ(count(u"select count(*) from "_s + table), 0) << table;
    EXPECT_GT(count(u"select count(*) from mjszdq"_s), 0);   // the code tables stay
}

TEST_F(EnterpriseReports, RegionsAndIndustriesAreFoundByTheirCodesBeginning)
{
    EXPECT_EQ(FindRegion(db(), u"4403"_s).text(), u"440300 | 深圳市"_s);
    EXPECT_TRUE(FindRegion(db(), u"99"_s).code.isEmpty());
    EXPECT_TRUE(FindRegion(db(), u"%"_s).code.isEmpty());   // typed text, not a pattern
    EXPECT_EQ(FindIndustry(db(), u"441"_s).code, u"4410"_s);
    EXPECT_EQ((QList<int>{RegionLevel(u"440000"_s), RegionLevel(u"440300"_s), RegionLevel(u"440304"_s)}),
              (QList<int>{0, 1, 2}));
    EXPECT_EQ((QList<int>{IndustryLevel(u"4400"_s), IndustryLevel(u"4410"_s), IndustryLevel(u"4411"_s)}),
              (QList<int>{0, 1, 2}));
}

TEST(EnterpriseIndustrySets, AreReadInStepsOfThreeCharacters)
{
    const struct {
        QString text;
        QList<int> sets;
    } cases[] = {
        {u"01;05;"_s, {1, 5}},
        {u"16;10;"_s, {16, 10}},
        {u"1"_s, {}},                                          // a step of one character gives no code
        {u"01;;;03;"_s, {1}},                                  // steps that are no codes give none
        {u"01;02;03;04;05;06;07;08;09;10;11;12;13;14;15;16;01;"_s, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {u"99;02;"_s, {2}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadIndustrySets(c.text), c.sets) << c.text.toStdString();
    EXPECT_EQ(IndustrySetsText({5, 1}), u"01;05;"_s);
    EXPECT_EQ(IndustrySetNames({1, 5}), u"01 | 电力企业05 | 航空企业"_s);
}

}  // namespace

}  // namespace quorin::workbench::test
