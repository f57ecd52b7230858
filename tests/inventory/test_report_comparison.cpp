// The comparison with the inventory reports: a sheet of units' class figures into temp_lsdate,
// then per unit below the chosen one the classes whose card figure at the end of the year differs
// (one unit agreeing, one differing, one without a reported row), and the document of the result.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Refusals.h"
#include "TransferDb.h"
#include "inventory/logic/ReportComparison.h"
#include "office/SpreadsheetReader.h"
#include "office/ZipFile.h"

using namespace quorin;
using namespace quorin::inventory;
using namespace Qt::StringLiterals;
using quorin::test::RefusalOf;

namespace {

class ReportComparison : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        seedUnitLibrary();   // U1 with U2 below it
        db().execute(u"insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,yl2,shenh) values ('U3','U3','U1','第三中学','1U3','2','2')"_s);
        equipment(u"U1"_s, u"E1"_s, u"05"_s, 1000);
        equipment(u"U2"_s, u"E2"_s, u"03"_s, 500);
        equipment(u"U2"_s, u"E3"_s, u"03"_s, 700, u"2009-01-01"_s);   // after the year's end
    }
    void equipment(const QString &unit, const QString &number, const QString &class11, double price,
                   const QString &date = u"2005-03-01"_s)
    {
        insert(db(), u"apparatus"_s, {{u"dwbm"_s, unit}, {u"fixtureno"_s, number}, {u"classifyno"_s, u"300000"_s},
                                      {u"class11"_s, class11}, {u"class6"_s, u"03"_s}, {u"num"_s, 1}, {u"price"_s, price},
                                      {u"sign"_s, u"0"_s}, {u"optiondate"_s, date}, {u"name"_s, u"设备"_s}});
    }
    // A reported row: code, name, then the eleven figures.
    static QVariantList reported(const QString &code, const QString &name, const QHash<int, QVariant> &figures)
    {
        QVariantList row{code, name};
        for (int n = 1; n <= 11; ++n)
            row << figures.value(n, 0.0);
        return row;
    }
    static office::SheetData sheet(const QList<QVariantList> &rows)
    {
        office::SheetData s;
        s.rows << QVariantList{u"单位编码"_s, u"单位名称"_s};
        s.rows += rows;
        return s;
    }
    QString className(int n)
    {
        return db().scalar(u"select name from classify11 where code=?"_s, {u"%1"_s.arg(n, 2, 10, QLatin1Char('0'))}).toString();
    }
};

TEST_F(ReportComparison, ListsTheClassesThatDifferPerUnitAndKeepsTheOperatorsSelection)
{
    db().execute(u"insert into lsh (lsh, djh) values ('U9', ?)"_s, {session.CurUserID});
    // a second import of a unit replaces its row; a figure that is no number counts 0
    ImportInventoryReports(db(), session, sheet({reported(u"U2"_s, u"第二中学"_s, {{3, 1.0}})}));
    EXPECT_EQ(ImportInventoryReports(db(), session, sheet({reported(u"U1"_s, u"第一中学"_s, {{5, u"1000.00"_s}, {7, u"甲"_s}}),
                                                           reported(u"U2"_s, u"第二中学"_s, {{3, 499.99}}),
                                                           {QString(), QString()},
                                                           reported(u"U4"_s, u"不导入"_s, {})})),
              2);
    EXPECT_EQ(count(u"temp_lsdate"_s), 2);
    EXPECT_EQ(db().scalar(u"select c07 from temp_lsdate where dwbm='U1'"_s).toDouble(), 0.0);

    const QList<UnitComparison> rows = CompareWithInventoryReports(db(), session, session.unitScopeOfVisibleUnits(),
                                                                   u"U1"_s, u"2008"_s);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).unitName, u"第一中学"_s);
    EXPECT_EQ(rows.at(0).cards, QString());   // every figure agrees
    EXPECT_EQ(rows.at(1).unitName, u"第二中学"_s);
    EXPECT_EQ(rows.at(1).cards, className(3) + u":500"_s);
    EXPECT_EQ(rows.at(1).others, className(3) + u":499.99"_s);
    // no reported row: every class, the reported figures empty
    EXPECT_EQ(rows.at(2).unitName, u"第三中学"_s);
    const QStringList lines = rows.at(2).others.split(u'\r');
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.at(0), className(1) + u":"_s);
    // the operator's unit selection is as it was
    EXPECT_EQ(db().scalar(u"select count(*) from lsh where djh=?"_s, {session.CurUserID}).toInt(), 1);

    EXPECT_EQ(RefusalOf([&] { CompareWithInventoryReports(db(), session, session.unitScope(), u"U1"_s, u"二〇〇八"_s); }).field(),
              u"start_years"_s);
}

TEST_F(ReportComparison, TheDocumentHoldsTheTitleTheTableAndTheClosingLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"报告.docx"_s);
    WriteWordReport(ReportComparisonDocument(u"国有资产卡片与06年清查对比表"_s,
                                             {{u"U2"_s, u"第二中学"_s, u"设备:500\r家具:1"_s, u"设备:499.99\r家具:"_s}},
                                             QDate(2024, 5, 6)),
                    path);
    office::ZipReader zip(path);
    ASSERT_TRUE(zip.isOpen());
    const QString xml = QString::fromUtf8(zip.read("word/document.xml").value_or(QByteArray()));
    EXPECT_TRUE(xml.contains(u"<w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:b/><w:u w:val=\"single\"/>"_s));
    EXPECT_TRUE(xml.contains(u"国有资产卡片与06年清查对比表"_s));
    EXPECT_EQ(xml.count(u"<w:tr>"_s), 2);
    EXPECT_EQ(xml.count(u"<w:tc>"_s), 6);
    EXPECT_TRUE(xml.contains(u"设备:500</w:t></w:r><w:r><w:rPr><w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/></w:rPr><w:br/><w:t xml:space=\"preserve\">家具:1"_s));
    EXPECT_TRUE(xml.contains(u"制表人："_s + QString(22, u' ') + u"制表日期:2024-05-06"_s));
}

}  // namespace
