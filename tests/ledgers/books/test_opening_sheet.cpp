// The account-book opening sheet: the unit's one row, inserted by the first save and updated by
// later ones, texts kept as typed; the printed page; the window keeps unsaved typing when it comes
// back from the preview and shows the stored sheet after a save.

#include <QLineEdit>

#include <gtest/gtest.h>

#include "FormDriver.h"
#include "LedgersDb.h"
#include "core/data/Refusal.h"
#include "core/data/Units.h"
#include "ledgers/books/forms/Frm_cwfm.h"
#include "ledgers/books/logic/OpeningSheet.h"

namespace quorin::ledgers::test {

namespace {

using namespace Qt::StringLiterals;

class OpeningSheetTest : public LedgersDb {
protected:
    void SetUp() override
    {
        LedgersDb::SetUp();
        db().execute(u"delete from zbqyb"_s);
    }
    int storedRows() { return db().scalar(u"select count(*) from zbqyb"_s).toInt(); }
};

TEST_F(OpeningSheetTest, TheFirstSaveInsertsTheUnitsRowAndLaterSavesUpdateItKeepingTheTextsAsTyped)
{
    const StoredOpeningSheet empty = LoadOpeningSheet(db(), session.unitScope());
    EXPECT_FALSE(empty.stored);
    EXPECT_EQ(empty.sheet.value(u"dwmc"_s), PrintedUnitOf(db(), session.CurUnitCode).name);
    EXPECT_EQ(empty.sheet.size(), 37);
    EXPECT_EQ(empty.sheet.value(u"memo3"_s), QString());

    OpeningSheet sheet = empty.sheet;
    sheet.insert(u"zbmc"_s, u"固定资产总帐"_s);
    sheet.insert(u"zbqyn"_s, u"二〇〇九"_s);   // a year in Chinese numerals, an empty month
    sheet.insert(u"jgz2"_s, u"张三"_s);
    EXPECT_TRUE(SaveOpeningSheet(db(), session.unitScope(), sheet));
    sheet.insert(u"zbmc"_s, u"固定资产明细帐"_s);
    EXPECT_FALSE(SaveOpeningSheet(db(), session.unitScope(), sheet));
    EXPECT_EQ(storedRows(), 1);
    const StoredOpeningSheet stored = LoadOpeningSheet(db(), session.unitScope());
    EXPECT_TRUE(stored.stored);
    EXPECT_EQ(stored.sheet, sheet);

    // a text too long for its column is refused and nothing changes
    sheet.insert(u"zbh"_s, QString(60, u'9'));
    EXPECT_THROW(SaveOpeningSheet(db(), session.unitScope(), sheet), Refusal);
    EXPECT_EQ(LoadOpeningSheet(db(), session.unitScope()).sheet.value(u"zbh"_s), QString());
}

TEST_F(OpeningSheetTest, ThePrintedSheetShowsTheStoredTextsAndEmptyValuesWhenNoneIsStored)
{
    const QString blank = OpeningSheetDocument(db(), session.unitScope()).toPlainText();
    for (const char16_t *expected : {u"帐   簿   启   用   表", u"单 位 名 称", u"字 第", u"本册共计", u"单 位 公 章", u"经 管 人 员",
                                     u"会计负责人", u"备     注"})
        EXPECT_TRUE(blank.contains(QString::fromUtf16(expected))) << QString::fromUtf16(expected).toStdString();
    const QString unitName = PrintedUnitOf(db(), session.CurUnitCode).name;
    if (!unitName.isEmpty()) {
        EXPECT_FALSE(blank.contains(unitName));
    }

    OpeningSheet sheet = LoadOpeningSheet(db(), session.unitScope()).sheet;
    sheet.insert(u"zbmc"_s, u"固定资产总帐"_s);
    sheet.insert(u"zby"_s, u"120"_s);
    sheet.insert(u"kjfzr3"_s, u"李四"_s);
    sheet.insert(u"memo1"_s, u"交接完毕"_s);
    SaveOpeningSheet(db(), session.unitScope(), sheet);
    const report::LaidOutDocument document = OpeningSheetDocument(db(), session.unitScope());
    EXPECT_EQ(document.pageCount(), 1);
    const QString text = document.toPlainText();
    for (const char16_t *expected : {u"固定资产总帐", u"120", u"李四", u"交接完毕"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(expected))) << QString::fromUtf16(expected).toStdString();
}

class OpeningSheetForm : public OpeningSheetTest, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        OpeningSheetTest::SetUp();
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        OpeningSheetTest::TearDown();
    }
};

TEST_F(OpeningSheetForm, SavingStoresTheBoxesAndPrintingShowsTheStoredSheetWithoutLosingTyping)
{
    auto form = open<TFrm_cwfm>();
    EXPECT_EQ(form->windowTitle(), u"帐簿启用表"_s);
    EXPECT_EQ(form->boxes.size(), 37);
    EXPECT_EQ(form->boxes.value(u"dwmc"_s)->text(), PrintedUnitOf(db(), session.CurUnitCode).name);

    type(form->findChild<QLineEdit *>(u"zbmc"_s), u"固定资产总帐"_s);
    type(form->findChild<QLineEdit *>(u"jgn1"_s), u"2009"_s);
    click(form.get(), "BitBtn1");
    EXPECT_EQ(op.messages, QStringList{u"完成数据保存!"_s});
    EXPECT_EQ(storedRows(), 1);
    EXPECT_EQ(db().scalar(u"select jgn1 from zbqyb"_s).toString(), u"2009"_s);

    // typed but not saved: the page prints what is stored, the box keeps the typing
    type(form->findChild<QLineEdit *>(u"zbmc"_s), u"未保存的名称"_s);
    click(form.get(), "BitBtn2");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.modal.first());
    const QString text = documents.previewed.first().toPlainText();
    EXPECT_TRUE(text.contains(u"固定资产总帐"_s));
    EXPECT_FALSE(text.contains(u"未保存的名称"_s));
    EXPECT_EQ(form->boxes.value(u"zbmc"_s)->text(), u"未保存的名称"_s);

    // the second save updates the one row
    click(form.get(), "BitBtn1");
    EXPECT_EQ(storedRows(), 1);
    EXPECT_EQ(db().scalar(u"select zbmc from zbqyb"_s).toString(), u"未保存的名称"_s);
}

}  // namespace

}  // namespace quorin::ledgers::test
