/*
 * Opens a fixed .xls workbook through SpreadsheetReader and checks the format detected, the sheet
 * names, the cell types and the refusal of a sheet index past the last.
 */
#include <QDate>
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "office/SpreadsheetReader.h"
#include "office/XlsReader.h"

using namespace quorin::office;

// sample.xls is a BIFF8 workbook made by fixtures/make_xls.pl.
TEST(Xls, ReadsChineseSheetsTextNumbersAndDates)
{
    const QString path = QStringLiteral(QUORIN_OFFICE_FIXTURES "/sample.xls");
    ASSERT_EQ(SpreadsheetReader::detect(path), SpreadsheetReader::Format::Xls);
    const auto book = SpreadsheetReader::open(path);
    ASSERT_EQ(book->sheetNames(), (QStringList{QStringLiteral("资产清单"), QStringLiteral("第二页")}));
    const SheetData s = book->sheet(0);
    EXPECT_EQ(s.cell(0, 0), QVariant(QStringLiteral("资产编号")));
    EXPECT_EQ(s.cell(0, 4), QVariant(QStringLiteral("购置日期")));
    EXPECT_EQ(s.cell(1, 0), QVariant(QStringLiteral("0001")));   // a code kept as text
    EXPECT_EQ(s.cell(1, 1), QVariant(QStringLiteral("办公桌")));
    // Numbers come back as double, even whole ones, whereas the code 0001 above keeps its zeros
    // because it is text.
    EXPECT_EQ(s.cell(1, 2), QVariant(3.0));
    EXPECT_EQ(s.cell(1, 3), QVariant(1250.5));
    EXPECT_EQ(s.cell(1, 4), QVariant(QDate(2024, 3, 15)));
    EXPECT_EQ(s.cell(2, 1), QVariant(QStringLiteral("计算机")));
    // A blank cell inside the used area is an invalid QVariant, not 0 or an empty string.
    EXPECT_FALSE(s.cell(2, 3).isValid());
    EXPECT_EQ(s.rowCount(), 3);
    EXPECT_EQ(book->sheet(1).cell(0, 0), QVariant(QStringLiteral("备注")));
    EXPECT_THROW(book->sheet(2), OfficeError);
}
