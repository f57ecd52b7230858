// The printed lease sheet: the header values beside their captions, the item line, and the
// document's other rent standards below them when it has any.

#include <gtest/gtest.h>

#include "LeasesDb.h"
#include "QtPrint.h"
#include "leases/logic/LeaseSheet.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

// Lays out lease sheets from a fixed input and checks the texts that end up on the page. SetUp
// stores two documents of U1, of which only ZL-201000001 has other rent standards, so the two
// tests differ only in the number they pass to input(). The header is checked through the flat
// list of texts, where a value directly follows its caption, and the item line and the stretches
// through lines(), which rebuilds the page row by row.
class LeaseSheet : public test::LeasesDb {
protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        session.CurUnitCode = u"U1"_s;
        for (const QString &djh : {u"ZL-201000001"_s, u"ZL-201000002"_s})
            assets::test::InsertRow(db(), u"ry_zdd"_s, {{u"djh"_s, djh}, {u"dwbm"_s, u"U1"_s}});
        for (const auto &[start, end, price] : {std::tuple{u"2010-01-01"_s, u"2010-06-30"_s, 1000.0},
                                                std::tuple{u"2010-07-01"_s, u"2010-12-31"_s, 1150.5}})
            assets::test::InsertRow(db(), u"zdqtbzmx"_s, {{u"djh"_s, u"ZL-201000001"_s}, {u"startdate"_s, start},
                                                          {u"enddate"_s, end}, {u"zjprice"_s, price}, {u"bz"_s, u"0"_s}});
    }
    static LeaseSheetInput input(const QString &djh)
    {
        // The first group holds the header values and the second the ten columns of the item line.
        // The number the caller passes is what the sheet prints, and it has to match a stored
        // document for its other standards to be found.
        return {{u"001.教育科"_s, u"第一中学"_s, u"王五商行"_s, u"13900000000  0731-1234567"_s, u"李四"_s, u"0731-7654321"_s,
                 u"01.门面"_s, u"02.临街"_s, u"按季交"_s, djh, u"2010-01-01"_s, u"0.05"_s, u"HT-1"_s, u"3000"_s},
                {u"FW001"_s, u"平方米"_s, u"120"_s, u"2010-01-01"_s, u"2010-12-31"_s, u"月"_s, u"1000"_s, u"对月"_s,
                 u"12900"_s, u"门面"_s}};
    }
    // The lines of the sheet's page, each with its texts joined by " | ".
    static QStringList lines(const report::LaidOutDocument &sheet)
    {
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_EQ(sheet.pageCount(), 1);
        QStringList lines = sheet.pageText(0).split(u'\n');
        // simplified() leaves single spaces between the texts of a row, which is why the
        // expectations join their columns with one space.
        for (QString &line : lines)
            line = line.simplified();
        return lines;
    }
};

TEST_F(LeaseSheet, PrintsTheHeaderTheItemAndTheOtherStandards)
{
    const report::LaidOutDocument sheet = LeaseSheetDocument(db(), session.unitScope(), input(u"ZL-201000001"_s));
    const QStringList texts = sheet.texts(0);
    EXPECT_EQ(texts.first(), u"资产出租"_s);
    // every caption is followed by its value
    const QList<QPair<QString, QString>> values{
        {u"财政对应科室："_s, u"001.教育科"_s}, {u"产权单位："_s, u"第一中学"_s},  {u"承租户："_s, u"王五商行"_s},
        {u"联系人："_s, u"李四"_s},             {u"出租类别："_s, u"01.门面"_s},    {u"项目名称："_s, u"02.临街"_s},
        {u"单据号："_s, u"ZL-201000001"_s},     {u"日期："_s, u"2010-01-01"_s},     {u"合同号："_s, u"HT-1"_s},
        {u"保证金："_s, u"3000"_s},             {u"滞纳金率："_s, u"0.05%/天"_s},   {u"备注："_s, u"按季交"_s}};
    // A caption that is missing gives index -1, so the lookup falls on the first text, the title,
    // and the comparison fails.
    for (const auto &[caption, value] : values)
        EXPECT_EQ(texts.value(texts.indexOf(caption) + 1), value) << caption;
    // This caption stands twice, for the tenant and for the contact, and indexOf would find only
    // the first, so it is counted instead.
    EXPECT_EQ(texts.count(u"联系电话："_s), 2);

    const QStringList headings{u"资产编号"_s, u"出租计量单位"_s, u"出租数量"_s, u"起租日期"_s, u"止租日期"_s,
                               u"计算方式"_s, u"租金标准"_s,     u"交租方式"_s, u"租金额"_s,   u"备注"_s};
    const QStringList item{u"FW001"_s,  u"平方米"_s, u"120"_s,  u"2010-01-01"_s, u"2010-12-31"_s,
                           u"月"_s,     u"1000"_s,   u"对月"_s, u"12900"_s,      u"门面"_s};
    const QStringList page = lines(sheet);
    EXPECT_TRUE(page.contains(headings.join(u' '))) << page.join(u"\n"_s).toStdString();
    EXPECT_TRUE(page.contains(item.join(u' '))) << page.join(u"\n"_s).toStdString();
    // the stretches, in the order they were entered, after their heading
    const qsizetype other = page.indexOf(u"其他租金标准："_s);
    // Fatal, since with -1 the slice below would start at the top of the page and report a
    // misleading difference.
    ASSERT_GE(other, 0) << page.join(u"\n"_s).toStdString();
    // The three rows are the column heading and both stretches; the stored 1000.0 prints as 1000,
    // without decimals, and 1150.5 keeps its one.
    EXPECT_EQ(page.mid(other + 1, 3), QStringList({u"起始日期 结束日期 租金标准"_s, u"2010-01-01 2010-06-30 1000"_s,
                                                   u"2010-07-01 2010-12-31 1150.5"_s}));
}

TEST_F(LeaseSheet, WithoutOtherStandardsTheTitleAndTheItemLineAlone)
{
    const report::LaidOutDocument sheet = LeaseSheetDocument(db(), session.unitScope(), input(u"ZL-201000002"_s));
    const QStringList page = lines(sheet);
    EXPECT_FALSE(sheet.allTexts().contains(u"其他租金标准："_s));
    EXPECT_FALSE(sheet.allTexts().contains(u"起始日期"_s));
    // The item line being the last one proves that nothing is printed below it.
    EXPECT_EQ(page.last(), u"FW001 平方米 120 2010-01-01 2010-12-31 月 1000 对月 12900 门面"_s) << page.join(u"\n"_s).toStdString();
}

}  // namespace
}  // namespace quorin::leases
