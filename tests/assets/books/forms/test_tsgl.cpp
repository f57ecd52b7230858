// TFrm_tsgl, the book register, driven by its fields' names as a clerk drives it: the class tree,
// three single items and a batch card, the funding panel, a change found by title with its
// change record and log, the three printed cards, and the commands that open the register.

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

#include "BooksDb.h"
#include "CardEditorDriver.h"
#include "FormDriver.h"
#include "PrintedCells.h"
#include "RegisterFormFixture.h"
#include "assets/books/BooksModule.h"
#include "assets/books/forms/Frm_tsgl.h"
#include "core/data/DataModule.h"
#include "core/settings/Settings.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::books::test {

namespace {

using assets::test::ExpectCells;

// Drives the register form against the books database. The form tests store their starting rows,
// call openForm(), act on the widgets through `form`, and then compare the screen, the rows in the
// tables and what `op` recorded. Rows that decide the proposed number have to be stored before
// openForm(). `op` keeps questions and messages until op.clear(), so a test clears it before a
// later step whose messages it compares. typeCard() fills a card through chooseNode() but saves
// nothing; stored() reads a saved card back by its number.
class BookRegisterForm : public assets::test::RegisterFormFixture<BooksDb, TFrm_tsgl> {
protected:
    // Both lists are named here, but codeListEntries() gives entries for 领/管员 alone. Its two names
    // are the ones the tests set in dutyman; a QComboBox that is not editable ignores
    // setCurrentText() for a text it does not hold.
    QStringList replacedLists() const override { return {QStringLiteral("录入完成窗体状态"), QStringLiteral("领/管员")}; }
    QList<assets::test::CodeListEntry> codeListEntries() const override
    {
        return {{u"领/管员", u"王五", u"王五"}, {u"领/管员", u"赵六", u"赵六"}};
    }
    void seed() override
    {
        // With one row left in classname_dk, 自然科学 is the one class name that has an internal
        // class, 1204. The class tree test relies on this for both the filled and the empty
        // classifyno_qt.
        db().execute(QStringLiteral("delete from classname_dk"));
        db().execute(QStringLiteral("insert into classname_dk (classifyno, name) values ('1204', '自然科学')"));
    }

    void chooseNode(const QString &caption)
    {
        // The whole tree is searched and the first node with exactly this caption is taken. The
        // ASSERT leaves only this helper when there is none: the calling test is marked failed but
        // carries on.
        const QList<QTreeWidgetItem *> items = form->TreeView1->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(items.isEmpty());
        // visualItemRect() is in viewport coordinates, so the node has to be scrolled into view,
        // with its parents expanded, before its centre can be clicked. Without this a node deep in
        // the tree would give a point that hits nothing or something else.
        form->TreeView1->scrollToItem(items.first());
        QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {},
                          form->TreeView1->visualItemRect(items.first()).center());
    }

    // A card typed as a clerk types it: the class chosen, title, quantity, amount, department and
    // condition.
    void typeCard(const QString &amount, int quantity)
    {
        chooseNode(QStringLiteral("中文图书"));
        type(form->name, QStringLiteral("三国演义"));
        form->num->setValue(quantity);
        // The form copies this amount into funding cell (2, 2). A test that wants other funding
        // has to overwrite the cell after typeCard(), not before.
        type(form->total, amount);
        form->office->setCurrentText(QStringLiteral("00001.办公室"));
        // In this form account holds the condition, which the printed cards show beside 现    状;
        // the department is in office.
        form->account->setCurrentText(QStringLiteral("在用"));
    }

    QVariantMap stored(const QString &number) const
    {
        return db().row(QStringLiteral("select * from books where code=?"), {number});
    }
};

TEST_F(BookRegisterForm, TheClassTreeGivesTheCodeAndTheInternalClass)
{
    openForm();
    // the tree's focus alone chooses no class
    form->TreeView1->setFocus();
    EXPECT_TRUE(form->classifyno->text().isEmpty());
    chooseNode(QStringLiteral("自然科学"));
    EXPECT_EQ(form->classifyno->text(), QStringLiteral("851103"));
    EXPECT_EQ(form->classifyno_qt->text(), QStringLiteral("1204"));
    // Choosing a class without a row in classname_dk right after one that has it shows that 1204
    // is cleared and not carried over.
    chooseNode(QStringLiteral("外文图书"));
    EXPECT_EQ(form->classifyno->text(), QStringLiteral("851200"));
    EXPECT_TRUE(form->classifyno_qt->text().isEmpty());
}

// The book kind follows the class chosen, also away from the opening kind 中文图书 and back; a
// node above the branches leaves it as it is.
TEST_F(BookRegisterForm, TheBookKindFollowsTheClassChosen)
{
    openForm();
    ASSERT_EQ(form->classify->currentText(), QStringLiteral("中文图书"));
    // The rows run in order on one open form, so each starts from the kind the row before it left.
    // 社会科学 proves the way back from 外文图书 to 中文图书, and 期刊 (852000) expects 光盘资料 only because 光盘
    // comes just before it. Moving a row can change what the last one must expect.
    const struct {
        const char16_t *node, *code, *kind;
    } cases[] = {
        {u"其他图书", u"851900", u"其他图书"}, {u"外文图书", u"851200", u"外文图书"}, {u"社会科学", u"851101", u"中文图书"},
        {u"外文期刊", u"852200", u"外文报刊"}, {u"缩微胶卷", u"853203", u"微缩资料"}, {u"录音资料", u"853302", u"音像资料"},
        {u"光盘", u"853902", u"光盘资料"},     {u"期刊", u"852000", u"光盘资料"},
    };
    for (const auto &c : cases) {
        // The expectations below are shared by all rows, so the trace names the node whose row
        // failed.
        SCOPED_TRACE(QString::fromUtf16(c.node).toStdString());
        chooseNode(QString::fromUtf16(c.node));
        EXPECT_EQ(form->classifyno->text(), QString::fromUtf16(c.code));
        EXPECT_EQ(form->classify->currentText(), QString::fromUtf16(c.kind));
    }
}

TEST_F(BookRegisterForm, ThreeSingleItemsAreStoredAndTheFormCleared)
{
    // The card with serial 0004 belongs to another unit, yet the form must propose 0005: the
    // numbers run on across units.
    storeBook(year + QStringLiteral("0004"), QStringLiteral("U2"));
    openForm();
    EXPECT_EQ(form->code->text(), year + QStringLiteral("0005"));
    click(form.get(), "RadioButton4");
    EXPECT_EQ(form->Label_total->text(), QStringLiteral("单    价："));
    typeCard(QStringLiteral("25"), 3);
    // the amount went into the fiscal appropriation
    EXPECT_EQ(form->cell(2, 2), QStringLiteral("25"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要增加该记录吗？")});
    // In single-item mode the amount is a unit price and the quantity is a number of cards: 3 at
    // 25 become serials 0005 to 0007, each with num 1 and kc_total 25, not one card of 75.
    for (const char *serial : {"0005", "0006", "0007"}) {
        const QVariantMap row = stored(year + QString::fromLatin1(serial));
        EXPECT_EQ(row.value("num").toInt(), 1) << serial;
        EXPECT_DOUBLE_EQ(row.value("kc_total").toDouble(), 25) << serial;
        EXPECT_EQ(row.value("classifyno").toString(), QStringLiteral("851100"));
        EXPECT_EQ(row.value("mode").toString(), QStringLiteral("新购"));
        EXPECT_EQ(row.value("zd3").toString(), QStringLiteral("无产权"));
    }
    // cleared, with the book kind kept and the next number proposed
    EXPECT_TRUE(form->name->text().isEmpty());
    EXPECT_TRUE(form->account->currentText().isEmpty());
    EXPECT_EQ(form->classify->currentText(), QStringLiteral("中文图书"));
    EXPECT_EQ(form->num->value(), 1);
    EXPECT_EQ(form->code->text(), year + QStringLiteral("0008"));
    // and the funding cells emptied: a batch of 100 then funds its own amount
    EXPECT_EQ(form->cell(2, 2), QString());
    op.clear();
    // Batch mode turns the same kind of entry into one card: quantity 4 is stored as num 4 under
    // serial 0008, and 100 is the amount of the whole batch.
    click(form.get(), "RadioButton5");
    typeCard(QStringLiteral("100"), 4);
    EXPECT_EQ(form->cell(2, 2), QStringLiteral("100"));
    click(form.get(), "SpeedButton3");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(stored(year + QStringLiteral("0008")).value("num").toInt(), 4);
}

TEST_F(BookRegisterForm, ABatchCardAndItsFundingCheck)
{
    openForm();
    typeCard(QStringLiteral("100"), 4);
    // 100 under 预算外收入 alone is no fund the check counts
    form->setCell(2, 2, QStringLiteral("0"));
    // Cell (2, 2) was just set to 0, undoing what typeCard() put there, so the counted funds come
    // to 0 against an amount of 100 and the save is refused.
    form->setCell(2, 4, QStringLiteral("100"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("金额应等于财政性资金+其他资金之和！")});   // the batch's figure
    // The check comes before the confirmation: no question is asked and no row is written.
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_EQ(count(QStringLiteral("books")), 0);
    op.clear();
    click(form.get(), "totalButton");
    EXPECT_TRUE(form->Panel_fund->isVisible());
    // Cells 2, 3 and 5 now give 60 + 30 + 10 = 100, which equals the amount. Cell (2, 4) still
    // holds 100 from the refused attempt; were it counted, the sum would be 200 and the save would
    // fail again.
    form->setCell(2, 2, QStringLiteral("60"));
    form->setCell(2, 3, QStringLiteral("30"));
    form->setCell(2, 5, QStringLiteral("10"));
    click(form.get(), "Button_fundok");
    EXPECT_FALSE(form->Panel_fund->isVisible());
    click(form.get(), "SpeedButton3");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char(' ')).toStdString();
    const QVariantMap row = stored(year + QStringLiteral("0001"));
    EXPECT_EQ(row.value("num").toInt(), 4);
    EXPECT_EQ(row.value("kc_num").toInt(), 4);
    // The price is derived from the batch: 100 over 4 copies gives 25.
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 25);
    EXPECT_DOUBLE_EQ(row.value("kc_total").toDouble(), 100);
    EXPECT_DOUBLE_EQ(row.value("syjfly").toDouble(), 30);
    // The 预算外收入 figure is left out of the check but is still stored with the card.
    EXPECT_DOUBLE_EQ(row.value("syyswjfly").toDouble(), 100);
    EXPECT_EQ(row.value("jiazlx").toString(), QStringLiteral("原值"));
}

TEST_F(BookRegisterForm, AChangeFoundByTitleIsRecordedAndItsLogShown)
{
    storeBook(year + QStringLiteral("0001"), QStringLiteral("U1"), {{"name", QStringLiteral("红楼梦")}});
    // Both cards have the same title, so only the unit can keep this one out of the search list.
    storeBook(year + QStringLiteral("0002"), QStringLiteral("U2"), {{"name", QStringLiteral("红楼梦")}});
    openForm();
    click(form.get(), "RadioButton3");
    EXPECT_TRUE(form->findChild<QPushButton *>(QStringLiteral("SpeedButton4"))->isVisibleTo(form.get()));
    // the other unit's card is not listed
    assets::test::LoadFromList(*form, form->name, QStringLiteral("红楼"), QStringLiteral("code"));
    ASSERT_EQ(form->loadedCard().code(), year + QStringLiteral("0001"));
    EXPECT_EQ(form->total->text(), QStringLiteral("60"));
    // A loaded card shows its funding with two decimals, while an amount just typed appears in the
    // cell as it was entered.
    EXPECT_EQ(form->cell(2, 2), QStringLiteral("0.00"));
    form->dutyman->setCurrentText(QStringLiteral("赵六"));
    // The number is changed along with the keeper, so the change record and the card are both
    // looked up under 0101 from here on, while the old number survives in the log text.
    type(form->code, year + QStringLiteral("0101"));
    click(form.get(), "SpeedButton3");
    // value(0) gives an empty string when no question was asked, so the test fails here instead of
    // stopping on a bad index.
    EXPECT_EQ(op.questions.value(0), QStringLiteral("要修改该记录吗？"));
    const QVariantMap record = db().row(QStringLiteral("select * from bdk where type='图书' and classify='修改'"));
    EXPECT_EQ(record.value("code").toString(), year + QStringLiteral("0101"));
    EXPECT_EQ(record.value("oldman").toString(), QStringLiteral("王五"));
    EXPECT_EQ(record.value("newman").toString(), QStringLiteral("赵六"));
    EXPECT_TRUE(record.value("memo").toString().contains(QStringLiteral("2.原责任人：王五 新责任人：赵六")));
    EXPECT_EQ(stored(year + QStringLiteral("0101")).value("dutyman").toString(), QStringLiteral("赵六"));
    // found again by its number; its log shows the record
    assets::test::Search(form->code, year + QStringLiteral("0101"));
    assets::test::ChooseListRow(*form, 0, QStringLiteral("code"));
    click(form.get(), "SpeedButton4");
    EXPECT_TRUE(form->changeLogText().contains(QStringLiteral("原编号：") + year + QStringLiteral("0001")));
    // a card without records says so
    op.clear();
    click(form.get(), "SpeedButton1");
    db().execute(QStringLiteral("delete from bdk"));
    click(form.get(), "SpeedButton4");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("无修改记录")});
}

TEST_F(BookRegisterForm, ThePrintedCardsShowTheFieldsOnScreen)
{
    db().execute(QStringLiteral("update department set name='第一中学', state1='1'"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(ProgramPath(QStringLiteral("tstx")));
    // The picture's file name has to match the card's number. No books are stored, so the form
    // proposes serial 0001, and the picture is found under that number although the card is never
    // saved.
    ASSERT_TRUE(picture.save(ProgramPath(QStringLiteral("tstx/") + year + QStringLiteral("0001.jpg")), "JPG"));
    openForm();
    typeCard(QStringLiteral("88"), 2);
    type(form->voucher, QStringLiteral("V9"));
    form->dutyman->setCurrentText(QStringLiteral("王五"));
    for (const auto &[item, title] : {std::pair{"N2", u"图书管理卡"}, std::pair{"N3", u"图书增加单"}}) {
        const report::LaidOutDocument card = print(item);
        const QStringList texts = card.texts(0);
        EXPECT_EQ(texts.value(0), QString::fromUtf16(title));
        EXPECT_TRUE(texts.contains(QStringLiteral("单位：第一中学")));
        EXPECT_EQ(assets::test::ValueBeside(card, QStringLiteral("编    号")), year + QStringLiteral("0001"));
        ExpectCells(card, {{u"名    称", u"三国演义"}, {u"资料类型", u"中文图书"},
                           {u"领用单位", u"00001.办公室"}, {u"保 管 人", u"王五"}, {u"凭 证 号", u"V9"}, {u"数量", u"2"},
                           {u"现    状", u"在用"}, {u"金额", u"88"}});
        EXPECT_TRUE(texts.contains(QStringLiteral("制表：") + session.CurUserName));
    }
    const report::LaidOutDocument inventory = print("N1");
    EXPECT_EQ(inventory.texts(0).value(0), QStringLiteral("图书文物及陈列品"));
    EXPECT_EQ(assets::test::ValueBeside(inventory, QStringLiteral("固定资产编码")), year + QStringLiteral("0001"));
    // 财政性资金 is ticked because typeCard() put the 88 into the fiscal cell; no other funding was
    // entered, so 自筹 stays blank.
    ExpectCells(inventory, {{u"分类代码", u"851100"}, {u"计量单位", u"本"},
                            {u"价值(元)", u"88"}, {u"财政性资金", u"√"}, {u"自筹", u""}, {u"取得方式", u"购买"},
                            {u"使用人", u"王五"}, {u"会计凭证号", u"V9"}});
    // value(0) gives an empty page if nothing was laid out, so the count is 0 and the test fails
    // without an invalid access. The one image expected is the picture saved above.
    const QList<report::LaidOutItem> items = inventory.pages.value(0).items;
    EXPECT_EQ(std::count_if(items.cbegin(), items.cend(),
                            [](const report::LaidOutItem &i) { return i.kind == report::LaidOutItem::Kind::Image; }),
              1);
    // without the unit's consent to print its name there is no unit line
    db().execute(QStringLiteral("update department set state1='0'"));
    // The form stays open with its fields untouched and only the department row has changed, so
    // the flag has to be read at each print.
    EXPECT_FALSE(print("N2").texts(0).contains(QStringLiteral("单位：第一中学")));
}

TEST_F(BookRegisterForm, TheMenuItemAndThePopupItemNeedTheDefaultUnit)
{
    // The factories build the dialogs without openForm(), so the data module is installed here by
    // hand. Each dialog is destroyed at the end of its turn in the loop, before ReleaseDataM1()
    // runs.
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    booksModule().registerCommands(registry);
    for (const auto &[name, caption] : {std::pair{"N100", u"图书登记"}, std::pair{"N117", u"图书管理"}}) {
        const ui::Command *command = registry.find(QString::fromLatin1(name));
        ASSERT_TRUE(command) << name;
        EXPECT_EQ(command->caption, QString::fromUtf16(caption));
        EXPECT_TRUE(command->needsDefaultUnit);
        std::unique_ptr<QDialog> opened(command->factory(nullptr));
        EXPECT_EQ(opened->objectName(), QStringLiteral("Frm_tsgl"));
        EXPECT_EQ(opened->windowTitle(), QStringLiteral("图书登记"));
    }
    ReleaseDataM1();
}

}  // namespace

}  // namespace quorin::books::test
