// TFrm_sbgl, the general equipment register: new cards with their stamp and depreciation base,
// refused saves, a modification and its change record, opening on the opener's row, the closing
// rule, the catalogue and the printed card.
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTreeWidget>

#include "FormsFixture.h"
#include "assets/common/forms/DepreciationPage.h"
#include "assets/equipment/forms/Frm_sbgl.h"
#include "core/data/Session.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"

using namespace quorin;
using namespace quorin::equipment;
using quorin::equipment::test::EquipmentForms;

namespace {

// Holds one form at a time. Opening again assigns over the pointer, so the new form is built first
// and the old one is destroyed after that; widget pointers taken from the old form must not be
// used any longer.
class Register : public EquipmentForms {
protected:
    std::unique_ptr<TFrm_sbgl> form;

    void openForm() { form = open<TFrm_sbgl>(); }
    // A boiler of department 00001 at the price, numbered as the form proposes.
    void typeNewCard(const QString &classCode = QStringLiteral("0601"), const QString &office = QStringLiteral("00001"))
    {
        // The number field is left alone, so the card keeps the number the form proposed. A test
        // that wants its own number types it after this call.
        type(form->classifyno, classCode);
        type(form->edname, QStringLiteral("锅炉"));
        type(form->price, QStringLiteral("1200"));
        type(form->edlydw, office);
    }
    // The number alone is not enough as a key here, so the classify value limits the search to
    // equipment. Without a base the map is empty, and its source then reads as 0.
    QVariantMap depreciationBase(const QString &number) const
    {
        return db().row(QStringLiteral("select * from zjbase where classify='设备' and drinum=?"), {number});
    }
    bool focused(QWidget *widget) const
    {
        // Asks the form for its own focus child instead of the application's, so the check does
        // not depend on the test window being active. The ancestor test also accepts a field whose
        // inner child widget holds the focus.
        QWidget *f = form->focusWidget();
        return f == widget || widget->isAncestorOf(f);
    }
};

}  // namespace

TEST_F(Register, ANewCardIsNumberedStampedAndStoredWithItsDepreciationBase)
{
    // The stored card belongs to U2 while new cards go to U1. The proposal A0042 thus shows that
    // numbers are counted across units.
    storeCard(QStringLiteral("A0041"), QStringLiteral("U2"));
    openForm();
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("Lab_max"))->text(), QStringLiteral("当前设备库中最大编号为：A0041"));
    EXPECT_EQ(form->code->text(), QStringLiteral("A0042"));   // the next free number
    typeNewCard();
    // the depreciation page follows the price: straight line over 5 years without residual
    EXPECT_EQ(form->depreciation->rzyz_edit->text(), QStringLiteral("1200"));
    // Both fields show 20.000 for different reasons: the yearly rate is 100 % / 5 years, and the
    // monthly amount is 1200 / 60 months.
    EXPECT_EQ(form->depreciation->nzjl_edit->text(), QStringLiteral("20.000"));
    EXPECT_EQ(form->depreciation->yzje_edit->text(), QStringLiteral("20.000"));

    click(form.get(), "SpeedButton3");
    // One question only, because the new number has no depreciation base that would have to be
    // replaced. The empty message list shows that a successful save says nothing.
    EXPECT_EQ(op.questions, QStringList({QStringLiteral("要增加该记录吗？")}));
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char('|'));

    const QVariantMap row = storedCard(QStringLiteral("A0042"));
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row.value("classifyno").toString(), QStringLiteral("0601"));
    // Neither class11 nor class6 is typed; the save fills them in along with sign, operator, unit
    // and guid.
    EXPECT_EQ(row.value("class11").toString(), QStringLiteral("03"));
    EXPECT_EQ(row.value("class6").toString(), QStringLiteral("03"));
    EXPECT_EQ(row.value("sign").toString(), QStringLiteral("0"));
    // Only the code 00001 was typed. What is stored is the code, a dot and the department's name,
    // and the base below has to hold the same text.
    EXPECT_EQ(row.value("office").toString(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(row.value("optioner").toString(), QStringLiteral("张三"));
    EXPECT_EQ(row.value("dwbm").toString(), QStringLiteral("U1"));
    // Each card gets an identifier of exactly 32 upper-case hexadecimal digits, without dashes or
    // braces. Its value differs from run to run, so only the form can be checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(row.value("vrk_guid").toString()).hasMatch());

    const QVariantMap base = depreciationBase(QStringLiteral("A0042"));
    ASSERT_FALSE(base.isEmpty());
    EXPECT_EQ(base.value("dwbm").toString(), QStringLiteral("U1"));
    EXPECT_EQ(base.value("driname").toString(), QStringLiteral("锅炉"));
    EXPECT_EQ(base.value("mould").toString(), QStringLiteral("平均年限法"));
    EXPECT_EQ(base.value("zjstate").toString(), QStringLiteral("在提"));
    EXPECT_EQ(base.value("office").toString(), QStringLiteral("00001.办公室"));
    // The base takes over the card's price, and the monthly amount equals the one the page
    // displayed.
    EXPECT_DOUBLE_EQ(base.value("source").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(base.value("monthzje").toDouble(), 20);

    // the form is ready for the next card
    EXPECT_TRUE(form->edname->text().isEmpty());
    // After the save both the proposal and the label move on by one: A0042 is now the highest
    // number, so A0043 comes next.
    EXPECT_EQ(form->code->text(), QStringLiteral("A0043"));
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("Lab_max"))->text(), QStringLiteral("当前设备库中最大编号为：A0042"));
}

// A start at B0098 makes the third number carry into the hundreds, which shows that the digits are
// counted as a number and keep their width of four.
TEST_F(Register, ASaveOfSeveralCardsStepsTheNumbers)
{
    openForm();
    typeNewCard();
    type(form->code, QStringLiteral("B0098"));
    // Three cards are stored by one click, each with its own number and its own depreciation base.
    form->num->setValue(3);
    click(form.get(), "SpeedButton3");
    ASSERT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char('|'));
    QStringList numbers;
    // Sorting as text gives the numeric order here because all numbers have the same prefix and
    // width.
    for (const QVariantMap &r : db().rows(QStringLiteral("select fixtureno from apparatus order by fixtureno")))
        numbers << r.value("fixtureno").toString();
    EXPECT_EQ(numbers, QStringList({"B0098", "B0099", "B0100"}));
    EXPECT_EQ(count(QStringLiteral("zjbase"), QStringLiteral("dwbm='U1'")), 3);
}

TEST_F(Register, ARefusedSaveWritesNothingAndFocusesTheField)
{
    // This card provides the duplicate for the first case. It is also the one row that the count
    // of 1 below expects after each refused save.
    storeCard(QStringLiteral("A0041"), QStringLiteral("U1"));
    // The field is a pointer to a member, not to a widget, because every case opens a new form and
    // the widget only exists from then on. With nullptr the focus check is skipped.
    const struct {
        const char *label;
        QString classCode;
        QString number;
        QString office;
        bool confirmed;
        QString message;
        QLineEdit *TFrm_sbgl::*field;
    } cases[] = {
        {"duplicate", QStringLiteral("0601"), QStringLiteral("A0041"), QStringLiteral("00001"), true, msg::duplicateNumber(), &TFrm_sbgl::code},
        {"class outside the table", QStringLiteral("0301"), QStringLiteral("A0050"), QStringLiteral("00001"), true, msg::unknownClass(), &TFrm_sbgl::classifyno},
        {"building class", QStringLiteral("020101"), QStringLiteral("A0050"), QStringLiteral("00001"), true, msg::otherRegisterClass(), &TFrm_sbgl::classifyno},
        {"relic class", QStringLiteral("8601"), QStringLiteral("A0050"), QStringLiteral("00001"), true, msg::otherRegisterClass(), &TFrm_sbgl::classifyno},
        {"another unit's department", QStringLiteral("0601"), QStringLiteral("A0050"), QStringLiteral("00003"), true, msg::unknownDepartment(), nullptr},
        {"letters at the end", QStringLiteral("0601"), QStringLiteral("0001A"), QStringLiteral("00001"), true, msg::numericNumbersOnly(), &TFrm_sbgl::code},
        {"cancelled", QStringLiteral("0601"), QStringLiteral("A0050"), QStringLiteral("00001"), false, QString(), nullptr},
    };
    for (const auto &c : cases) {
        // Clearing op first keeps messages and unused answers of the previous case out of this
        // one.
        op = {};
        op.answers = {c.confirmed};
        openForm();
        typeNewCard(c.classCode, c.office);
        // Typed after the card's other fields so that it replaces the proposed number.
        type(form->code, c.number);
        click(form.get(), "SpeedButton3");
        // For the cancelled case there is no message at all; value(0) of an empty list is an empty
        // string and so equals the expected one.
        EXPECT_EQ(op.messages.value(0), c.message) << c.label;
        // Both tables are counted, so a save that stored the base but not the card, or the
        // reverse, would be noticed.
        EXPECT_EQ(count(QStringLiteral("apparatus")), 1) << c.label;
        EXPECT_EQ(count(QStringLiteral("zjbase")), 0) << c.label;
        if (c.field) {
            EXPECT_TRUE(focused((*form).*(c.field))) << c.label;
        }
        EXPECT_EQ(form->edname->text(), QStringLiteral("锅炉")) << c.label << ": the fields stay for a correction";
    }
}

// Another workstation stores the number the form proposed: the save writes nothing, says which
// number it takes instead and shows it; saved again, the card gets it. A number the operator
// typed over the proposal is refused as a duplicate (above).
TEST_F(Register, AProposedNumberTakenMeanwhileGivesWayToTheNextFreeOne)
{
    storeCard(QStringLiteral("A0041"), QStringLiteral("U1"));
    openForm();
    ASSERT_EQ(form->code->text(), QStringLiteral("A0042"));
    // A second connection plays the other workstation. It has to insert after the form has opened,
    // otherwise the form would already propose A0043.
    db::Database other = database().openAnother();
    other.execute(QStringLiteral("insert into apparatus (fixtureno, name, sign, dwbm) values ('A0042', '他人设备', '0', 'U1')"));

    // Leaves the proposed A0042 untouched. Typing a number, even the same one, would take the path
    // of the duplicate refusal.
    typeNewCard();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("设备编号 A0042 已被其他操作员使用，已改用 A0043，请确认后再保存。")});
    // The two cards are the stored A0041 and the one inserted by the other workstation; nothing of
    // this form has been written yet.
    EXPECT_EQ(count(QStringLiteral("apparatus")), 2);
    EXPECT_EQ(count(QStringLiteral("zjbase")), 0);
    EXPECT_EQ(form->code->text(), QStringLiteral("A0043"));
    EXPECT_TRUE(focused(form->code));
    EXPECT_EQ(form->edname->text(), QStringLiteral("锅炉"));

    // The same fields are saved again, now under A0043. The message count stays at 1, so the
    // second save succeeded without a word, and the form goes on to A0044.
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages.size(), 1) << op.messages.join(QLatin1Char('|'));
    EXPECT_EQ(storedCard(QStringLiteral("A0043")).value("name").toString(), QStringLiteral("锅炉"));
    EXPECT_EQ(form->code->text(), QStringLiteral("A0044"));
}

// Goes once round: load, change two fields, save, check the change record, then load again and
// compare the log on screen with the stored memo.
TEST_F(Register, AModificationWritesItsChangeRecordWhichTheLogShows)
{
    storeCard(QStringLiteral("C0001"), QStringLiteral("U1"));
    openForm();
    loadFromList(*form, QStringLiteral("C0001"));
    ASSERT_EQ(form->loadedCard().code(), QStringLiteral("C0001"));
    EXPECT_EQ(form->edname->text(), QStringLiteral("小轿车"));
    EXPECT_EQ(form->price->text(), QStringLiteral("1000"));
    // This is why the zjbase count is still 0 after the save: the page is set to store nothing for
    // such a card.
    EXPECT_TRUE(form->depreciation->storesNothing()) << "a card without a base shows 不提折旧";

    // The log button is tried before any modification. A card without records gives a message,
    // where later the same click opens the log.
    click(form.get(), "SpeedButton10");
    EXPECT_EQ(op.messages.value(0), QStringLiteral("该设备无修改记录"));

    type(form->price, QStringLiteral("1500"));
    type(form->edzlr, QStringLiteral("王五"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList({QStringLiteral("要修改该记录吗？")}));
    // The one message is still that of the log button, so the save itself reported nothing.
    EXPECT_EQ(op.messages.size(), 1);

    const QVariantMap row = storedCard(QStringLiteral("C0001"));
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 1500);
    EXPECT_EQ(row.value("dutyman").toString(), QStringLiteral("王五"));
    EXPECT_EQ(row.value("dwbm").toString(), QStringLiteral("U1"));
    EXPECT_TRUE(row.value("buydate").toString().isEmpty()) << "a card without a date keeps none";
    EXPECT_EQ(count(QStringLiteral("zjbase")), 0);

    const QList<QVariantMap> changes = db().rows(QStringLiteral("select * from bdk where code='C0001'"));
    // Both changed fields share a single record; the memo lists them as numbered items.
    ASSERT_EQ(changes.size(), 1);
    const QVariantMap &change = changes.first();
    EXPECT_EQ(change.value("type").toString(), QStringLiteral("设备"));
    EXPECT_EQ(change.value("classify").toString(), QStringLiteral("修改"));
    EXPECT_DOUBLE_EQ(change.value("oldtotal").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(change.value("newtotal").toDouble(), 1500);
    // The difference is new minus old, 1500 - 1000 = 500.
    EXPECT_DOUBLE_EQ(change.value("total").toDouble(), 500);
    EXPECT_EQ(change.value("newman").toString(), QStringLiteral("王五"));
    EXPECT_EQ(change.value("dwbm").toString(), QStringLiteral("U1"));
    const QString memo = change.value("memo").toString();
    EXPECT_TRUE(memo.contains(QStringLiteral("1.原金额：1000 新金额：1500　差额：500"))) << memo;
    // The old value after the colon is blank because the stored card had no keeper.
    EXPECT_TRUE(memo.contains(QStringLiteral("2.原保管员： 新保管员：王五"))) << memo;
    // The memo closes with the operator's name, which lets a record be traced to the person who
    // made it.
    EXPECT_TRUE(memo.endsWith(QStringLiteral("操作员:张三"))) << memo;

    // after the write the fields are empty; the card loaded again shows its history
    EXPECT_TRUE(form->edname->text().isEmpty());
    // With no card loaded the log button asks for one to be chosen, a different message from the
    // one for a card without records.
    click(form.get(), "SpeedButton10");
    EXPECT_EQ(op.messages.value(1), QStringLiteral("请选择设备！"));
    loadFromList(*form, QStringLiteral("C0001"));
    click(form.get(), "SpeedButton10");
    EXPECT_TRUE(form->isChangeLogShown());
    // The stored memo breaks lines with CR LF while the text on screen has LF only, so the line
    // ends are aligned first. The replacement runs on a copy because replace() changes the string
    // it is called on.
    EXPECT_EQ(form->changeLogText(), QString(memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

TEST_F(Register, OpensOnTheLiveCardItsOpenerChose)
{
    storeCard(QStringLiteral("D0001"), QStringLiteral("U1"));
    // The values differ on purpose from what a fresh page would show: 900 is not the card's price
    // of 1000, and 10 years is not the default of 5. If the page ignored the stored base, both
    // checks below would fail.
    db().execute(QStringLiteral("insert into zjbase (classify, drinum, driname, dwbm, source, mould, zjns, zjstate) "
                                "values ('设备', 'D0001', '小轿车', 'U1', 900, '平均年限法', 10, '在提')"));
    // Has to be set before the form opens, since the form picks its card while opening.
    arguments = {{QStringLiteral("card"), QStringLiteral("D0001")}};

    openForm();
    // Mode, radio button and status text are three views of the same state and must agree.
    EXPECT_EQ(form->mode(), assets::CardEditorBase::Mode::Modify);
    EXPECT_TRUE(form->findChild<QRadioButton *>(QStringLiteral("RadioButton3"))->isChecked());
    EXPECT_EQ(form->statusText(5), QStringLiteral("修改记录"));
    EXPECT_EQ(form->code->text(), QStringLiteral("D0001"));
    EXPECT_EQ(form->edname->text(), QStringLiteral("小轿车"));
    EXPECT_EQ(form->specify->text(), QStringLiteral("X5"));
    EXPECT_EQ(form->optiondate->date(), QDate(2022, 5, 1));
    // its depreciation base is shown, so that a save does not replace it with the page's defaults
    EXPECT_EQ(form->depreciation->rzyz_edit->text(), QStringLiteral("900"));
    EXPECT_EQ(form->depreciation->yjsynf_spinedit->value(), 10);

    // a card that is gone (here: D0009) leaves the form on a new card
    arguments = {{QStringLiteral("card"), QStringLiteral("D0009")}};
    // The new form replaces the first one. Its message is at index 0, so opening on the existing
    // card D0001 had produced none.
    openForm();
    EXPECT_EQ(form->mode(), assets::CardEditorBase::Mode::New);
    EXPECT_EQ(op.messages.value(0), msg::cardGone());
}

TEST_F(Register, TheFormClosesAfterASaveWhenTheStateListSaysSo)
{
    // The entry must be in the list before the save that acts on it. Without it the form stays
    // open and empties itself for the next card, as the first test shows.
    addCodeListEntry(QStringLiteral("录入完成窗体状态"), QStringLiteral("01"), QStringLiteral("关闭"));
    openForm();
    typeNewCard();
    type(form->code, QStringLiteral("K0001"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(count(QStringLiteral("apparatus")), 1);
    EXPECT_FALSE(form->isVisible());
    // Accepted, and not merely hidden, so whoever opened the dialog can tell a finished save from
    // a cancelled one.
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(Register, TheCatalogueOffersTheGroupsOfTheGeneralRegister)
{
    // Deleting first makes sure that there is one row for this class with this very name, whether
    // or not the table already held one.
    db().execute(QStringLiteral("delete from classname where classifyno='060101'"));
    db().execute(QStringLiteral("insert into classname (classifyno, name, fathercode) values ('060101', '蒸汽锅炉', '06')"));
    openForm();
    QStringList groups;
    for (int i = 0; i < form->TreeView1->topLevelItemCount(); ++i)
        groups << form->TreeView1->topLevelItem(i)->data(0, Qt::UserRole).toString();
    EXPECT_TRUE(groups.contains(QStringLiteral("06")));
    EXPECT_TRUE(groups.contains(QStringLiteral("99")));
    // The groups that must be missing include 02 and 86, whose classes the save also refuses as
    // belonging to another register.
    for (const char *other : {"01", "02", "03", "85", "86", "87"})
        EXPECT_FALSE(groups.contains(QString::fromLatin1(other))) << other;

    // Making the group current fills the grid with its classes. Only a click on a class row
    // transfers anything to the card.
    form->TreeView1->setCurrentItem(form->TreeView1->topLevelItem(int(groups.indexOf(QStringLiteral("06")))));
    EXPECT_TRUE(form->classifyno->text().isEmpty()) << "listing a group chooses nothing";
    ASSERT_EQ(form->DBGrid3->model()->rowCount(), 2);
    // Row 1 is the class inserted above; the click fills both its code and its name into the card.
    const QRect cell = form->DBGrid3->visualRect(form->DBGrid3->model()->index(1, 0));
    QTest::mouseClick(form->DBGrid3->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(form->classifyno->text(), QStringLiteral("060101"));
    EXPECT_EQ(form->edname->text(), QStringLiteral("蒸汽锅炉"));
}

TEST_F(Register, ThePrintedCardHoldsTheTitleTheUnitAndTheValues)
{
    // There is no condition, so every department row gets the name and the title can be checked
    // whichever row the form reads. It must happen before the form opens and prints.
    db().execute(QStringLiteral("update department set name='第一中学', state1='1'"));
    openForm();
    typeNewCard();
    type(form->specify, QStringLiteral("WNS2"));
    form->Eabstract->setPlainText(QStringLiteral("锅炉房"));
    // The card has not been saved, so the printed values can only come from the fields on screen.
    click(form.get(), "ToolButton1");
    ASSERT_EQ(documents.previewed.size(), 1);
    const report::LaidOutDocument &printed = documents.previewed.last();
    // The whole card has to fit on one page.
    ASSERT_EQ(printed.pageCount(), 1);
    // The texts are joined with a separator, so each expected string has to stand within a single
    // text and cannot arise from two neighbours.
    const QString text = printed.allTexts().join(QLatin1Char('|'));
    for (const QString &expected : {QStringLiteral("仪器设备管理卡"), QStringLiteral("单位：第一中学"), QStringLiteral("设备编号"),
                                    QStringLiteral("仪器名称"), QStringLiteral("锅炉"), QStringLiteral("0601"),
                                    QStringLiteral("WNS2"), QStringLiteral("00001"), QStringLiteral("1200"),
                                    QStringLiteral("锅炉房"), QStringLiteral("制表：张三")})
        EXPECT_TRUE(text.contains(expected)) << expected << " in " << text;
}

// Every question of a save comes before its one write. "否" to the card leaves no card, no change
// record and no depreciation base written; "否" to replacing the stored base writes the card and
// its change record and keeps the base, and says so with the value it keeps; "是" to both writes
// them together. Each card's number already has a base, so the save also asks whether to replace it.
TEST_F(Register, TheAnswersOfASaveDecideWhatItsOneWriteHolds)
{
    storeCard(QStringLiteral("C0002"), QStringLiteral("U1"));
    // Only the number and the base value vary. The values 7 and 900 match neither the new price
    // 1500 nor the old 1000, so a kept base can be told from a replaced one.
    const QString base = QStringLiteral("insert into zjbase (classify, drinum, driname, dwbm, source, mould, zjns, zjstate) "
                                        "values ('设备', ?, '锅炉', 'U1', ?, '平均年限法', 5, '在提')");
    // each case starts from the same stored card and bases
    const auto reset = [&] {
        db().execute(QStringLiteral("delete from apparatus where fixtureno='A0050'"));
        db().execute(QStringLiteral("update apparatus set price=1000 where fixtureno='C0002'"));
        db().execute(QStringLiteral("delete from bdk"));
        db().execute(QStringLiteral("delete from zjbase"));
        db().execute(base, {QStringLiteral("A0050"), 7});
        db().execute(base, {QStringLiteral("C0002"), 900});
    };
    const QString replace = QStringLiteral("要修改折旧资料吗？");
    // There are as many answers as questions expected. A single "no" ends the save at the first
    // question, so the one about the base is never asked.
    const struct {
        const char *label;
        bool modify;
        QList<bool> answers;
        bool written;
        bool baseReplaced;
        const char *notice;
    } cases[] = {
        {"new card, no to the card", false, {false}, false, false, nullptr},
        {"new card, no to replacing the base", false, {true, false}, true, false, "折旧资料未修改，折旧基数仍为原值 7。"},
        {"new card, yes to both", false, {true, true}, true, true, nullptr},
        {"modification, no to the card", true, {false}, false, false, nullptr},
        {"modification, no to replacing the base", true, {true, false}, true, false, "折旧资料未修改，折旧基数仍为原值 900。"},
        {"modification, yes to both", true, {true, true}, true, true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        reset();
        op = {};
        // Opened after the reset, so that the form does not hold data from before it.
        openForm();
        const QString number = c.modify ? QStringLiteral("C0002") : QStringLiteral("A0050");
        if (c.modify) {
            loadFromList(*form, number);
        } else {
            typeNewCard();
            type(form->code, number);
        }
        // Queued only once the card is loaded or typed, right before the save that is to use them.
        op.answers = c.answers;
        // Both kinds of case end up at 1500, from 1000 for the stored card and from 1200 for the
        // new one.
        type(form->price, QStringLiteral("1500"));
        click(form.get(), "SpeedButton3");
        const QString first = c.modify ? QStringLiteral("要修改该记录吗？") : QStringLiteral("要增加该记录吗？");
        EXPECT_EQ(op.questions, c.answers.size() == 1 ? QStringList{first} : QStringList({first, replace}));
        EXPECT_EQ(op.messages, c.notice ? QStringList{QString::fromUtf8(c.notice)} : QStringList());
        // Three outcomes: 1500 if written, the old 1000 for a refused modification, and 0 for a
        // refused new card, whose row is missing and reads as 0.
        EXPECT_EQ(storedCard(number).value("price").toDouble(), c.written ? 1500 : c.modify ? 1000 : 0);
        // Only a modification leaves a change record; a new card that was written does not.
        EXPECT_EQ(count(QStringLiteral("bdk")), c.written && c.modify ? 1 : 0);
        // Replaced, the base takes the new price of 1500. Kept, it stays at 900 for C0002 or 7 for
        // A0050, the values the notices mention.
        EXPECT_DOUBLE_EQ(depreciationBase(number).value("source").toDouble(), c.baseReplaced ? 1500 : c.modify ? 900 : 7);
    }
}

// Another workstation changed the maker of the card on screen. The operator, who changed only its
// 规格 field, is told and nothing is written; the form keeps the card and what was typed, and
// the change log holds the other operator's change alone. So for the depreciation page's own save.
TEST_F(Register, ACardChangedOnAnotherWorkstationIsNotWrittenOver)
{
    const int id = storeCard(QStringLiteral("C0007"), QStringLiteral("U1"));
    // Set before the form loads the card, so ACME is the maker on screen while the database later
    // holds BETA.
    db().execute(QStringLiteral("update apparatus set factory='ACME' where id=?"), {id});
    db().execute(QStringLiteral("insert into zjbase (classify, drinum, driname, dwbm, source, mould, zjns, zjstate) "
                                "values ('设备', 'C0007', '小轿车', 'U1', 1000, '平均年限法', 5, '在提')"));
    openForm();
    loadFromList(*form, QStringLiteral("C0007"));

    // The other operator's change takes the real way: load over the second connection, alter one
    // value, then update with the loaded and the altered card. That writes a change record as
    // well, which the count of 1 below relies on.
    assets::CardValues byB = *LoadEquipmentCard(otherWorkstation(), id);
    byB.set(QStringLiteral("factory"), QStringLiteral("BETA"));
    UpdateCard(otherWorkstation(), otherSession(), *LoadEquipmentCard(otherWorkstation(), id), byB, DedicatedChangeTable());

    auto *specs = form->findChild<QLineEdit *>(QStringLiteral("specs"));
    type(specs, QStringLiteral("新规格"));
    // Both possible questions are answered with yes, so only the conflict itself can be what stops
    // the save.
    op.answers = {true, true};
    click(form.get(), "SpeedButton3");
    const QString refused = QStringLiteral("该卡片已被其他操作员修改，请重新调出后再修改。");
    EXPECT_EQ(op.messages, QStringList{refused});
    EXPECT_EQ(specs->text(), QStringLiteral("新规格"));
    // The form still shows the maker it loaded. It does not fetch BETA by itself; the message asks
    // the operator to load the card again.
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("factory"))->text(), QStringLiteral("ACME"));
    EXPECT_EQ(form->mode(), assets::CardEditorBase::Mode::Modify);
    EXPECT_EQ(form->loadedCard().id(), id);
    const QVariantMap stored = storedCard(QStringLiteral("C0007"));
    EXPECT_EQ(stored.value("factory").toString(), QStringLiteral("BETA"));
    // Nothing of the save got through, not even the one field that the other operator had left
    // alone.
    EXPECT_EQ(stored.value("specs").toString(), QString());
    EXPECT_EQ(count(QStringLiteral("bdk")), 1);
    // A memo ends with the name of its operator, so a search for 张三 would find any record written
    // by this form.
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("memo like ?"), {QStringLiteral("%张三%")}), 0);

    // Now the base is changed behind the page's back, from 5 to 8 years, while the page still
    // holds the 5 it loaded.
    otherWorkstation().execute(QStringLiteral("update zjbase set zjns=8 where drinum='C0007'"));
    op = {};
    op.answers = {true};
    click(form->depreciation, "BitBtn3");
    EXPECT_EQ(op.messages, QStringList{refused});
    // The other workstation's 8 years survive, and the base value is still the original 1000.
    EXPECT_EQ(count(QStringLiteral("zjbase"), QStringLiteral("zjns=8 and source=1000")), 1);
}

TEST_F(Register, AccessoriesAndTheQueryOpenThroughTheirCommands)
{
    QStringList opened;
    for (const char16_t *name : {u"设备附件管理", u"设备单项查询"}) {
        ui::Command command;
        command.name = QString::fromUtf16(name);
        // The name is captured by value, since the loop variable changes with each pass. The list
        // is captured by reference and outlives the clicks below.
        command.action = [&opened, name](QWidget *) { opened << QString::fromUtf16(name); };
        commands.add(command);
    }
    // The registry gets its database and session before the form triggers a command.
    commands.setHost(nullptr, &db(), &session);
    openForm();
    click(form.get(), "SpeedButton1");
    click(form.get(), "SpeedButton7");
    // Comparing the whole list shows that each button runs its own command exactly once and in the
    // order of the clicks.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("设备附件管理"), QStringLiteral("设备单项查询")}));
}
