// Tfrm_wxgl, the intangible-asset register, driven by its fields' names as a clerk drives it: the
// type tree, a new asset and a refused number, a modification chosen from the list with its number
// read only and its log, the save-as copy, the printed card and the command that opens the form.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>

#include "CardEditorDriver.h"
#include "FormDriver.h"
#include "IntangibleDb.h"
#include "PrintedCells.h"
#include "assets/intangible/IntangibleModule.h"
#include "assets/intangible/forms/Frm_wxgl.h"
#include "core/data/DataModule.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "ui/forms/DateInput.h"

namespace quorin::intangible::test {

namespace {

// Follows an asset through the register: typed with the help of the type tree, stored in wxzc,
// changed with a record in bdk, copied under a new number and shown as a card. typeAsset() fills
// the form but does not save, so each test decides what happens next. A save may ask more than one
// question, and the tests compare the recorded lists to prove both their order and where a refusal
// stopped. The last test does without the fixture's form and opens windows from a registry of its
// own.
class IntangibleRegisterForm : public IntangibleDb, public assets::test::FormDriver {
protected:
    std::unique_ptr<Tfrm_wxgl> form;

    void SetUp() override
    {
        IntangibleDb::SetUp();
        // Cleared and refilled before the form is opened, so the staff and department entries are
        // exactly the ones typeAsset() picks.
        db().execute(QStringLiteral("delete from classify where classify in ('录入完成窗体状态', '领/管员', '二级部门')"));
        for (const char16_t *name : {u"王五", u"赵六"})
            db().execute(QStringLiteral("insert into classify (classify, code, name) values ('领/管员', ?, ?)"),
                         {QString::fromUtf16(name), QString::fromUtf16(name)});
        db().execute(QStringLiteral("insert into classify (classify, code, name) values ('二级部门', '01', '信息中心')"));
        startForms(db(), session);
        form = open<Tfrm_wxgl>();
        // Without an active window the hasFocus() checks could not succeed.
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        // Taken down before stopForms(), the reverse of how SetUp built it up.
        form.reset();
        stopForms();
    }

    // Matches the whole caption at any depth and takes the first hit. The item is scrolled into
    // view before its rectangle is read, since the click needs a position that is on the screen.
    void chooseNode(const QString &caption)
    {
        const QList<QTreeWidgetItem *> items = form->TreeView1->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(items.isEmpty());
        form->TreeView1->scrollToItem(items.first());
        QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {},
                          form->TreeView1->visualItemRect(items.first()).center());
    }
    // Leaves a complete but unsaved asset in the form. The type is chosen before the name because
    // a click on a type empties the name field.
    void typeAsset(const QString &number)
    {
        chooseNode(QStringLiteral("著作权"));
        chooseNode(QStringLiteral("计算机软件"));
        type(form->code, number);
        type(form->price, QStringLiteral("1000"));
        form->office2->setCurrentText(QStringLiteral("信息中心"));
        form->dutyman->setCurrentText(QStringLiteral("王五"));
        type(form->optiondate, QStringLiteral("2024-03-01"));
    }
};

TEST_F(IntangibleRegisterForm, TheTreeGivesTypeAndNameAndANewAssetIsStored)
{
    // A leftover name, there to show that choosing a type clears it.
    type(form->name, QStringLiteral("旧名称"));
    chooseNode(QStringLiteral("著作权"));
    EXPECT_EQ(form->wxname->text(), QStringLiteral("著作权"));
    EXPECT_TRUE(form->name->text().isEmpty());
    typeAsset(QStringLiteral("ZC2024-01"));
    EXPECT_EQ(form->name->text(), QStringLiteral("计算机软件"));
    EXPECT_EQ(form->wxname->text(), QStringLiteral("著作权"));
    // The number ZC2024-01 is refused before any question, with the focus set back to it;
    // ZC20240001, letters included, is accepted below.
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("本系统无形资产编号必须为数字！")});
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_TRUE(form->code->hasFocus());
    op.clear();
    type(form->code, QStringLiteral("ZC20240001"));
    op.answers = {false};   // 否 writes nothing
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(count(QStringLiteral("wxzc")), 0);
    // The same input is saved again without retyping: a question answered no leaves the fields as
    // they were.
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, (QStringList{QStringLiteral("要增加该记录吗？"), QStringLiteral("要增加该记录吗？")}));
    const QVariantMap row = db().row(QStringLiteral("select * from wxzc"));
    EXPECT_EQ(SqlText(row.value("code")), QStringLiteral("ZC20240001"));
    // One typed number fills both code and fixtureno.
    EXPECT_EQ(SqlText(row.value("fixtureno")), QStringLiteral("ZC20240001"));
    // The class was never typed; it came with the node chosen in the tree.
    EXPECT_EQ(SqlText(row.value("classifyno")), QStringLiteral("17000000"));
    EXPECT_EQ(SqlText(row.value("sign")), QStringLiteral("0"));
    EXPECT_EQ(SqlText(row.value("office2")), QStringLiteral("信息中心"));
    EXPECT_EQ(SqlText(row.value("optiondate")), QStringLiteral("2024-03-01"));
    // the asset is the current unit's from its first save
    EXPECT_EQ(SqlText(row.value("dwbm")), session.CurUnitCode);
    // Guards the comparison above, which would also hold if both sides were empty.
    EXPECT_FALSE(session.CurUnitCode.isEmpty());
    // cleared, the class and the dates kept
    EXPECT_TRUE(form->code->text().isEmpty());
    EXPECT_EQ(form->classifyno->text(), QStringLiteral("17000000"));
    EXPECT_EQ(ui::DateText(form->optiondate), QStringLiteral("2024-03-01"));
}

// A new asset saved by the clerk carries its unit's stamp as the uploaded and demo cards do: the
// unit's name, its parent and the report year.
TEST_F(IntangibleRegisterForm, ANewAssetCarriesItsUnitsStamp)
{
    typeAsset(QStringLiteral("20240002"));
    op.answers = {true};
    click(form.get(), "SpeedButton3");
    const QVariantMap row = db().row(QStringLiteral("select dwname, updwdm, nd from wxzc"));
    // If the save was refused there is no row to check, and the form's messages are printed as the
    // reason.
    ASSERT_FALSE(row.isEmpty()) << op.messages.join(u'|').toStdString();
    // Checked on its own first, because two empty names would also be equal.
    EXPECT_FALSE(SqlText(row.value("dwname")).isEmpty());
    EXPECT_EQ(SqlText(row.value("dwname")), UnitNameOf(db(), session.CurUnitCode));
    EXPECT_EQ(SqlText(row.value("updwdm")),
              db().scalar(QStringLiteral("select updwdm from hzfmb where dwdm=?"), {session.CurUnitCode}).toString().trimmed());
    // Worked out from today's date, so the expectation moves along with the calendar.
    EXPECT_EQ(SqlText(row.value("nd")), AnnualReportYear(QString::number(QDate::currentDate().year())));
}

TEST_F(IntangibleRegisterForm, AModificationKeepsTheNumberAndShowsItsLog)
{
    typeAsset(QStringLiteral("ZC20240001"));
    click(form.get(), "SpeedButton3");
    click(form.get(), "SpeedButton5");   // save-as of no stored asset
    click(form.get(), "RadioButton3");
    op.clear();
    // Modify mode alone is not enough: as long as no asset has been chosen the form counts as
    // adding, and there is nothing to copy.
    click(form.get(), "SpeedButton5");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("error: 在增加状态，不能进行另存为操作!")});
    op.clear();

    // No search was made; the switch to modify mode has listed the asset already.
    ASSERT_EQ(assets::test::ListedValues(*form, QStringLiteral("code")), QStringList{QStringLiteral("ZC20240001")});
    assets::test::ChooseListRow(*form, 0, QStringLiteral("code"));
    EXPECT_EQ(form->price->text(), QStringLiteral("1000"));
    EXPECT_TRUE(form->code->isReadOnly());
    type(form->price, QStringLiteral("1500"));
    op.answers = {false};   // the warning answered 否 writes nothing
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("不能修改编号，否则会引起数据错误！")});
    // The refusal of the first question ends the save before the second one is asked, and no
    // change record is left behind.
    EXPECT_EQ(count(QStringLiteral("bdk")), 0);
    op.clear();
    // Answered yes, the warning is followed by the usual question; the price and its change record
    // are then both written.
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, (QStringList{QStringLiteral("不能修改编号，否则会引起数据错误！"), QStringLiteral("要修改该记录吗？")}));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select price from wxzc")).toDouble(), 1500);
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("type='无形资产'")), 1);

    // the list again; the log of the asset shows its record
    QTest::keyClick(form->classifyno, Qt::Key_Return);
    // The log belongs to an asset, so the row has to be chosen again before it is shown.
    assets::test::ChooseListRow(*form, 0, QStringLiteral("code"));
    click(form.get(), "SpeedButton4");
    // The difference is the new price less the old: 1500 - 1000 = 500.
    EXPECT_TRUE(form->changeLogText().contains(QStringLiteral("1.原价值：1000 新价值：1500　差额：500")))
        << form->changeLogText().toStdString();

    // a copy: the number is asked for in the field, then the copy is stored under it
    click(form.get(), "SpeedButton1");
    op.clear();
    // Saving as a copy takes two clicks. The first stores nothing: it unlocks the number and puts
    // the focus there. The second, with a new number typed, asks and stores.
    click(form.get(), "SpeedButton5");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请输入编号")});
    EXPECT_FALSE(form->code->isReadOnly());
    EXPECT_TRUE(form->code->hasFocus());
    type(form->code, QStringLiteral("ZC20240002"));
    op.clear();
    click(form.get(), "SpeedButton5");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要增加该记录吗？")});
    // The original stays beside its copy.
    EXPECT_EQ(count(QStringLiteral("wxzc")), 2);
}

TEST_F(IntangibleRegisterForm, TheCardShowsTheFieldsInThePreview)
{
    typeAsset(QStringLiteral("ZC20240001"));
    // The asset has not been saved, so the card must be filled from the fields on the form.
    click(form.get(), "SpeedButton7");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_EQ(assets::test::ValueBeside(documents.previewed.first(), QStringLiteral("编    号")), QStringLiteral("ZC20240001"));
    EXPECT_EQ(assets::test::ValueBeside(documents.previewed.first(), QStringLiteral("名    称")), QStringLiteral("计算机软件"));
}

TEST_F(IntangibleRegisterForm, MainWindowCommandsOpenTheForms)
{
    // The factories below receive a parent only, not the test's context, so the data module is
    // installed before they are called and released after the last form is gone.
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    intangibleModule().registerCommands(registry);
    // Each case gives the command's name, the form's object name and its title. They are compared
    // separately because they can differ: 无形资产登记 opens a window titled 无形资产管理.
    for (const auto &[name, objectName, title] : {std::tuple{u"无形资产登记", "frm_wxgl", u"无形资产管理"},
                                                   std::tuple{u"无形资产后续管理", "Frm_wxfj", u"无形资产后续管理"},
                                                   std::tuple{u"无形资产处置", "Frm_wxbs", u"无形资产处置"},
                                                   std::tuple{u"无形资产财产账", "Frm_wxmx", u"无形资产财产账"}}) {
        const ui::Command *command = registry.find(QString::fromUtf16(name));
        ASSERT_NE(command, nullptr);
        // Created without a parent, so the unique_ptr is the owner and destroys the form at the
        // end of each round.
        std::unique_ptr<QDialog> opened(command->factory(nullptr));
        EXPECT_EQ(opened->objectName(), QString::fromLatin1(objectName));
        EXPECT_EQ(opened->windowTitle(), QString::fromUtf16(title));
    }
    ReleaseDataM1();
}

}  // namespace

}  // namespace quorin::intangible::test
