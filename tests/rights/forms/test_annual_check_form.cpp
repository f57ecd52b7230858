/*
 * Drives the annual check form with key presses and mouse clicks and compares the widgets, the
 * ndjc rows and the recorded previews with expected values. The fixture prepares the database, the
 * data module and the session first, because the form is then built through its registered command
 * and picks them up as it opens. Prompts and previews end in recorders, so a click returns without
 * waiting for a person and its results can be checked on the next line. Two of the tests build the
 * sheet alone, to check the layout and the registration variant without the form around it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "FormTestContext.h"
#include "ReportCards.h"
#include "RightsDb.h"
#include "SchoolOperator.h"
#include "core/data/DataModule.h"
#include "rights/RightsModule.h"
#include "rights/forms/AnnualCheckSheet.h"
#include "rights/forms/Tndjc.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/DateInput.h"

namespace quorin::rights::test {

using namespace Qt::StringLiterals;

// The data module and the current session are shared by the whole program, so each test puts its
// own in place and takes them out again afterwards.
class AnnualCheckForm : public RightsDb {
protected:
    void SetUp() override
    {
        // The base empties the tables, so the unit library has to be seeded after it, and the data
        // module comes later still because it is built on the same database.
        RightsDb::SetUp();
        seedUnitLibrary();   // the own unit U1 第一中学
        // Ten characters for nine boxes: the tests expect 123456789 to be shown and the X to be
        // left out.
        db().execute(u"update fmb set a7='123456789X' where dwdm='U1'"_s);
        InstallDataM1(std::make_unique<TDataM1>(db()));
        saved = Session::current();
        Session::current() = session;
    }
    void TearDown() override
    {
        Session::current() = saved;
        ReleaseDataM1();
        RightsDb::TearDown();
    }
    // The form as its command opens it, answering through the recorders.
    std::unique_ptr<Tndjc> openForm()
    {
        ui::CommandRegistry registry;
        rightsModule().registerCommands(registry);
        const ui::Command *command = registry.find(Tndjc::commandName());
        // ASSERT macros return void and cannot stand in a function with a result, so the check is
        // a recorded failure followed by an explicit null return.
        EXPECT_NE(command, nullptr);
        if (!command)
            return nullptr;
        EXPECT_EQ(command->caption, u"产权登记"_s);
        EXPECT_EQ(command->group, u"产权管理"_s);
        // The factory gets no parent, so the unique_ptr is the sole owner; the cast gives null if
        // the command makes another kind of dialog.
        std::unique_ptr<Tndjc> form(qobject_cast<Tndjc *>(command->factory(nullptr)));
        EXPECT_NE(form, nullptr);
        if (form) {
            form->setPrompts(prompts.prompts());
            form->setDocuments(documents.sink());
        }
        return form;
    }
    template <typename T = QLineEdit>
    static T *child(QWidget *form, const QString &name)
    {
        T *widget = form->findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // Clears first, because keyClicks adds to what is there: typing 2010 over a prefilled year
    // must not leave both. The keys go through the widget's own key handling, as setText would
    // not.
    static void type(QWidget *form, const QString &name, const QString &text)
    {
        auto *edit = child(form, name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Joins Edit1 to Edit9 in order. An empty box adds nothing, so a code with one gap comes out
    // with eight characters.
    static QString codeBoxes(QWidget *form)
    {
        QString code;
        for (int box = 1; box <= 9; ++box)
            code += child(form, u"Edit"_s + QString::number(box))->text();
        return code;
    }

    quorin::test::PromptRecorder prompts;
    quorin::test::DocumentRecorder documents;
    Session saved;
};

// Without a record the form opens on today's year and date, the unit's name and the cover's code;
// the clerk types and saves, and the next opening shows the record.
TEST_F(AnnualCheckForm, OpensTypesSavesAndReopens)
{
    std::unique_ptr<Tndjc> form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"年度检查"_s);
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    EXPECT_EQ(child(form.get(), u"e1"_s)->text(), u"第一中学"_s);
    EXPECT_TRUE(child(form.get(), u"e1"_s)->isReadOnly());
    EXPECT_EQ(child(form.get(), u"Edit10"_s)->text(), today.left(4));
    EXPECT_EQ(child<ui::DateInput>(form.get(), u"e4"_s)->dateText(), today);
    EXPECT_EQ(child<ui::DateInput>(form.get(), u"optiondate"_s)->dateText(), today);
    EXPECT_EQ(codeBoxes(form.get()), u"123456789"_s);
    EXPECT_EQ(child(form.get(), u"e5"_s)->text(), QString());

    // Enter in a code box moves to the next
    QLineEdit *first = child(form.get(), u"Edit1"_s);
    // The focus can be checked only in an active window, so the form has to be shown and activated
    // before the Enter key is tried.
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child(form.get(), u"Edit2"_s));

    type(form.get(), u"Edit10"_s, u"2010"_s);
    type(form.get(), u"e5"_s, u"12.50"_s);
    type(form.get(), u"d17"_s, u"3"_s);
    type(form.get(), u"e4"_s, u"2001-02-03"_s);
    // A QPlainTextEdit is not a QLineEdit, so type() cannot find t16 and the keys are sent to it
    // directly.
    QTest::keyClicks(child<QPlainTextEdit>(form.get(), u"t16"_s), u"OK"_s);
    QTest::mouseClick(child<QPushButton>(form.get(), u"Button1"_s), Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{u"保存完毕!"_s});
    // The columns do not share the fields' names: e5 is stored in a4, d17 in c17, e4 in a3, t16 in
    // b16, and the nine boxes together in dama. The figures are compared as text, so 12.50 must
    // keep its final zero.
    const QVariantMap row = db().row(u"select * from ndjc"_s);
    EXPECT_EQ(row.value(u"dwbm"_s).toString(), u"U1"_s);
    EXPECT_EQ(row.value(u"nd"_s).toString(), u"2010"_s);
    EXPECT_EQ(row.value(u"a4"_s).toString(), u"12.50"_s);
    EXPECT_EQ(row.value(u"c17"_s).toString(), u"3"_s);
    EXPECT_EQ(row.value(u"a3"_s).toString(), u"2001-02-03"_s);
    EXPECT_EQ(row.value(u"b16"_s).toString(), u"OK"_s);
    EXPECT_EQ(row.value(u"dama"_s).toString(), u"123456789"_s);
    // The form goes away entirely, so what the second one shows must come from the database.
    form.reset();

    form = openForm();
    EXPECT_EQ(child(form.get(), u"Edit10"_s)->text(), u"2010"_s);
    EXPECT_EQ(child(form.get(), u"e5"_s)->text(), u"12.50"_s);
    EXPECT_EQ(child<ui::DateInput>(form.get(), u"e4"_s)->dateText(), u"2001-02-03"_s);
    EXPECT_EQ(child<QPlainTextEdit>(form.get(), u"t16"_s)->toPlainText(), u"OK"_s);
}

// A code of eight characters (a box left empty) is not put back into the boxes: they show the
// cover's code; one of nine is, whenever the form becomes active again.
TEST_F(AnnualCheckForm, OnlyANineCharacterCodeReturnsToTheBoxes)
{
    std::unique_ptr<Tndjc> form = openForm();
    ASSERT_NE(form, nullptr);
    type(form.get(), u"Edit10"_s, u"2012"_s);
    child(form.get(), u"Edit9"_s)->clear();
    QTest::mouseClick(child<QPushButton>(form.get(), u"Button1"_s), Qt::LeftButton);
    EXPECT_EQ(db().scalar(u"select dama from ndjc"_s).toString(), u"12345678"_s);
    form.reset();
    form = openForm();
    // Called directly, in place of waiting for the window to become active; the stored eight
    // characters must not replace the cover's nine.
    form->refreshCodeBoxes();
    EXPECT_EQ(codeBoxes(form.get()), u"123456789"_s);

    form->sheet()->setCode(u"ABCDEFGHI"_s);
    QTest::mouseClick(child<QPushButton>(form.get(), u"Button1"_s), Qt::LeftButton);
    // Put into the boxes without a save, so the refresh has something to overwrite: ABCDEFGHI can
    // come back only from the stored record.
    form->sheet()->setCode(u"ZZZ"_s);
    form->refreshCodeBoxes();
    EXPECT_EQ(codeBoxes(form.get()), u"ABCDEFGHI"_s);
}

// The print preview may stand open while another workstation saves: once it closes ("确定" done),
// the code boxes show the code of the record now stored.
TEST_F(AnnualCheckForm, TheCodeBoxesAreReadAgainAfterThePrintPreview)
{
    std::unique_ptr<Tndjc> form = openForm();
    ASSERT_NE(form, nullptr);
    form->show();
    EXPECT_EQ(codeBoxes(form.get()), u"123456789"_s);
    assets::test::InsertRow(db(), u"ndjc"_s,
                            {{u"dwbm"_s, u"U1"_s}, {u"dwmc"_s, u"第一中学"_s}, {u"nd"_s, u"2012"_s},
                             {u"dama"_s, u"ABCDEFGHI"_s}});
    // Button3 opens the panel and Button6 confirms it. The recorder takes the preview at once, so
    // the boxes are read again before the second click returns.
    QTest::mouseClick(child<QPushButton>(form.get(), u"Button3"_s), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(form.get(), u"Button6"_s), Qt::LeftButton);
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_EQ(codeBoxes(form.get()), u"ABCDEFGHI"_s);
}

// A taller window gives its extra height to the two opinions, alike; the note stays at the bottom.
TEST_F(AnnualCheckForm, ATallerSheetGrowsTheOpinions)
{
    AnnualCheckSheet sheet(AnnualCheckSheet::Variant::AnnualCheck);
    sheet.resize(1100, 900);
    sheet.show();
    // Lets the layout settle, as heights measured before the pending events are handled could be
    // stale.
    QCoreApplication::processEvents();
    const int low = sheet.field(u"e18"_s)->height();
    sheet.resize(1100, 1300);
    QCoreApplication::processEvents();
    QWidget *opinion = sheet.field(u"e18"_s);
    // The sheet grows by 400, which is 200 for each opinion if they share it; the bound of 150
    // leaves some slack.
    EXPECT_GE(opinion->height(), low + 150);
    EXPECT_EQ(sheet.field(u"t16"_s)->height(), opinion->height());
    QWidget *note = sheet.field(u"e22"_s);
    EXPECT_LT(sheet.widget()->height() - (note->y() + note->height()), 30);
}

// "打印" shows the panel; "确定" previews the chosen format and copy and hides it; "退出" hides it.
TEST_F(AnnualCheckForm, ThePrintPanelPrintsTheChosenCopy)
{
    std::unique_ptr<Tndjc> form = openForm();
    ASSERT_NE(form, nullptr);
    form->show();
    QWidget *panel = child<QWidget>(form.get(), u"PrintPanel"_s);
    EXPECT_FALSE(panel->isVisible());
    QTest::mouseClick(child<QPushButton>(form.get(), u"Button3"_s), Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(child<QComboBox>(form.get(), u"PrintFormat"_s)->currentText(), u"空表格式"_s);
    EXPECT_EQ(child<QComboBox>(form.get(), u"PrintCopy"_s)->currentText(), u"第一联"_s);
    child<QComboBox>(form.get(), u"PrintFormat"_s)->setCurrentIndex(1);
    // Indexes start at 0, so 2 picks the third copy, 第三联.
    child<QComboBox>(form.get(), u"PrintCopy"_s)->setCurrentIndex(2);
    // Typed but not saved: the 2010年 expected below shows that the preview takes the sheet as it
    // stands.
    type(form.get(), u"Edit10"_s, u"2010"_s);
    QTest::mouseClick(child<QPushButton>(form.get(), u"Button6"_s), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    ASSERT_EQ(documents.previewed.size(), 1);
    const QStringList texts = documents.previewed.first().allTexts();
    EXPECT_TRUE(texts.contains(u"2010年"_s));
    EXPECT_TRUE(texts.contains(u"第一中学"_s));
    // The copy's label is drawn one character to a text, 3 for 第三联 and 8 for 国有资产主管部门, and these
    // 11 come last in the document.
    EXPECT_EQ(texts.mid(texts.size() - 11).join(QString()), u"第三联国有资产主管部门"_s);

    QTest::mouseClick(child<QPushButton>(form.get(), u"Button3"_s), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(form.get(), u"Button7"_s), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(documents.previewed.size(), 1);
}

// The registration's sheet: code boxes BM_1..BM_9, a hidden Edit1, no year box, d2 "编   码".
TEST_F(AnnualCheckForm, TheRegistrationVariantOfTheSheet)
{
    AnnualCheckSheet sheet(AnnualCheckSheet::Variant::Registration);
    EXPECT_EQ(sheet.field(u"Edit10"_s), nullptr);
    EXPECT_NE(sheet.field(u"BM_9"_s), nullptr);
    // The sheet is not shown here, so isVisible would be false for every field; isHidden tells
    // whether the field itself was hidden.
    EXPECT_TRUE(sheet.field(u"Edit1"_s)->isHidden());
    sheet.setCode(u"ABC"_s);
    EXPECT_EQ(sheet.code(), u"ABC"_s);
    QStringList changed;
    QObject::connect(&sheet, &AnnualCheckSheet::fieldTextChanged, [&](const QString &name, const QString &text) {
        changed << name + u'=' + text;
    });
    sheet.setTexts({{u"e5"_s, u"1"_s}, {u"t16"_s, u"意见"_s}, {u"e21"_s, u"2010-05-03"_s}});
    // The signals follow the sorted names and not the order given: compared as text, e21 comes
    // before e5 because 2 is less than 5.
    EXPECT_EQ(changed, (QStringList{u"e21=2010-05-03"_s, u"e5=1"_s, u"t16=意见"_s}));
    EXPECT_EQ(sheet.texts().value(u"e21"_s), u"2010-05-03"_s);
    sheet.setFieldsEnabled({u"e5"_s, u"t16"_s}, false);
    EXPECT_FALSE(sheet.field(u"e5"_s)->isEnabled());
    EXPECT_TRUE(sheet.field(u"e6"_s)->isEnabled());
    sheet.clear();
    EXPECT_EQ(sheet.text(u"e5"_s), QString());
    EXPECT_EQ(sheet.text(u"e21"_s), QString());
    bool captioned = false;
    for (const QLabel *label : sheet.findChildren<QLabel *>())
        captioned = captioned || label->text() == u"编   码"_s;
    EXPECT_TRUE(captioned);
}

// "统计" fills the unit's computed rows from its cards as of the cut-off date typed, under the notice
// "正在生成年度检查表", and leaves the rows typed by people as they are.
TEST_F(AnnualCheckForm, StatisticsFillTheComputedRows)
{
    db().execute(u"insert into base (base, base1) values (1000, 200)"_s);
    assets::test::InsertReportCard(db(), {.kind = u"equipment"_s, .code = u"V1"_s, .unit = u"U1"_s, .count = 1,
                                          .value = 150000, .date = u"2018-01-01"_s, .state = u"0"_s,
                                          .extra = {{"class11", "05"}}});
    assets::test::InsertReportCard(db(), {.kind = u"furniture"_s, .code = u"F1"_s, .unit = u"U1"_s, .count = 10,
                                          .value = 5000, .date = u"2019-01-01"_s, .state = u"0"_s});
    for (const auto &[kind, code, state] : {std::tuple{"设备", "V1", "投资"}, std::tuple{"家具", "F1", "其他"}})
        assets::test::InsertRow(db(), u"fzj"_s, {{"dwbm", "U1"}, {"yl1", kind}, {"code", code}, {"optiondate", "2020-01-01"},
                                                 {"state", state}});
    std::unique_ptr<Tndjc> form = openForm();
    ASSERT_NE(form, nullptr);
    form->show();
    type(form.get(), u"optiondate"_s, u"2020-06-30"_s);
    type(form.get(), u"e11"_s, u"7"_s);
    // the notice is up while the figures are computed
    QString notice;
    // Queued before the click and run when events are next handled, which has to be while
    // Button5's work is still going on. If no notice is up at that moment the string stays empty
    // and the test fails.
    QTimer::singleShot(0, form.get(), [&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == u"Frm_tjfm"_s && window->isVisible())
                if (const auto *label = window->findChild<QLabel *>(u"Label1"_s))
                    notice = label->text();
    });
    QTest::mouseClick(child<QPushButton>(form.get(), u"Button5"_s), Qt::LeftButton);
    EXPECT_EQ(notice, u"正在生成年度检查表"_s);
    // Both cards in units of ten thousand: (150000 + 5000) / 10000 = 15.50.
    EXPECT_EQ(child(form.get(), u"e8"_s)->text(), u"15.50"_s);
    // V1 is one piece; the ten pieces of F1 do not enter this count.
    EXPECT_EQ(child(form.get(), u"e12"_s)->text(), u"1"_s);
    EXPECT_EQ(child(form.get(), u"e14"_s)->text(), u"15.50"_s);
    // The 5000 of F1 alone, whose fzj state is 其他.
    EXPECT_EQ(child(form.get(), u"e17"_s)->text(), u"0.50"_s);
    EXPECT_EQ(child(form.get(), u"e11"_s)->text(), u"7"_s);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(u' ').toStdString();
}

// The operator of a school below the bureau (barred from the own unit) keeps his school's record:
// the sheet is headed with the school, "统计" counts the school's cards alone and the save is the
// school's.
TEST_F(AnnualCheckForm, ASchoolOperatorKeepsHisSchoolsRecord)
{
    // Set up before the form opens, because the form takes its unit from the session.
    const assets::test::SchoolOperator school(db(), Session::current());
    db().execute(u"insert into base (base, base1) values (1000, 200)"_s);
    // B1 belongs to the bureau's unit U1; were it counted, e8 would show 18.00 and not the
    // school's 30000 / 10000 = 3.00.
    for (const auto &[code, unit, value] : {std::tuple{"B1", "U1", 150000}, std::tuple{"S1", "U2", 30000}})
        assets::test::InsertReportCard(db(), {.kind = u"equipment"_s, .code = QString::fromLatin1(code),
                                              .unit = QString::fromLatin1(unit), .count = 1, .value = double(value),
                                              .date = u"2018-01-01"_s, .state = u"0"_s, .extra = {{"class11", "05"}}});
    std::unique_ptr<Tndjc> form = openForm();
    ASSERT_NE(form, nullptr);
    form->show();
    EXPECT_EQ(child(form.get(), u"e1"_s)->text(), u"第二中学"_s);
    type(form.get(), u"optiondate"_s, u"2020-06-30"_s);
    QTest::mouseClick(child<QPushButton>(form.get(), u"Button5"_s), Qt::LeftButton);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(u' ').toStdString();
    EXPECT_EQ(child(form.get(), u"e8"_s)->text(), u"3.00"_s);
    EXPECT_EQ(child(form.get(), u"e12"_s)->text(), u"1"_s);
    QTest::mouseClick(child<QPushButton>(form.get(), u"Button1"_s), Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{u"保存完毕!"_s});
    EXPECT_EQ(db().scalar(u"select count(*) from ndjc where dwbm='U2' and dwmc='第二中学' and a7='3.00'"_s).toInt(), 1);
}

}  // namespace quorin::rights::test
