// The registration form's detail lists, print window and certificate, driven by object name: the
// lists follow the sheet's unit, "预览打印" offers the tool window, "确  定" previews the page shown
// or every page and writes the workbook asked for (nothing when the dialog is cancelled), and
// "产权证" previews the certificate or does nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "FormTestContext.h"
#include "RegistrationListsWorld.h"
#include "core/data/DataModule.h"
#include "core/settings/Settings.h"
#include "office/SpreadsheetReader.h"
#include "rights/forms/Tfrm_cqdj.h"
#include "ui/common/FileDialog.h"
#include "ui/grid/DataGrid.h"

namespace quorin::rights::test {

using namespace Qt::StringLiterals;

namespace {

// Holds one form loaded for 2012, with its messages, previews and settings file kept inside the
// test.
class RegistrationDetailPages : public RegistrationListsWorld {
protected:
    void SetUp() override
    {
        RegistrationListsWorld::SetUp();
        m_previousRegistry = RegistryFile();
        // Switched before the form is made, so that whatever it reads or stores as a setting stays
        // in the temporary directory and the previous file is left alone.
        SetRegistryFile(m_dir.filePath(u"registry.ini"_s));
        m_data = std::make_unique<TDataM1>(db());
        m_form = std::make_unique<Tfrm_cqdj>(quorin::test::FormContextOf(*m_data, session, prompts, &documents));
        m_form->show();
        m_form->sb_years->setCurrentText(u"2012"_s);
        // Choosing a year loads nothing by itself; the reload brings the sheet and the lists to
        // 2012.
        m_form->reloadSheet();
        // Loading may have raised messages; the tests look at just those that follow.
        prompts.clear();
    }
    void TearDown() override
    {
        // The form goes first because it works through the data module, which in turn uses the
        // base's database; the old settings file returns once the form is gone.
        m_form.reset();
        m_data.reset();
        SetRegistryFile(m_previousRegistry);
        RegistrationListsWorld::TearDown();
    }
    template <class T>
    T *find(const char *name) const
    {
        T *widget = m_form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    int rowsOf(const char *grid) const { return find<ui::DataGrid>(grid)->model()->rowCount(); }
    // Chooses an operation of the print window and clicks "确  定".
    void runChoice(const char *radio)
    {
        // The print window has to be open before its radio button and 确  定 can be used.
        find<QToolButton>("ToolButton16")->click();
        find<QRadioButton>(radio)->click();
        find<QPushButton>("Button6")->click();
    }
    // Answers the next file dialog with the path, or cancels it for an empty one.
    static void answerFileDialog(const QString &path)
    {
        // Call this before the click that opens the dialog: the click does not return while the
        // dialog is open, so the answer is queued and runs in the dialog's own event loop.
        QTimer::singleShot(0, [path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(path);
            // accept is protected in QFileDialog but public in QDialog; the call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog *>(dialog)->accept();
        });
    }

    quorin::test::PromptRecorder prompts;
    quorin::test::DocumentRecorder documents;
    QTemporaryDir m_dir;
    std::unique_ptr<TDataM1> m_data;
    std::unique_ptr<Tfrm_cqdj> m_form;

private:
    QString m_previousRegistry;
};

}  // namespace

TEST_F(RegistrationDetailPages, TheListsFollowTheSheetsUnitAndTheListKind)
{
    const QList<std::pair<const char *, int>> expected = {{"DBG_tdsb", 6}, {"DBG_fwsb", 0}, {"DBG_clsb", 4},
                                                          {"DB_zcmx_zy", 3}, {"DBG_dwtz", 0}, {"DBG_zccz", 3}};
    for (const auto &[grid, rows] : expected)
        EXPECT_EQ(rowsOf(grid), rows) << grid;
    auto *land = find<ui::DataGrid>("DBG_tdsb");
    EXPECT_EQ(land->frozenColumns(), 3);
    EXPECT_FALSE(land->isColumnVisible(u"states"_s));
    EXPECT_FALSE(land->isColumnVisible(u"my_guid"_s));
    EXPECT_EQ(land->model()->headerData(land->columnOf(u"upname"_s), Qt::Horizontal).toString(), u"主管单位"_s);
    // The footer under buydate gives the number of rows, the same 3 as in the table of expected
    // counts.
    EXPECT_EQ(find<ui::DataGrid>("DB_zcmx_zy")->footerText(u"buydate"_s), u"3"_s);

    // the kind takes effect at the next load
    m_form->date_types->setCurrentText(u"汇总"_s);
    // Still the six rows of the earlier load; the summary kind gives three once reloadSheet has
    // run.
    EXPECT_EQ(rowsOf("DBG_tdsb"), 6);
    m_form->reloadSheet();
    EXPECT_EQ(rowsOf("DBG_tdsb"), 3);
}

TEST_F(RegistrationDetailPages, APreviewTakesThePageShownOrEveryPageInOrder)
{
    // The check sheet is the page shown at the start, so the preview holds its title and the land
    // list must be missing.
    runChoice("RadioButton1");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.last().toPlainText().contains(u"年 度 检 查"_s));
    EXPECT_FALSE(documents.previewed.last().toPlainText().contains(u"固定资产明细表(土地)"_s));

    m_form->PageControl1->setCurrentIndex(Tfrm_cqdj::LandPage);
    runChoice("RadioButton1");
    ASSERT_EQ(documents.previewed.size(), 2);
    EXPECT_FALSE(documents.previewed.last().toPlainText().contains(u"年 度 检 查"_s));
    EXPECT_TRUE(documents.previewed.last().toPlainText().contains(u"固定资产明细表(土地)"_s));

    runChoice("RadioButton2");
    ASSERT_EQ(documents.previewed.size(), 3);
    const QString all = documents.previewed.last().toPlainText();
    // Positions in one document's text: the sheet comes first, then the leases, then the
    // investments.
    EXPECT_LT(all.indexOf(u"年 度 检 查"_s), all.indexOf(u"出租出借情况明细表"_s));
    EXPECT_LT(all.indexOf(u"出租出借情况明细表"_s), all.indexOf(u"对外投资情况明细表"_s));
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(u'\n').toStdString();

    find<QPushButton>("Button5")->click();
    EXPECT_FALSE(find<QDialog>("RegistrationPrintWindow")->isVisible());
}

TEST_F(RegistrationDetailPages, AnExportWritesTheWorkbookChosenAndNothingWhenCancelled)
{
    const QString path = m_dir.filePath(u"登记.xlsx"_s);
    // The empty path cancels the dialog, so there must be neither a file nor a message.
    answerFileDialog(QString());
    runChoice("RadioButton3");
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(prompts.messages.isEmpty());

    answerFileDialog(path);
    runChoice("RadioButton4");
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(prompts.messages, QStringList{ui::SavedFileText(path)});
    // Seven sheets, as many as the check sheet and the six lists together.
    EXPECT_EQ(office::SpreadsheetReader::open(path)->sheetNames().size(), 7);
}

TEST_F(RegistrationDetailPages, TheCertificateShowsTheUnitsRegistrationOrNothing)
{
    // another year typed but not loaded: the certificate is of the year the sheet and lists show
    m_form->sb_years->setCurrentText(u"2011"_s);
    find<QToolButton>("ToolButton16")->click();
    find<QPushButton>("BitBtn1")->click();
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().toPlainText().contains(u"产权证"_s));

    // Without a registration the second click must add no preview and say nothing, so the count
    // stays at 1.
    db().execute(u"delete from n_tassetreg"_s);
    find<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

}  // namespace quorin::rights::test
