// The ledgers' account-book pages laid out: the digit cells of an amount read back from the
// document at their places (ten cells in the detail ledgers, eleven in the general ledger), the
// rows a page holds, the header's texts, the notice of an amount too large for its cells.

#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>

#include "ledgers/books/logic/DetailLedger.h"
#include "ledgers/books/logic/GeneralLedger.h"
#include "ledgers/books/logic/LedgerPages.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"

namespace quorin::ledgers::test {

namespace {

using namespace Qt::StringLiterals;
using report::LaidOutDocument;
using report::LaidOutItem;

const QDateTime kPrinted(QDate(2024, 5, 6), QTime(9, 30));

// The texts of a row's digit group, cell by cell, joined by "|".
QString cellsOf(const LaidOutDocument &doc, int page, double rowTop, double left, double width, int cells)
{
    QStringList texts(cells);
    const double cell = width / cells;
    for (const LaidOutItem &item : doc.pages.at(page).items) {
        if (item.kind != LaidOutItem::Kind::Text || std::abs(item.rect.top() - rowTop) > 0.01)
            continue;
        const double x = item.rect.left() - left;
        if (x < -0.01 || x > width - 0.01)
            continue;
        texts[int(std::lround(x / cell))] = item.text;
    }
    return texts.join(u'|');
}

report::ReportTable detailRows(const QList<double> &balances)
{
    QList<QVariantList> rows;
    for (double b : balances)
        rows << QVariantList{u"2024-03-07"_s, u"V1"_s, u"E1"_s, u"车床"_s, 0.0, u"1"_s, 0.0, u""_s, 0.0, u"1"_s, b};
    return report::ReportTable(DetailLedgerFields(), rows);
}

report::ReportTable generalRows(const QList<double> &balances)
{
    QList<QVariantList> rows;
    for (double b : balances)
        rows << QVariantList{u"2024-03-31"_s, u""_s, u"    累  计"_s, 0.0, 0.0, u"借"_s, b, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    return report::ReportTable(GeneralLedgerFields(), rows);
}

struct AmountCase {
    double amount;
    const char *ten;      // the detail ledgers' cells
    const char *eleven;   // the general ledger's
};

TEST(LedgerPages, AmountsPrintOneCharacterOfTheirFenACellEndingAt分)
{
    const QList<AmountCase> cases{
        {0, "|||||||||", "||||||||||"},
        {0.5, "|||||||0|5|0", "||||||||0|5|0"},
        {-0.05, "||||||-|0|0|5", "|||||||-|0|0|5"},
        {0.99, "|||||||0|9|9", "||||||||0|9|9"},
        {1.00, "|||||||1|0|0", "||||||||1|0|0"},
        {1.01, "|||||||1|0|1", "||||||||1|0|1"},
        {1234.56, "||||1|2|3|4|5|6", "|||||1|2|3|4|5|6"},
        {-1234.56, "|||-|1|2|3|4|5|6", "||||-|1|2|3|4|5|6"},
        {12345678.90, "1|2|3|4|5|6|7|8|9|0", "|1|2|3|4|5|6|7|8|9|0"},
        {123456789.01, "|||||||||", "1|2|3|4|5|6|7|8|9|0|1"},
        {1000000000.00, "|||||||||", "||||||||||"},
    };
    QList<double> amounts;
    for (const AmountCase &c : cases)
        amounts << c.amount;
    const LaidOutDocument detail =
        report::layoutReport(DetailLedgerPage(DetailBook::ElevenClass, {}), detailRows(amounts), kPrinted);
    const LaidOutDocument general = report::layoutReport(GeneralLedgerPage({}), generalRows(amounts), kPrinted);
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases.at(i).amount);
        // the balance group: after date 20, voucher 15, code 17, summary 35, price 29, debit 19 + 28.5,
        // credit 21 + 29, quantity 17, from the left margin of 9.9
        EXPECT_EQ(cellsOf(detail, 0, 9.9 + 39.7 + 6.6 * i, 9.9 + 230.5, 28.5, 10), QString::fromUtf8(cases.at(i).ten));
        // month, day, voucher 字 and 号, summary, debit 40.5, credit 36, side 6, from 10
        EXPECT_EQ(cellsOf(general, 0, 10 + 40.7 + 6.6 * i, 10 + 212.5, 46, 11), QString::fromUtf8(cases.at(i).eleven));
    }
    // what did not fit is said, once for each book
    EXPECT_EQ(detail.notices.size(), 2);
    EXPECT_TRUE(detail.notices.first().contains(u"123,456,789.01"_s));
    EXPECT_EQ(general.notices, QStringList{u"第1页：金额1,000,000,000.00超出11位数字格，未能打印。"_s});
}

TEST(LedgerPages, TheDetailLedgersPageHoldsTwentyRowsUnderItsHeads)
{
    QList<double> forty;
    for (int i = 0; i < 40; ++i)
        forty << 0;
    PageHeading heading{u"单位：第一中学"_s, {}, {}};
    const LaidOutDocument doc = report::layoutReport(DetailLedgerPage(DetailBook::ElevenClass, heading), detailRows(forty), kPrinted);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.orientation, QPageLayout::Landscape);
    const QString page = doc.pageText(0);
    for (const QString &text : {u"固  定  资  产  明  细  帐"_s, u"单位：第一中学"_s, u"总页号："_s, u"活页号："_s, u"财产分类："_s,
                                u"打印时间：2024-05-06"_s, u"登帐日期"_s, u"摘       要"_s, u"单   价"_s, u"借        方"_s,
                                u"余         额"_s, u"千"_s, u"分"_s, u"2024-03-07"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString();
    EXPECT_EQ(doc.texts(0).count(u"车床"_s), 20);
    EXPECT_EQ(doc.texts(1).count(u"车床"_s), 20);
    EXPECT_EQ(report::layoutReport(DetailLedgerPage(DetailBook::BudgetUnit, {}), detailRows({}), kPrinted).pageText(0).contains(
                  u"预算单位固定资产明细帐"_s),
              true);
}

TEST(LedgerPages, TheGeneralLedgersPageHoldsNineteenRowsWithTheYearAndAccount)
{
    QList<double> rows;
    for (int i = 0; i < 38; ++i)
        rows << 0;
    const LaidOutDocument doc =
        report::layoutReport(GeneralLedgerPage({QString(), u"2024年"_s, u"固定资产"_s}), generalRows(rows), kPrinted);
    ASSERT_EQ(doc.pageCount(), 2);
    const QString page = doc.pageText(1);
    for (const QString &text : {u"固 定 资 产 总 帐"_s, u"总帐科目名称：固定资产"_s, u"分页号：2"_s, u"2024年"_s, u"月"_s, u"日"_s,
                                u"借 方 金 额"_s, u"亿"_s, u"借"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString();
    EXPECT_EQ(doc.texts(0).count(u"    累  计"_s), 19);
    // month and day from the date
    EXPECT_EQ(doc.texts(0).count(u"03"_s), 19);
    EXPECT_EQ(doc.texts(0).count(u"31"_s), 19);
    // an empty ledger still prints its page
    EXPECT_EQ(report::layoutReport(GeneralLedgerPage({}), generalRows({}), kPrinted).pageCount(), 1);
}

}  // namespace

}  // namespace quorin::ledgers::test
