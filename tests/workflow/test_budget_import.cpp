#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "BudgetDb.h"
#include "Refusals.h"
#include "ReviewPeople.h"
#include "core/data/Refusal.h"
#include "office/SpreadsheetReader.h"
#include "office/XlsxWriter.h"
#include "workflow/logic/BudgetImport.h"
#include "workflow/logic/BudgetSheet.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

namespace {

// The rows of fixtures/budget.xls, written as an .xlsx: a date cell, a day number, a typed date,
// then an empty column A before a row that is not read. `behindNotes`: the rows are on the second
// sheet, which the workbook opens on, after a first sheet of notes that is no budget sheet.
QString WriteBudgetXlsx(const QString &path, const QVariant &secondAmount = 3, bool behindNotes = false)
{
    office::XlsxWriter book(path);
    if (behindNotes) {
        const int notes = book.addSheet(u"说明"_s);
        book.writeString(notes, 0, 0, u"填表说明"_s);
        book.writeString(notes, 1, 0, u"金额单位为万元"_s);
        book.writeString(notes, 1, 7, u"不是金额"_s);
    }
    const int s = book.addSheet(u"预算指标"_s);
    if (behindNotes)
        book.activateSheet(s);
    const QList<QVariantList> rows = {
        {u"序号"_s},
        {1, u"其他预算"_s, u"教育支出"_s, u"计算机"_s, u"信息化建设"_s, u"2024"_s, u"第一中学"_s, 12.5, u"启用"_s,
         QDate(2024, 3, 15), u"张三"_s, u"李四"_s, u"同意"_s},
        {2, u"调整预算"_s, u"教育支出"_s, u"打印机"_s, u"信息化建设"_s, 2024, u"第二中学"_s, secondAmount, u"启用"_s,
         45366, u"王五"_s, u"李四"_s},
        {3, u"其他预算"_s, u"卫生支出"_s, u"计算机"_s, u"设备购置"_s, u"2024"_s, u"第一中学"_s, 0.75, u"启用"_s,
         u"2024-04-01"_s, u"张三"_s, u"赵六"_s, u"补充"_s},
        {{}, u"其他预算"_s, u"不读"_s},
        {5, u"其他预算"_s, u"不读"_s, u"不读"_s, u"不读"_s, u"2024"_s, u"不读"_s, 1, u"启用"_s, 45366},
    };
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            if (rows.at(r).at(c).isValid())
                book.writeValue(s, r, c, rows.at(r).at(c));
    book.save();
    return path;
}

}  // namespace

using BudgetImport = BudgetDb;

// Both formats read the same three rows and stop at the first empty column A.
TEST_F(BudgetImport, XlsAndXlsxSheetsReadTheSameRows)
{
    QTemporaryDir dir;
    for (const QString &path :
         {QStringLiteral(QUORIN_WORKFLOW_FIXTURES "/budget.xls"), WriteBudgetXlsx(dir.filePath(u"budget.xlsx"_s))}) {
        SCOPED_TRACE(path.toStdString());
        const QList<BudgetSheetRow> rows = ReadBudgetSheet(path);
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows.at(0).subject, u"教育支出"_s);
        EXPECT_EQ(rows.at(0).date, u"2024-03-15"_s);
        EXPECT_DOUBLE_EQ(rows.at(0).amount, 12.5);
        EXPECT_EQ(rows.at(1).year, u"2024"_s);
        EXPECT_EQ(rows.at(1).date, u"2024-03-15"_s);
        EXPECT_EQ(rows.at(1).memo, QString());
        EXPECT_EQ(rows.at(2).date, u"2024-04-01"_s);
        EXPECT_EQ(rows.at(2).reviewer, u"赵六"_s);
    }
}

// The sheet read is the one the workbook opens on, not the first one.
TEST(BudgetSheet, TheActiveSheetIsRead)
{
    QTemporaryDir dir;
    const QList<BudgetSheetRow> rows = ReadBudgetSheet(WriteBudgetXlsx(dir.filePath(u"两页.xlsx"_s), 3, true));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).subject, u"教育支出"_s);
    EXPECT_DOUBLE_EQ(rows.at(2).amount, 0.75);
}

// A file that cannot be opened, missing or no workbook, is refused with the form's sentence, the
// file's name and what went wrong.
TEST(BudgetSheet, AFileThatCannotBeOpenedIsNamed)
{
    QTemporaryDir dir;
    const QString notBook = dir.filePath(u"不是表.xls"_s);
    QFile file(notBook);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just text, no workbook");
    file.close();
    for (const QString &path : {dir.filePath(u"没有.xls"_s), notBook}) {
        const QString message = quorin::test::RefusalOf([&] { ReadBudgetSheet(path); }).message();
        EXPECT_TRUE(message.startsWith(u"无法打开文件,请确定文件存在或文件已关闭："_s + QFileInfo(path).fileName() + u"\n"_s))
            << message.toStdString();
    }
}

// A formula cell gives the result stored with it; one read without a result (a file saved by no
// spreadsheet program) refuses the file naming the row and column, where it would stage 0.
TEST(BudgetSheet, AFormulaCellNeedsItsStoredResult)
{
    office::SheetData sheet;
    sheet.setCell(0, 0, u"序号"_s);
    const QVariantList row{1, u"其他预算"_s, u"教育支出"_s, u"计算机"_s, u"信息化建设"_s, u"2024"_s, u"第一中学"_s,
                           12.5, u"启用"_s, u"2024-03-15"_s};
    for (int c = 0; c < row.size(); ++c)
        sheet.setCell(1, c, row.at(c));
    sheet.formulas.insert({1, 7}, u"10+2.5"_s);
    EXPECT_DOUBLE_EQ(BudgetSheetRows(sheet, u"公式.xlsx"_s).at(0).amount, 12.5);
    sheet.setCell(1, 7, QVariant());
    try {
        BudgetSheetRows(sheet, u"公式.xlsx"_s);
        FAIL();
    } catch (const Refusal &r) {
        for (const QString &part : {u"公式.xlsx"_s, u"第2行"_s, u"H列"_s})
            EXPECT_TRUE(r.message().contains(part)) << r.message().toStdString();
    }
}

// An upload stages the rows under its number, once; the import makes one index a row under
// consecutive numbers, the importing operator as reviewer and the sheet's reviewer in the remark,
// adding each missing name once.
TEST_F(BudgetImport, UploadAndImportMakeOneIndexARow)
{
    StorePeople(db());
    db().execute(u"insert into budget_subject (sjname) values ('教育支出')"_s);
    const int educationNo = db().scalar(u"select sjno from budget_subject"_s).toInt();
    const BudgetUpload upload{u"预算.xls"_s, QStringLiteral(QUORIN_WORKFLOW_FIXTURES "/budget.xls"), u"文书1"_s};
    // progress is told from 0 done, one row at a time
    QList<QPair<int, int>> told;
    const BudgetProgress tell = [&told](int done, int total) { told.append({done, total}); };
    const QList<QPair<int, int>> eachRow{{0, 3}, {1, 3}, {2, 3}, {3, 3}};
    EXPECT_EQ(UploadBudgetSheet(db(), upload, QDate(2024, 5, 1), tell), 3);
    EXPECT_EQ(told, eachRow);
    EXPECT_EQ(count(u"budget_filetemp"_s, u"auditing_no='文书1'"_s), 3);
    ASSERT_EQ(StagedBudgetFiles().rows(db()).size(), 1);
    // a number in use is refused before the file is even read
    for (const QString &path : {upload.path, u"/没有/这个.xls"_s})
        EXPECT_EQ(quorin::test::RefusalOf([&] {
                      UploadBudgetSheet(db(), {upload.fileName, path, upload.number}, QDate(2024, 5, 1));
                  }).message(),
                  u"对不起，该编号已存在，请重新创立一个新的指标文书"_s);
    for (const BudgetUpload &empty : {BudgetUpload{{}, upload.path, u"文书2"_s}, BudgetUpload{u"a"_s, upload.path, {}}})
        EXPECT_THROW(UploadBudgetSheet(db(), empty, QDate(2024, 5, 1)), Refusal);

    told.clear();
    EXPECT_EQ(ImportStagedBudgetFile(db(), LoggedIn(u"王三"_s), u"文书1"_s, QDate(2007, 6, 1), tell), 3);
    EXPECT_EQ(told, eachRow);
    const QList<QVariantMap> indices = db().rows(u"select * from budget_auditing order by auditing_no"_s);
    ASSERT_EQ(indices.size(), 3);
    const QStringList numbers{u"QT200700001"_s, u"QT200700002"_s, u"QT200700003"_s};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(indices.at(i).value(u"auditing_no"_s).toString(), numbers.at(i));
        EXPECT_EQ(indices.at(i).value(u"auditing_per"_s).toString(), u"王三"_s);
    }
    EXPECT_EQ(indices.at(0).value(u"auditing_memo"_s).toString(), u"同意；审核人：李四"_s);
    EXPECT_EQ(indices.at(1).value(u"auditing_memo"_s).toString(), u"审核人：李四"_s);
    EXPECT_EQ(indices.at(0).value(u"auditing_subjectno"_s).toInt(), educationNo);
    EXPECT_EQ(indices.at(0).value(u"auditing_goodsno"_s).toInt(), indices.at(2).value(u"auditing_goodsno"_s).toInt());
    EXPECT_EQ(count(u"budget_subject"_s), 2);
    EXPECT_EQ(count(u"budget_goods"_s), 2);
    EXPECT_EQ(count(u"budget_department"_s), 2);
    EXPECT_EQ(count(u"budget_filetemp"_s), 0);
    EXPECT_EQ(count(u"budget_import_file"_s), 0);
    EXPECT_EQ(count(u"budget_check"_s), 0);
}

// An .xlsx workbook uploads and imports as the .xls does: its three rows, their amounts and
// dates become three indices.
TEST_F(BudgetImport, AnXlsxSheetUploadsAndImports)
{
    StorePeople(db());
    QTemporaryDir dir;
    const QString path = WriteBudgetXlsx(dir.filePath(u"预算.xlsx"_s));
    EXPECT_EQ(UploadBudgetSheet(db(), {u"预算.xlsx"_s, path, u"文书X"_s}, QDate(2024, 5, 1)), 3);
    EXPECT_EQ(ImportStagedBudgetFile(db(), LoggedIn(u"王三"_s), u"文书X"_s, QDate(2007, 6, 1)), 3);
    const QList<QVariantMap> indices = db().rows(u"select * from budget_auditing order by auditing_no"_s);
    ASSERT_EQ(indices.size(), 3);
    EXPECT_DOUBLE_EQ(indices.at(0).value(u"auditing_inputsum"_s).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(indices.at(2).value(u"auditing_inputsum"_s).toDouble(), 0.75);
    EXPECT_EQ(indices.at(1).value(u"auditing_year"_s).toString(), u"2024"_s);
    EXPECT_EQ(indices.at(2).value(u"auditing_memo"_s).toString(), u"补充；审核人：赵六"_s);
    EXPECT_EQ(count(u"budget_filetemp"_s), 0);
    EXPECT_EQ(count(u"budget_import_file"_s), 0);
}

// A row whose amount is no number refuses the whole file, naming it and the row; nothing is staged.
TEST_F(BudgetImport, ABadRowStagesNothing)
{
    QTemporaryDir dir;
    const QString path = WriteBudgetXlsx(dir.filePath(u"坏.xlsx"_s), u"三万"_s);
    try {
        UploadBudgetSheet(db(), {u"坏.xlsx"_s, path, u"文书3"_s}, QDate(2024, 5, 1));
        FAIL();
    } catch (const Refusal &r) {
        EXPECT_TRUE(r.message().contains(u"坏.xlsx"_s)) << r.message().toStdString();
        EXPECT_TRUE(r.message().contains(u"第3行"_s)) << r.message().toStdString();
    }
    EXPECT_EQ(count(u"budget_filetemp"_s), 0);
    EXPECT_EQ(count(u"budget_import_file"_s), 0);
    // a file that is not staged (any more) is neither deleted nor imported
    const QList<std::function<void()>> gone{
        [&] { DeleteStagedBudgetFile(db(), u"文书3"_s); },
        [&] { ImportStagedBudgetFile(db(), LoggedIn(u"王三"_s), u"文书3"_s, QDate(2024, 5, 1)); }};
    for (const auto &act : gone)
        EXPECT_EQ(quorin::test::RefusalOf(act).message(), u"该预算指标文件已导入或已删除。"_s);
}

}  // namespace quorin::workflow::test
