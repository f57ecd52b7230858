// The card package's window on the package reached through its data source, as the clerk uses it:
// the own unit's cards exported, taken back, and the remarks cleared.

#include <QPushButton>
#include <QTest>

#include "DalventWorld.h"
#include "FormTestContext.h"
#include "SeedCards.h"
#include "core/data/AssetKinds.h"
#include "core/settings/Settings.h"
#include "dalvent/forms/DalventCommands.h"
#include "dalvent/forms/Tfrm_dexcel.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/grid/RowsGridModel.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

namespace {

class CardPackageDrive : public DalventWorld {};

}  // namespace

TEST_F(CardPackageDrive, ExportTakeBackAndClearRemarks)
{
    RequirePackage();
    // Written before the form is used: the packages' login is read from this setting.
    WriteIniStr(dir(), u"资产清查接口"_s, u"清查软件用户"_s, packageServer().user);
    seedOwnUnit(u"A01"_s, u"本单位"_s);
    db().execute(u"insert into classify (classify, fieldname, code, name, dwbm) values ('单位', 'office', '00101', '财务科', 'A01')"_s);
    PutCard(db(), SeedCard{.kind = u"equipment"_s, .number = u"E1"_s, .classCode = u"990000"_s, .class11 = u"03"_s,
                           .value = 1000, .department = u"00101.财务科"_s, .remark = u"旧"_s, .unit = u"A01"_s});
    // Two additions to the one card: the package must hold 1000 + 100 + 50 = 1150, which a sum
    // taking in only one of them would miss.
    PutAddition(db(), u"accessories"_s, u"E1"_s, 100, u"A01"_s);
    PutAddition(db(), u"accessories"_s, u"E1"_s, 50, u"A01"_s);
    // The counterpart to E1: a card of unit U9, while the own unit is A01, to show that the export
    // keeps to the own unit.
    PutCard(db(), SeedCard{.kind = u"equipment"_s, .number = u"E9"_s, .classCode = u"061000"_s, .class11 = u"03"_s,
                           .value = 10, .unit = u"U9"_s});

    // Declared before the form and so destroyed after it, since the form's context leads its
    // prompts to this recorder.
    quorin::test::PromptRecorder prompts;
    ui::CommandRegistry commands;
    ui::FormContext context = DalventContext(dalventData(), commands);
    context.prompts = prompts.prompts();
    Tfrm_dexcel form(context, dalventData());
    form.show();

    // The answer has to be in place before the click, because the form asks its question while the
    // click is still being handled.
    prompts.answers = {true};
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    ASSERT_EQ(prompts.messages.value(0), u"数据导入完成！"_s) << prompts.messages.join(u'|').toStdString();
    const auto packageCard = [this](const QString &number, const QString &column) {
        return package().scalar(u"select %1 from gyqccarduser.assetscfg where SerialCode=?"_s.arg(column), {number});
    };
    EXPECT_EQ(packageCard(u"E1"_s, u"AssetsPrice"_s).toDouble(), 1150);
    EXPECT_EQ(packageCard(u"E1"_s, u"AssetsSortCode"_s).toString(), u"46"_s);
    EXPECT_FALSE(packageCard(u"E9"_s, u"AssetsPrice"_s).isValid()) << "another unit's card stays home";
    // The office code 00101 arrives filled up with zeros on the left to nine digits, 000000101.
    EXPECT_EQ(package().scalar(u"select deptname from gyqccarduser.dept where deptid='000000101'"_s).toString(), u"财务科"_s);

    // taken back without clearing: the own unit keeps one card of the number
    prompts.answers = {false};
    // Cleared so that the messages of the export are not taken for those of the import.
    prompts.messages.clear();
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'|').toStdString();
    const AssetKind &k = KindOf(u"equipment"_s);
    // The condition names unit and number together, so a second copy of E1 in the own unit would
    // make the count 2.
    const QString ofE1 = u" from %1 where %2='A01' and %3='E1'"_s.arg(k.table, k.unitColumn, k.codeColumn);
    EXPECT_EQ(db().scalar(u"select count(*)"_s + ofE1).toInt(), 1);
    // The card was seeded with 1000; after the import it must carry the 1150 that the package
    // holds.
    EXPECT_EQ(db().scalar(u"select %1"_s.arg(k.value) + ofE1).toDouble(), 1150);
    EXPECT_EQ(form.rows->rowCount(), 1);

    // click() works on a button that is not visible, where a simulated mouse click needs one on
    // the screen.
    form.Button4->click();   // shown by no command
    EXPECT_EQ(prompts.messages.last(), u"完成！"_s);
    // E1 was seeded with the remark 旧, so empty text here is the work of Button4.
    EXPECT_EQ(packageCard(u"E1"_s, u"Remarks"_s).toString(), u""_s);
}

}  // namespace quorin::dalvent::test
