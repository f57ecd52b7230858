// The registration form's detail lists over a two-level fixture: subtotals per unit of the year
// in the three view modes, the parent's name or the own unit's, the special equipment of exactly
// the selected unit's level code, other years' rows and units left out; the register and the
// certificate as laid out, and the workbook read back.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "RegistrationListsWorld.h"
#include "office/SpreadsheetReader.h"
#include "rights/logic/RegistrationLists.h"
#include "rights/logic/RegistrationPrints.h"

namespace quorin::rights::test {

using namespace Qt::StringLiterals;

namespace {

// The two helpers feed the tests below: rows() runs one detail list against the seeded database
// and brief() flattens its rows to text, so that order, subtotals and figures are compared in a
// single assertion. printRequest() serves the tests that lay out pages or write the workbook. All
// of them read through the session's visible-unit scope, so an expected figure depends on both the
// seeded rows and that scope.
class RegistrationLists : public RegistrationListsWorld {
protected:
    // The year is fixed at 2012 while the level code and view mode vary. The key picks one list
    // from the queries built for that request, and only that one is run.
    QList<QVariantMap> rows(const QString &key, const QString &level, const QString &mode = u"全部"_s) const
    {
        RegistrationListRequest r;
        r.year = u"2012"_s;
        r.levelCode = level;
        r.viewMode = mode;
        return RegistrationListQueries(db(), session.unitScopeOfVisibleUnits(), r).value(key).rows(db());
    }
    // "level guid field" per row: a subtotal row shows its guid XXXXXXX
    static QStringList brief(const QList<QVariantMap> &rows, const QString &field)
    {
        // Figures are compared as text, so a sum must print as 180 and not 180.00. Row order
        // counts too, since the result is a list.
        QStringList out;
        for (const QVariantMap &r : rows)
            out << u"%1 %2 %3"_s.arg(r.value(u"xx_1"_s).toString(), r.value(u"my_guid"_s).toString(),
                                     r.value(field).toString());
        return out;
    }
    RegistrationPrintRequest printRequest() const
    {
        RegistrationPrintRequest r;
        r.year = u"2012"_s;
        r.levelCode = u"001"_s;
        // The name is passed in beside the level code, and the print test expects it after 编制单位.
        r.unitName = u"教育局"_s;
        return r;
    }
};

}  // namespace

TEST_F(RegistrationLists, TheLandListSubtotalsEveryUnitOfTheYearInEachViewMode)
{
    // Subtotals roll up by level code: 001001 has 100 + 50 = 150, 001002 has 30, and 001, with no
    // land card of its own here, has 150 + 30 = 180. Each subtotal stands before the rows it
    // covers.
    const QStringList all = {u"001 XXXXXXX 180"_s,     u"001001 XXXXXXX 150"_s, u"001001 GL1 100"_s,
                             u"001001 GL2 50"_s,       u"001002 XXXXXXX 30"_s,  u"001002 GL3 30"_s};
    struct Case {
        QString level, mode;
        QStringList expected;
    };
    // 全部 gives subtotals and cards, 汇总 the subtotals alone, 明细 the cards alone. Selecting 001001
    // drops both its parent's subtotal and its sibling 001002.
    const QList<Case> cases = {
        {u"001"_s, u"全部"_s, all},
        {u"001"_s, u"汇总"_s, {u"001 XXXXXXX 180"_s, u"001001 XXXXXXX 150"_s, u"001002 XXXXXXX 30"_s}},
        {u"001"_s, u"明细"_s, {u"001001 GL1 100"_s, u"001001 GL2 50"_s, u"001002 GL3 30"_s}},
        {u"001001"_s, u"全部"_s, {u"001001 XXXXXXX 150"_s, u"001001 GL1 100"_s, u"001001 GL2 50"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(brief(rows(u"land"_s, c.level, c.mode), u"bulidhouse"_s), c.expected)
            << c.level.toStdString() << " " << c.mode.toStdString();

    // Index 1 is the subtotal of 001001, after that of 001. It reuses the card columns: the
    // address holds the word 小计 and the card number holds the count of cards, 2 for GL1 and GL2.
    const QVariantMap subtotal = rows(u"land"_s, u"001"_s).at(1);
    EXPECT_EQ(subtotal.value(u"bzdw"_s).toString(), u"一中"_s);
    EXPECT_EQ(subtotal.value(u"gdname"_s).toString(), u"一中"_s);
    EXPECT_EQ(subtotal.value(u"groundadd"_s).toString(), u"小计"_s);
    EXPECT_EQ(subtotal.value(u"groundcard"_s).toString(), u"2"_s);
    EXPECT_DOUBLE_EQ(subtotal.value(u"groundcost"_s).toDouble(), 15.5);
}

TEST_F(RegistrationLists, ARowNamesTheUnitAboveItOrTheOwnUnit)
{
    const QList<QVariantMap> land = rows(u"land"_s, u"001"_s);
    QStringList parents;
    for (const QVariantMap &r : land)
        parents << r.value(u"upname"_s).toString();
    // the top unit has no parent in the library: the own unit's name; 2011's name of R1 is not read
    EXPECT_EQ(parents, (QStringList{u"财政局"_s, u"教育局"_s, u"教育局"_s, u"教育局"_s, u"教育局"_s, u"教育局"_s}));
    for (const QVariantMap &r : land)
        EXPECT_NE(r.value(u"bzdw"_s).toString(), u"旧一中"_s);
}

TEST_F(RegistrationLists, InstrumentsShowOnlyTheSelectedUnitsOwnRows)
{
    // Unlike the land list, the subtotal of 001 does not take in the unit below it: 2 + 1 = 3
    // covers E1 and E2, while E3 under 001001 stays out.
    EXPECT_EQ(brief(rows(u"instruments"_s, u"001"_s), u"num"_s),
              (QStringList{u"001 XXXXXXX 3"_s, u"001 E1 2"_s, u"001 E2 1"_s}));
    // The running number counts the subtotal row as well, so the first card, E1, is number 2 and
    // E2 is number 3.
    const QList<QVariantMap> numbered = rows(u"instruments"_s, u"001"_s);
    EXPECT_EQ(numbered.at(0).value(u"xh"_s).toInt(), 1);
    EXPECT_EQ(numbered.at(2).value(u"xh"_s).toInt(), 3);
    EXPECT_EQ(brief(rows(u"instruments"_s, u"001001"_s), u"price"_s), (QStringList{u"001001 XXXXXXX 10"_s, u"001001 E3 10"_s}));
    // the top totals every unit's special equipment, and lists the rows of its own level code alone
    EXPECT_EQ(brief(rows(u"instruments"_s, u"000"_s), u"num"_s), QStringList{u"000 XXXXXXX 8"_s});
}

TEST_F(RegistrationLists, VehiclesSumTheirNumberAndALeaseSubtotalNamesItsUnitUnderTheCode)
{
    const QList<QVariantMap> vehicles = rows(u"vehicles"_s, u"001001"_s, u"汇总"_s);
    // Stops the test here if the list is empty, because first() below needs a row.
    ASSERT_EQ(vehicles.size(), 1);
    // This is the sum of the cards' num column, where the land list's subtotal shows how many
    // cards there are.
    EXPECT_DOUBLE_EQ(vehicles.first().value(u"num"_s).toDouble(), 3);
    EXPECT_DOUBLE_EQ(vehicles.first().value(u"moneys"_s).toDouble(), 40);
    const QList<QVariantMap> leases = rows(u"leases"_s, u"001002"_s, u"汇总"_s);
    ASSERT_EQ(leases.size(), 1);
    EXPECT_EQ(leases.first().value(u"code"_s).toString(), u"二中"_s);
    EXPECT_EQ(leases.first().value(u"zrbm"_s).toString(), u"小计："_s);
    EXPECT_EQ(leases.first().value(u"hth"_s).toString(), u"1"_s);
}

TEST_F(RegistrationLists, TheRunTakesTheRegisterAndTheListsInPrintOrder)
{
    EXPECT_EQ(RegistrationPrintPages(0, false), QList<int>{0});
    EXPECT_EQ(RegistrationPrintPages(5, false), QList<int>{5});
    // With the flag set, the page asked for no longer matters and the whole run comes back. Page
    // 6, the leases, goes before page 5, the investments.
    EXPECT_EQ(RegistrationPrintPages(3, true), (QList<int>{0, 1, 2, 3, 4, 6, 5}));

    const report::LaidOutDocument set =
        RegistrationPrintSet(db(), session.unitScopeOfVisibleUnits(), printRequest(), RegistrationPrintPages(0, true));
    const QString text = set.toPlainText();
    const QStringList titles = {u"年 度 检 查"_s,          u"固定资产明细表(土地)"_s,    u"固定资产明细表(房屋建筑物)"_s,
                                u"固定资产明细表(车辆)"_s, u"固定资产明细表(专用设备)"_s, u"出租出借情况明细表"_s,
                                u"对外投资情况明细表"_s};
    // Each search starts where the previous title was found, so a title that is present but out of
    // order fails like a missing one.
    qsizetype at = 0;
    for (const QString &title : titles) {
        const qsizetype found = text.indexOf(title, at);
        EXPECT_GE(found, at) << title.toStdString();
        // A missing title gives -1. Keeping the larger position stops that from becoming the next
        // start, which indexOf would count from the end of the text.
        at = std::max(at, found);
    }
    EXPECT_TRUE(text.contains(u"编制单位：教育局"_s));
    // one paper for every page: the register lies across the page as the lists do
    EXPECT_EQ(set.orientation, QPageLayout::Landscape);
}

TEST_F(RegistrationLists, TheRegisterLaysOutTheOwnUnitsRegistrationOnTheSheetsCaptions)
{
    // Only page 0 is requested, so the document must hold the register and nothing else.
    const report::LaidOutDocument doc =
        RegistrationPrintSet(db(), session.unitScopeOfVisibleUnits(), printRequest(), {0});
    ASSERT_EQ(doc.pageCount(), 1);
    const QString text = doc.pageText(0);
    for (const QString &expected : {u"年 度 检 查"_s, u"金额：万元"_s, u"教育局"_s, u"文化路1号"_s, u"行政单位"_s, u"35"_s,
                                    u"资 产 总 额"_s, u"1234.5"_s, u"1200"_s, u"3.25"_s, u"主管部门审查意见"_s,
                                    u"同意"_s, u"2013-03-01"_s, u"国有资产主管部门审定意见"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

TEST_F(RegistrationLists, TheCertificateIsAPlainPageOrNothingWithoutARegistration)
{
    const auto certificate =
        RegistrationCertificate(db(), session.unitScopeOfVisibleUnits(), u"S1"_s, u"教育局"_s, u"2012"_s);
    // The optional is dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(certificate.has_value());
    const QString text = certificate->toPlainText();
    EXPECT_TRUE(text.contains(u"产权证"_s));
    EXPECT_TRUE(text.contains(u"文化路1号"_s));
    EXPECT_TRUE(text.contains(u"1234.5"_s));
    EXPECT_FALSE(text.contains(u"编制人数"_s));
    // The name must match along with the code and year: S1 in 2012 gives a certificate as 教育局 but
    // none as 别名.
    for (const auto &[code, name, year] : QList<std::tuple<QString, QString, QString>>{
             {u"R1"_s, u"一中"_s, u"2012"_s}, {u"S1"_s, u"教育局"_s, u"2011"_s}, {u"S1"_s, u"别名"_s, u"2012"_s}})
        EXPECT_FALSE(RegistrationCertificate(db(), session.unitScopeOfVisibleUnits(), code, name, year).has_value());
}

TEST_F(RegistrationLists, TheWorkbookHoldsASheetPerPageReadBack)
{
    // Declared before the reader, so the directory is removed only after the reader has been
    // destroyed.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"产权.xlsx"_s);
    WriteRegistrationWorkbook(db(), session.unitScopeOfVisibleUnits(), printRequest(), RegistrationPrintPages(0, true),
                              path);
    const auto book = office::SpreadsheetReader::open(path);
    // Sheets follow the print order, leases before investments. The register's sheet is named
    // 产权登记, although its first cell carries the printed title.
    EXPECT_EQ(book->sheetNames(),
              (QStringList{u"产权登记"_s, u"固定资产明细表(土地)"_s, u"固定资产明细表(房屋建筑物)"_s,
                           u"固定资产明细表(车辆)"_s, u"固定资产明细表(专用设备)"_s, u"出租出借情况明细表"_s,
                           u"对外投资情况明细表"_s}));
    const office::SheetData reg = book->sheet(u"产权登记"_s);
    EXPECT_EQ(reg.cell(0, 0).toString(), u"年 度 检 查"_s);
    // The row is looked up by its caption, not by a fixed position. Without this flag a missing
    // caption would skip the figure checks and still pass.
    bool found = false;
    for (int r = 0; r < reg.rowCount(); ++r)
        if (reg.cell(r, 0).toString() == u"资 产 总 额"_s) {
            found = true;
            EXPECT_DOUBLE_EQ(reg.cell(r, 1).toDouble(), 1234.5);
            EXPECT_DOUBLE_EQ(reg.cell(r, 2).toDouble(), 1200);
        }
    EXPECT_TRUE(found);
    const office::SheetData land = book->sheet(u"固定资产明细表(土地)"_s);
    EXPECT_EQ(land.cell(0, 0).toString(), u"主管单位"_s);
    EXPECT_EQ(land.cell(0, 1).toString(), u"国资码"_s);
    // two heading rows (面积|总面积), then the rows in the list's order
    EXPECT_EQ(land.cell(2, 1).toString(), u"001"_s);
    // Six is the full land list of 001, three subtotals and three cards, so the sheet has no
    // closing row after them.
    EXPECT_EQ(land.rowCount(), 2 + 6);
}

}  // namespace quorin::rights::test
