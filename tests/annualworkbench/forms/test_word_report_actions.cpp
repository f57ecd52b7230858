// The "资产报告" menu as the clerk uses it on a window of our own that shows a unit's sheets and its
// unit list from the database: the unit of amounts asked, the document saved where the clerk says
// and opened, the parent unit named, the charts drawn as pictures; a wrong answer refused.
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include "AnnualWorkbenchDb.h"
#include "FakeWorkbenchHost.h"
#include "FormDriver.h"
#include "annualworkbench/forms/WordReportActions.h"
#include "annualworkbench/logic/AnnualViews.h"
#include "core/settings/Settings.h"
#include "office/DocxTemplate.h"
#include "office/ZipFile.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/sheet/TemplateGrid.h"

namespace quorin::annualworkbench::test {
namespace {

using namespace Qt::StringLiterals;

// Drives the menu items N20 and N22 on a fake host and reads the saved .docx back to check its
// figures, pictures and tables. SetUp supplies both sources of a report: unit rows in the database
// and sheets whose cells are filled by hand, with amounts in yuan. makeReport clicks an item and
// answers the save dialog, while a replaced opener records the path in `opened` instead of
// launching a viewer. The opener and the registry path outlive a test, so TearDown puts the
// earlier ones back.
const QString kReportYear = u"2013"_s;

class WordReportActionsTest : public AnnualWorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        startForms(db(), session);
        // The tests count exact rows and units, so the year's list must hold nothing but the four
        // units below.
        db().execute(u"delete from hzfmb_nb"_s);
        // Each row is code, parent code, level code, name and type. S is the unit shown, P is its
        // parent, and S1 and S2 are the two reporting units behind the expected unit count of 2.
        const QList<QStringList> units{{u"P"_s, u""_s, u"001"_s, u"省教育厅"_s, u"汇总单位"_s},
                                       {u"S"_s, u"P"_s, u"001001"_s, u"第一中学"_s, u"汇总单位"_s},
                                       {u"S1"_s, u"S"_s, u"001001001"_s, u"第一中学分校"_s, u"填报单位"_s},
                                       {u"S2"_s, u"S"_s, u"001001002"_s, u"第一中学附小"_s, u"填报单位"_s}};
        for (const QStringList &u : units)
            db().execute(u"insert into hzfmb_nb (dwdm, a7, updwdm, xx_1, a1, tblx, nd, a2, zz_1) values (?,?,?,?,?,?,?,?,?)"_s,
                         {u[0], u[0], u[1], u[2], u[3], u[4], kReportYear, u"负责人"_s + u[0], u"1390000"_s + u[0]});

        host = std::make_unique<FakeWorkbenchHost>(context());
        host->shownYear = kReportYear;
        // The record carries only the parent's code P; the name 省教育厅 expected in the report stands
        // in P's database row, not here.
        host->unit.record = {{u"dwdm"_s, u"S"_s}, {u"a7"_s, u"S"_s}, {u"a1"_s, u"第一中学"_s}, {u"xx_1"_s, u"001001"_s},
                             {u"updwdm"_s, u"P"_s}, {u"tblx"_s, u"汇总单位"_s}};
        host->place(WordReportActions());
        // the sheets as the pages show them, and the first page's unit list of the shown unit
        sheet("adv_fmb", 4, 20)->setCell(1, 0, u"第一中学"_s);
        ui::TemplateGrid *balance = sheet("adv_fzb", 17, 52);
        // Row 48 holds total assets, column 15 for the start of the year and 16 for its end:
        // (25000 - 20000) / 20000 gives the expected change of 25.00 percent.
        balance->setCell(15, 48, u"20000"_s);
        balance->setCell(16, 48, u"25000"_s);
        // Rows 49 and 50 split the assets evenly, so 12500 / 25000 gives the expected liability
        // ratio of 50.00.
        for (int row = 49; row <= 50; ++row) {
            balance->setCell(15, row, u"10000"_s);
            balance->setCell(16, row, u"12500"_s);
        }
        ui::TemplateGrid *assets = sheet("adv_ZCQK", 9, 40);
        // Fixed assets grow from 8000 to 10000; the change of 2000 yuan reads 0.20 in units of
        // 10000 yuan.
        assets->setCell(3, 4, u"8000"_s);
        assets->setCell(3, 7, u"10000"_s);
        sheet("adv_jcjy_zb", 12, 26)->setCell(8, 22, u"120.5"_s);
        auto *grid = new ui::DataGrid(&host->frame);
        grid->setObjectName(u"DBG_hzfmb"_s);
        auto *model = new ui::SqlGridModel(grid);
        grid->setModel(model);
        AnnualViewRequest request;
        request.year = kReportYear;
        // Level code 001001 takes in S, S1 and S2 but not P, whose code is 001, so the grid lists
        // three units.
        request.levelCode = u"001001"_s;
        const ListQuery listed = UnitListQuery(session.unitScopeOfVisibleUnits(), request);
        model->setQuery(db(), listed.sql, listed.params);

        previousOpener = ReportOpener();
        // The lambda captures this fixture, so it must not stay installed once the test ends.
        ReportOpener() = [this](const QString &path) {
            opened << path;
            return true;
        };
        previousRegistry = RegistryFile();
        SetRegistryFile(dir.filePath(u"registry.ini"_s));
    }
    void TearDown() override
    {
        ReportOpener() = previousOpener;
        SetRegistryFile(previousRegistry);
        // The host was built on the forms' context, so it goes before stopForms.
        host.reset();
        stopForms();
        AnnualWorkbenchDb::TearDown();
    }

    // Makes a blank grid of the given size under the object name of a real page. The frame is its
    // parent and deletes it. Cells are addressed column first, then row.
    ui::TemplateGrid *sheet(const char *name, int columns, int rows)
    {
        auto *grid = new ui::TemplateGrid(name, &host->frame);
        report::GridTemplate layout;
        layout.columns = columns;
        layout.rows = rows;
        grid->loadTemplate(layout);
        return grid;
    }

    // Clicks the menu item, saving into `file` when the save dialog comes.
    void makeReport(const QString &item, const QString &file)
    {
        const QString path = dir.filePath(file);
        // Queued before the click because the save dialog blocks inside it; the timer then fires
        // in the dialog's own event loop.
        QTimer::singleShot(0, [path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog, hence the cast.
            static_cast<QDialog *>(dialog)->accept();
        });
        // A failed assertion here leaves only this helper, so the tests check `opened` themselves
        // afterwards.
        ASSERT_TRUE(host->click(item));
    }

    std::unique_ptr<FakeWorkbenchHost> host;
    QTemporaryDir dir;
    QStringList opened;
    std::function<bool(const QString &)> previousOpener;
    QString previousRegistry;
};

QString DocumentText(const QString &path)
{
    return office::DocxTemplate(path).documentText();
}

TEST_F(WordReportActionsTest, AnnualReportInTheUnitAskedIsSavedAndOpened)
{
    // Answer 2 chooses 万元, so the 25000 yuan of assets must read 2.50.
    op.texts = {u"2"_s};
    makeReport(u"N20"_s, u"年报.docx"_s);
    EXPECT_EQ(op.questions, QStringList{u"1、元，2、万元，3、亿元"_s});
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    const QString path = dir.filePath(u"年报.docx"_s);
    ASSERT_EQ(opened, QStringList{path});
    const QString text = DocumentText(path);
    // The \r on both sides makes each line match a whole paragraph; 单位数：2 would otherwise also
    // match 单位数：20.
    for (const char16_t *line : {u"单位：第一中学", u"上级单位：省教育厅", u"单位数：2", u"资产年末数：2.50", u"资产变动比率：25.00",
                                 u"资产负债率：50.00", u"固资变动数：0.20", u"房屋自用面积：120.5"})
        EXPECT_TRUE(text.contains(u"\r"_s + QString::fromUtf16(line) + u"\r"_s)) << QString::fromUtf16(line).toStdString();
    // Template fields are written in 【】, so a leftover bracket means an unfilled field.
    EXPECT_FALSE(text.contains(u'【'));

    // the charts drawn off screen into five pictures; the unit table of the three units listed
    office::ZipReader zip(path);
    int pictures = 0;
    for (const QByteArray &name : zip.entryNames())
        if (name.startsWith("word/media/")) {
            ++pictures;
            // An unreadable entry becomes an empty byte array and a null image, which fails the
            // size check instead of crashing.
            const QImage picture = QImage::fromData(zip.read(name, 1 << 24).value_or(QByteArray()), "PNG");
            EXPECT_EQ(picture.size(), QSize(649, 401));
        }
    EXPECT_EQ(pictures, 5);
    const QString xml = QString::fromUtf8(zip.read("word/document.xml").value_or(QByteArray()));
    EXPECT_EQ(xml.count(u"<w:tbl "_s), 4);
    // The unit table is the last one in the document, so the text from its start to the end holds
    // its rows alone: a heading and three units, eight cells each.
    const QString units = xml.mid(xml.lastIndexOf(u"<w:tbl "_s));
    EXPECT_EQ(units.count(u"<w:tr>"_s), 4);
    EXPECT_EQ(units.count(u"<w:tc>"_s), 4 * 8);
    EXPECT_TRUE(units.contains(u"第一中学附小"_s));

    // the prompt cancelled: yuan
    op.clear();
    makeReport(u"N20"_s, u"年报元.docx"_s);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(DocumentText(opened.last()).contains(u"\r资产年末数：25000.00\r"_s));
}

TEST_F(WordReportActionsTest, RectificationReportIsInYuanAndAWrongUnitIsRefused)
{
    op.texts = {u"万"_s};
    // Clicked directly, not through makeReport: the refusal comes before any save dialog, and the
    // queued timer would find none to answer.
    ASSERT_TRUE(host->click(u"N20"_s));
    EXPECT_EQ(op.messages, QStringList{u"请正确输入计量单位。"_s});
    EXPECT_TRUE(opened.isEmpty());

    op.clear();
    makeReport(u"N22"_s, u"整改.docx"_s);
    EXPECT_TRUE(op.questions.isEmpty());
    ASSERT_EQ(opened.size(), 1);
    const QString text = DocumentText(opened.first());
    EXPECT_TRUE(text.contains(u"\r资产年末数：25000.00\r"_s));
    EXPECT_TRUE(text.contains(u"\r固资年末数：10000.00\r"_s));
    const QString xml = QString::fromUtf8(office::ZipReader(opened.first()).read("word/document.xml").value_or(QByteArray()));
    const QString units = xml.mid(xml.lastIndexOf(u"<w:tbl "_s));
    // The same heading and three units as in N20, but with seven columns.
    EXPECT_EQ(units.count(u"<w:tc>"_s), 4 * 7);

    // the unit 0 writes every amount as 0 and still fills every field
    op.clear();
    op.texts = {u"0"_s};
    makeReport(u"N20"_s, u"零.docx"_s);
    EXPECT_EQ(op.messages, QStringList());
    // One document from N22 and one from this run; the refused attempt added none.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(DocumentText(opened.last()).contains(u"\r资产年末数：0\r"_s));
    EXPECT_TRUE(DocumentText(opened.last()).contains(u"\r资产变动数：0.00\r"_s));
    // With every amount 0 the ratio has a zero divisor, yet its field must still be replaced.
    EXPECT_FALSE(DocumentText(opened.last()).contains(u"【资产负债率】"_s));
}

}  // namespace
}  // namespace quorin::annualworkbench::test
