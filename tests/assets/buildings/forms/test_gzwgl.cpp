// TFrm_gzwgl, the outdoor structure editor, driven by its fields' names: new cards and their
// refusals, the duplicate test over the whole table, a modification with its change record, save-as
// with its condition row, deletion with its condition rows, a modification of a card another
// workstation changed, activation that keeps what the operator typed, the opening on the opener's
// row, the class tree and the two printed cards.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <string_view>

#include "BuildingsDb.h"
#include "CardEditorDriver.h"
#include "FormDriver.h"
#include "assets/buildings/forms/Frm_gzwgl.h"
#include "assets/common/logic/LoadedRows.h"
#include "core/data/SharedQuery.h"
#include "ui/forms/Widgets.h"
#include "core/util/Text.h"

using namespace quorin;
using namespace quorin::buildings;

// Fixture for the structure editor. A test stores the cards that the opening must see, calls
// openForm, types or loads a card and clicks SpeedButton3, which adds, modifies or deletes
// depending on the mode. Questions and messages collect in op, so tests clear it before the click
// they want to judge.
class StructureEditor : public quorin::buildings::test::BuildingsDb, public assets::test::FormDriver {
protected:
    std::unique_ptr<TFrm_gzwgl> form;

    void SetUp() override
    {
        BuildingsDb::SetUp();
        // Only these lists are emptied, and the last two get known entries below. With department
        // empty too, a test that expects a unit line has to insert the row itself.
        db().execute(QStringLiteral("delete from classify where classify in ('录入完成窗体状态', '领/管员', '房屋用途')"));
        db().execute(QStringLiteral("delete from department"));
        // The up column ties each 领/管员 entry to a department code, 00001 or 00002. The entry of
        // 房屋用途 belongs to none.
        const struct {
            QString list, code, name, up;
        } entries[] = {{QStringLiteral("领/管员"), QStringLiteral("01"), QStringLiteral("王五"), QStringLiteral("00001")},
                       {QStringLiteral("领/管员"), QStringLiteral("02"), QStringLiteral("赵六"), QStringLiteral("00002")},
                       {QStringLiteral("房屋用途"), QStringLiteral("01"), QStringLiteral("生产"), QString()}};
        for (const auto &e : entries)
            db().execute(QStringLiteral("insert into classify (classify, code, name, up) values (?, ?, ?, ?)"),
                         {e.list, e.code, e.name, e.up});
        startForms(db(), session);
    }
    void TearDown() override
    {
        // The form has to go before stopForms ends what startForms set up for it. As a member it
        // would otherwise outlive that.
        form.reset();
        stopForms();
    }

    // A test that opens the form on a certain card has to fill arguments before this call.
    void openForm() { form = open<TFrm_gzwgl>(); }

    // A live structure card of unit U1 stored directly: 水塔, cost 100, quantity 2, area 30.
    static int storeStructure(const QString &code, const QVariantMap &extra = {})
    {
        QVariantMap row{{"zd1", QStringLiteral("构筑物")},   {"classifyno", QStringLiteral("033101")},
                        {"name", QStringLiteral("水塔")},     {"office", QStringLiteral("00001、办公室")},
                        {"total", 100.0},                     {"usearea", 2.0},
                        {"engrossarea", 30.0},                {"dutyman", QStringLiteral("王五")},
                        {"field2", QStringLiteral("东院")},   {"field3", QStringLiteral("座")}};
        // insert replaces the value of a key that is already there, so extra can override a
        // default as well as add a column. Passing buildarea 50 adds it, while passing total would
        // replace the 100.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        // The id returned here still finds the card after a modification has given it another
        // code.
        return storeHouse(code, QStringLiteral("U1"), row);
    }

    // Fills the fields that a save insists on, so a test can spoil or change a single one
    // afterwards. The dates, the person in charge and the notes keep whatever the form shows.
    void typeCard(const QString &code)
    {
        type(form->code, code);
        type(form->edname, QStringLiteral("一号水塔"));
        type(form->use, QStringLiteral("生产"));
        type(form->useoffice, QStringLiteral("00001"));
        type(form->engrossarea, QStringLiteral("30"));
        type(form->usearea, QStringLiteral("2"));
        type(form->total, QStringLiteral("1200.50"));
        form->units->setCurrentText(QStringLiteral("座"));
    }

    // The assertion leaves only this helper, not the calling test, so a failed load is reported
    // here and the test runs on.
    void loadFromList(const QString &code)
    {
        assets::test::LoadFromList(*form, form->code, code, QStringLiteral("code"));
        ASSERT_EQ(form->loadedCard().code(), code);
    }

    // Gives an empty map when the code is free or belongs to a building. It looks at neither unit
    // nor state.
    QVariantMap structureRow(const QString &code)
    {
        return db().row(QStringLiteral("select * from house where code=? and zd1='构筑物'"), {code});
    }

    // Triggers the menu action with this object name and returns the newest preview. If nothing
    // was previewed, the index is -1 and value gives an empty document instead of reading outside
    // the list.
    report::LaidOutDocument print(const char *item)
    {
        form->findChild<QAction *>(QString::fromLatin1(item))->trigger();
        return documents.previewed.value(documents.previewed.size() - 1);
    }
};

// The state column is derived from the text of the condition: the two stocktaking texts give 2 and
// 3, 未竣工 gives 5 and the remaining cases give 0. The text itself is stored unchanged beside it.
TEST_F(StructureEditor, ANewCardIsStoredWithTheColumnsOfAStructureAndTheStateOfItsCondition)
{
    const struct {
        QString condition;
        QString state;
    } cases[] = {
        {QStringLiteral("有帐无物(盘亏)"), QStringLiteral("2")},
        {QStringLiteral("有物无帐(盘盈)"), QStringLiteral("3")},
        {QStringLiteral("未竣工"), QStringLiteral("5")},   // typed, not in the list
        {QStringLiteral("在用"), QStringLiteral("0")},
        {QStringLiteral("危房"), QStringLiteral("0")},
    };
    openForm();
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.condition.toStdString());
        // The counter is raised before use, so the cards are S1 to S5. Each round needs a free
        // code, because a code already taken is refused.
        const QString code = QStringLiteral("S%1").arg(++n);
        // The whole card is typed again each time, since a successful save clears the fields.
        typeCard(code);
        form->usestate->setCurrentText(c.condition);
        op.clear();
        click(form.get(), "SpeedButton3");
        EXPECT_EQ(op.questions, QStringList{QStringLiteral("要增加该记录吗？")});
        const QVariantMap row = structureRow(code);
        ASSERT_FALSE(row.isEmpty()) << op.messages.join(QLatin1Char('|')).toStdString();
        // the save says that it is done
        EXPECT_EQ(op.messages, QStringList{QStringLiteral("保存成功!")});
        EXPECT_EQ(row.value("state").toString(), c.state);
        EXPECT_EQ(row.value("usestate").toString(), c.condition);
    }
    const QVariantMap row = structureRow(QStringLiteral("S1"));
    EXPECT_EQ(row.value("name").toString(), QStringLiteral("一号水塔"));
    EXPECT_EQ(row.value("uses").toString(), QStringLiteral("生产"));
    // The operator types only 00001 and the save adds the department's name with a dot. Cards
    // stored by storeStructure have "、" there instead, so both forms occur in the column.
    EXPECT_EQ(row.value("office").toString(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(row.value("field3").toString(), QStringLiteral("座"));
    EXPECT_DOUBLE_EQ(row.value("total").toDouble(), 1200.5);
    EXPECT_DOUBLE_EQ(row.value("usearea").toDouble(), 2);
    EXPECT_DOUBLE_EQ(row.value("engrossarea").toDouble(), 30);
    // No field was typed for this column, and a structure gets 0 in it. The modification and
    // save-as tests start from 50 to show that an old value is not kept in the card.
    EXPECT_DOUBLE_EQ(row.value("buildarea").toDouble(), 0);
    // typeCard leaves this date alone, so this is the date the form itself proposes.
    EXPECT_EQ(row.value("buildyear").toString(), QStringLiteral("1999-10-24"));
    EXPECT_EQ(row.value("optiondate").toString(), TodayText());
    EXPECT_EQ(row.value("optioner").toString(), QStringLiteral("张三"));
    EXPECT_EQ(row.value("dwbm").toString(), QStringLiteral("U1"));
    // A plain new card writes neither a condition row nor a change record. Save-as differs in that
    // it writes the condition row.
    EXPECT_EQ(count(QStringLiteral("housestates")), 0);
    EXPECT_EQ(count(QStringLiteral("bdk")), 0);
    // the save cleared the fields; the list shows the live structure cards
    EXPECT_TRUE(form->edname->text().isEmpty());
    // All five are listed, so states 2, 3 and 5 count as live here just like 0.
    EXPECT_EQ(assets::test::ListedValues(*form, QStringLiteral("code")).size(), 5);
}

// Each case starts from a valid card and spoils one field. The form must name that field in its
// first message, put the focus on it, write nothing and leave the typed values as they are.
TEST_F(StructureEditor, BadEntriesAreRefusedBeforeAnythingIsWritten)
{
    // codes of every kind and unit count as taken: a disposed building of another unit too
    storeHouse(QStringLiteral("B7"), QStringLiteral("U2"), {{"state", QStringLiteral("1")}});
    // An empty text stands for a missing entry and the others for a malformed or unacceptable one.
    // 12.345 fails as an amount because of its third decimal, 1.2.3 as a quantity because it is no
    // number.
    const struct {
        const char *field;
        QString text;
        QString message;
        const char *focused;
    } cases[] = {
        {"code", QString(), QStringLiteral("请输入构筑物编号！"), "code"},
        {"edname", QString(), QStringLiteral("请输入构筑物名称！"), "edname"},
        {"use", QString(), QStringLiteral("请选择构筑物用途！"), "use"},
        {"useoffice", QString(), QStringLiteral("请选择使用部门！"), "useoffice"},
        {"engrossarea", QString(), QStringLiteral("请输入占地面积！"), "engrossarea"},
        {"engrossarea", QStringLiteral("3a"), QStringLiteral("输入的面积无效！"), "engrossarea"},
        {"usearea", QString(), QStringLiteral("请输入数量！"), "usearea"},
        {"usearea", QStringLiteral("1.2.3"), QStringLiteral("输入的数量无效！"), "usearea"},
        {"total", QString(), QStringLiteral("请输入金额！"), "total"},
        {"total", QStringLiteral("12.345"), QStringLiteral("输入的金额无效！"), "total"},
        {"code", QStringLiteral("B7"), QStringLiteral("该构筑物编号已经存在，请重新输入！"), "code"},
        {"useoffice", QStringLiteral("99999"), QStringLiteral("该部门号不存在，请重新输入!"), "useoffice"},
        // a department of another unit is none of this unit's
        {"useoffice", QStringLiteral("00003"), QStringLiteral("该部门号不存在，请重新输入!"), "useoffice"},
    };
    openForm();
    // Qt reports a focus widget only for the active window. Without this call the focus check
    // below would find none.
    QApplication::setActiveWindow(form.get());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " " + c.text.toStdString());
        // Refilling the card removes the bad value of the previous case, so no more than one field
        // is wrong at a time.
        typeCard(QStringLiteral("S1"));
        QWidget *field = form->findChild<QWidget *>(QString::fromLatin1(c.field));
        if (auto *box = qobject_cast<QComboBox *>(field))
            type(box, c.text);
        else
            type(qobject_cast<QLineEdit *>(field), c.text);
        op.clear();
        click(form.get(), "SpeedButton3");
        EXPECT_EQ(op.messages.value(0), c.message);
        // The count is limited to structures, so the stored building B7 does not disturb it.
        EXPECT_EQ(count(QStringLiteral("house"), QStringLiteral("zd1='构筑物'")), 0);
        QWidget *focus = QApplication::focusWidget();
        // The focus may sit on an inner widget, such as the line edit of an editable combo box.
        // Climbing through the parents finds the named field; ending at null means that the focus
        // was somewhere else.
        while (focus && focus->objectName() != QLatin1String(c.focused))
            focus = focus->parentWidget();
        EXPECT_NE(focus, nullptr) << c.focused;
        // the typed values stay
        EXPECT_EQ(form->edname->text(), c.field == std::string_view("edname") ? c.text : QStringLiteral("一号水塔"));
    }
}

// The proposal and the hint are the current unit's highest code; another unit's code, higher
// still, is never offered.
TEST_F(StructureEditor, TheProposedHighestCodeIsRefusedAsADuplicateAndCancelWritesNothing)
{
    // Both cards are buildings, as the later count of no structures confirms. The proposal for a
    // structure therefore follows the highest code over both kinds, but within the unit.
    storeHouse(QStringLiteral("2024Z999"), QStringLiteral("U2"));
    storeHouse(QStringLiteral("2024Z500"), QStringLiteral("U1"));
    openForm();
    EXPECT_EQ(form->code->text(), QStringLiteral("2024Z500"));
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("Lab_max"))->text(), QStringLiteral("当前房屋库中最大编号为：2024Z500"));
    // The proposed code is one already in use, a starting point for the operator and not a free
    // number. Saving it unchanged has to be refused.
    typeCard(QStringLiteral("2024Z500"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages.value(0), QStringLiteral("该构筑物编号已经存在，请重新输入！"));

    type(form->code, QStringLiteral("S1"));
    op.clear();
    // Answering no must come after the entries passed the checks: one question is asked, nothing
    // is stored and the typed code stays for another attempt.
    op.answer = false;
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions.size(), 1);
    EXPECT_EQ(count(QStringLiteral("house"), QStringLiteral("zd1='构筑物'")), 0);
    EXPECT_EQ(form->code->text(), QStringLiteral("S1"));
}

// Changes six things at once, including the code, and follows them into the card, the change
// record and the records written earlier. Those earlier ones must move along with the code, or the
// card would lose its history.
TEST_F(StructureEditor, AModificationWritesItsChangeRecordAndTakesEarlierRecordsToTheNewCode)
{
    // The id is kept because the code changes below. Looking the card up by id proves that the
    // same row was updated and no second one added.
    const int id = storeStructure(QStringLiteral("S1"), {{"buildarea", 50.0}, {"usestate", QStringLiteral("在用")}});
    db().execute(QStringLiteral("insert into bdk (type, classify, code, memo, dwbm) values ('室外构筑物', '修改', 'S1', 'earlier', 'U1')"));
    // another unit's record of the same code stays where it is
    db().execute(QStringLiteral("insert into bdk (type, classify, code, memo, dwbm) values ('室外构筑物', '修改', 'S1', 'other', 'U2')"));
    openForm();
    loadFromList(QStringLiteral("S1"));
    EXPECT_EQ(form->edname->text(), QStringLiteral("水塔"));
    EXPECT_EQ(form->dutyman->currentText(), QStringLiteral("王五"));
    EXPECT_EQ(form->total->text(), QStringLiteral("100"));

    type(form->code, QStringLiteral("S2"));
    type(form->edname, QStringLiteral("一号水塔"));
    type(form->total, QStringLiteral("150.00"));
    type(form->usearea, QStringLiteral("2.00"));   // the same quantity written otherwise: no change
    type(form->dutyman, QStringLiteral("赵六"));
    type(form->use, QStringLiteral("生产"));
    form->usestate->setCurrentText(QStringLiteral("有帐无物(盘亏)"));
    click(form.get(), "SpeedButton3");
    ASSERT_EQ(op.questions, QStringList{QStringLiteral("要修改该记录吗？")}) << op.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("修改成功!")});

    // The new condition text also changes the state, to 2, while kind and unit stay as they were.
    const QVariantMap card = db().row(QStringLiteral("select * from house where id=?"), {id});
    EXPECT_EQ(card.value("code").toString(), QStringLiteral("S2"));
    EXPECT_EQ(card.value("name").toString(), QStringLiteral("一号水塔"));
    EXPECT_EQ(card.value("state").toString(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(card.value("buildarea").toDouble(), 0);
    EXPECT_EQ(card.value("zd1").toString(), QStringLiteral("构筑物"));
    EXPECT_EQ(card.value("dwbm").toString(), QStringLiteral("U1"));

    // The record is filed under the new code, where the moved earlier record now lies too. The
    // memo condition tells them apart.
    const QVariantMap record =
        db().row(QStringLiteral("select * from bdk where code='S2' and memo<>'earlier' and type='室外构筑物'"));
    ASSERT_FALSE(record.isEmpty());
    EXPECT_EQ(record.value("classify").toString(), QStringLiteral("修改"));
    EXPECT_EQ(record.value("name").toString(), QStringLiteral("一号水塔"));
    EXPECT_EQ(record.value("classifyno").toString(), QStringLiteral("033101"));
    EXPECT_EQ(record.value("dwbm").toString(), QStringLiteral("U1"));
    EXPECT_DOUBLE_EQ(record.value("oldtotal").toDouble(), 100);
    EXPECT_DOUBLE_EQ(record.value("newtotal").toDouble(), 150);
    // total holds the difference, new cost minus old: 150 - 100 = 50.
    EXPECT_DOUBLE_EQ(record.value("total").toDouble(), 50);
    EXPECT_EQ(record.value("oldman").toString(), QStringLiteral("王五"));
    EXPECT_EQ(record.value("newman").toString(), QStringLiteral("赵六"));
    EXPECT_EQ(record.value("oldstate").toString(), QStringLiteral("在用"));
    EXPECT_EQ(record.value("newstate").toString(), QStringLiteral("有帐无物(盘亏)"));
    // The department was not touched, and the record leaves its old value empty instead of
    // repeating it.
    EXPECT_EQ(record.value("oldoffice").toString(), QString());
    EXPECT_EQ(record.value("field1").toString(), QString());
    // The memo has one line per changed field, numbered without gaps and in a fixed order: the
    // name comes before the code although the code was typed first. The quantity 2.00 equals 2 and
    // gets no line. Lines are separated by carriage return and line feed.
    EXPECT_EQ(record.value("memo").toString().split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("操作日期：") + TodayText() + QStringLiteral("类型：室外构筑物，方式：修改"),
                           QStringLiteral("修改记录如下:"), QStringLiteral("1.原名称：水塔 新名称：一号水塔"),
                           QStringLiteral("2.原构筑物编号：S1 新构筑物编号：S2"),
                           QStringLiteral("3.原造价：100 新造价：150　差额：50"),
                           QStringLiteral("4.原用途：办公 新用途：生产"),
                           QStringLiteral("5.原现状：在用 新现状：有帐无物(盘亏)"),
                           QStringLiteral("6.原责任人：王五 新责任人：赵六"), QStringLiteral("操作员:张三")}));
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("code='S2' and memo='earlier'")), 1);
    // Codes in bdk are matched together with the unit, so the U2 record stays under S1.
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("code='S1' and memo='other'")), 1);

    // the log view of the card, loaded again under its new code, shows both records
    loadFromList(QStringLiteral("S2"));
    click(form.get(), "SpeedButton4");
    EXPECT_TRUE(form->isChangeLogShown());
    // The older record comes first, which puts the new memo directly behind the text of the
    // earlier one.
    EXPECT_TRUE(form->changeLogText().startsWith(QStringLiteral("earlier\n操作日期：")));
}

TEST_F(StructureEditor, AModificationThatChangesNothingWritesNoRecordAndAChangedCodeMustBeFree)
{
    storeStructure(QStringLiteral("S1"), {{"buildarea", 50.0}});
    storeHouse(QStringLiteral("H1"), QStringLiteral("U2"));
    openForm();
    loadFromList(QStringLiteral("S1"));
    // 100.00 is the stored 100 in another spelling. Amounts are compared as numbers, so this is no
    // change and no record is written.
    type(form->total, QStringLiteral("100.00"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(count(QStringLiteral("bdk")), 0);
    // The card row is still written when nothing changed: buildarea goes from 50 to 0. Only the
    // change record is left out.
    EXPECT_DOUBLE_EQ(structureRow(QStringLiteral("S1")).value("buildarea").toDouble(), 0);

    loadFromList(QStringLiteral("S1"));
    // H1 is a building of another unit, yet its code counts as taken for a modification just as it
    // does for a new card.
    type(form->code, QStringLiteral("H1"));
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages.value(0), QStringLiteral("该构筑物编号已经存在，请重新输入！"));
    EXPECT_FALSE(structureRow(QStringLiteral("S1")).isEmpty());

    // without a card chosen
    click(form.get(), "RadioButton1");
    click(form.get(), "RadioButton3");
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages.value(0), QStringLiteral("请选择要修改的记录！"));
}

// Save-as takes the fields of the loaded card under a new code. Besides the copy it writes one
// condition row, and no change record, because the original does not change.
TEST_F(StructureEditor, SaveAsStoresACopyWithItsConditionRow)
{
    storeStructure(QStringLiteral("S1"), {{"buildarea", 50.0}});
    openForm();
    loadFromList(QStringLiteral("S1"));
    ASSERT_TRUE(form->findChild<QPushButton *>(QStringLiteral("SpeedButton5"))->isEnabled());
    // The code is still that of the loaded card, so the copy collides with its own original. For
    // save-as the card's own code is not exempt from the duplicate test.
    click(form.get(), "SpeedButton5");
    EXPECT_EQ(op.messages.value(0), QStringLiteral("该构筑物编号已经存在，请重新输入！"));

    type(form->code, QStringLiteral("S9"));
    op.clear();
    click(form.get(), "SpeedButton5");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要另存该记录吗？")});
    const QVariantMap copy = structureRow(QStringLiteral("S9"));
    ASSERT_FALSE(copy.isEmpty()) << op.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(copy.value("name").toString(), QStringLiteral("水塔"));
    // The copy gets 0 here, while its condition row further down keeps the 50 of the loaded card.
    // The two values come from different places and must not be merged.
    EXPECT_DOUBLE_EQ(copy.value("buildarea").toDouble(), 0);
    EXPECT_EQ(copy.value("dwbm").toString(), QStringLiteral("U1"));
    const QList<QVariantMap> conditions = db().rows(QStringLiteral("select * from housestates"));
    ASSERT_EQ(conditions.size(), 1);
    const QVariantMap &condition = conditions.first();
    // The condition row refers to the copy by its new code and takes its name, use, cost and unit.
    // Its date is the day of saving, not the registration date of the card.
    EXPECT_EQ(condition.value("housecode").toString(), QStringLiteral("S9"));
    EXPECT_EQ(condition.value("housename").toString(), QStringLiteral("水塔"));
    EXPECT_EQ(condition.value("states").toString(), QStringLiteral("好"));
    EXPECT_EQ(condition.value("usekind").toString(), QStringLiteral("办公"));
    EXPECT_EQ(condition.value("optiondate").toString(), TodayText());
    EXPECT_EQ(condition.value("state").toString(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(condition.value("total").toDouble(), 100);
    EXPECT_DOUBLE_EQ(condition.value("buildarea").toDouble(), 50);
    EXPECT_EQ(condition.value("dwbm").toString(), QStringLiteral("U1"));
    EXPECT_EQ(count(QStringLiteral("bdk")), 0);
}

TEST_F(StructureEditor, DeletionRemovesTheCardAndItsConditionRowsAndKeepsItsRecords)
{
    storeStructure(QStringLiteral("S1"));
    // Two condition rows of the card's own unit and one of another unit under the same code. The
    // deletion must take the first two and leave the third, so the unit belongs in its condition.
    for (const char *unit : {"U1", "U1", "U2"})
        db().execute(QStringLiteral("insert into housestates (housecode, states, dwbm) values ('S1', '好', ?)"),
                     {QString::fromLatin1(unit)});
    db().execute(QStringLiteral("insert into bdk (type, classify, code, memo, dwbm) values ('室外构筑物', '修改', 'S1', 'm', 'U1')"));
    openForm();
    click(form.get(), "RadioButton2");
    // Delete mode without a chosen card is refused before any question is asked.
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages.value(0), QStringLiteral("请选择要删除的记录！"));

    assets::test::Search(form->code, QStringLiteral("S"));
    assets::test::ChooseListRow(*form, 0, QStringLiteral("code"));
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要删除该记录吗？")});
    // The lookup ignores the state, so an empty result means that the row is really gone and not
    // merely marked as disposed.
    EXPECT_TRUE(structureRow(QStringLiteral("S1")).isEmpty());
    EXPECT_EQ(count(QStringLiteral("housestates")), 1);
    EXPECT_EQ(count(QStringLiteral("housestates"), QStringLiteral("dwbm='U2'")), 1);
    // The change record outlives its card, unlike the condition rows.
    EXPECT_EQ(count(QStringLiteral("bdk")), 1);
}

// The editor has to notice that the row in the table is no longer the one it loaded. Modifying
// would overwrite the other workstation's change, and deleting would remove a card the operator
// never saw in that state.
TEST_F(StructureEditor, ACardAnotherWorkstationChangedIsNeitherModifiedNorDeleted)
{
    const int id = storeStructure(QStringLiteral("S1"));
    openForm();
    for (const char *mode : {"RadioButton3", "RadioButton2"}) {
        SCOPED_TRACE(mode);
        click(form.get(), mode);
        // The card is loaded anew in each mode. The first round raised the total from 100 to 101,
        // so the second has to start from 101 before the other side makes it 102.
        assets::test::Search(form->code, QStringLiteral("S1"));
        assets::test::ChooseListRow(*form, 0, QStringLiteral("code"));
        // The change has to fall between loading and saving, and it touches a column the operator
        // does not edit here. The conflict therefore concerns the row and not just the typed
        // field.
        otherWorkstation().execute(QStringLiteral("update house set total=total+1 where id=?"), {id});
        type(form->edname, QStringLiteral("一号水塔"));
        op.clear();
        click(form.get(), "SpeedButton3");
        EXPECT_TRUE(op.messages.contains(assets::msg::changedByOther())) << op.messages.join(QLatin1Char('|')).toStdString();
        const QVariantMap row = structureRow(QStringLiteral("S1"));
        ASSERT_FALSE(row.isEmpty());
        EXPECT_EQ(row.value("name").toString(), QStringLiteral("水塔"));
        EXPECT_EQ(count(QStringLiteral("bdk")), 0);
        // The refusal leaves the typed name in its field, so the operator's work is not lost.
        EXPECT_EQ(form->edname->text(), QStringLiteral("一号水塔"));
    }
}

// Activation happens whenever the operator returns to the window, not only at the opening. It may
// reload the list, but must not reset entries that are already typed.
TEST_F(StructureEditor, ActivationKeepsTheTypedCodeAndDatesAndRefreshesTheList)
{
    storeStructure(QStringLiteral("S1"));
    openForm();
    QApplication::setActiveWindow(form.get());
    type(form->code, QStringLiteral("S5"));
    ui::SetDateText(form->buildyear, QStringLiteral("2001-02-03"));
    ui::SetDateText(form->optiondate, QStringLiteral("2002-03-04"));
    // Stored while the form is open, so this card can reach the list only through the refresh on
    // activation.
    storeStructure(QStringLiteral("S2"));

    // a message box, the query form or a preview came and went
    QWidget other;
    other.show();
    // The form has to lose activation first, because activating a window that is already active
    // would bring no change to react to.
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(form.get());
    // If the window did not become active, the checks below would prove nothing about activation,
    // so the test stops here.
    ASSERT_TRUE(form->isActiveWindow());

    EXPECT_EQ(form->code->text(), QStringLiteral("S5"));
    EXPECT_EQ(ui::DateText(form->buildyear), QStringLiteral("2001-02-03"));
    EXPECT_EQ(ui::DateText(form->optiondate), QStringLiteral("2002-03-04"));
    EXPECT_EQ(assets::test::ListedValues(*form, QStringLiteral("code")), (QStringList{QStringLiteral("S1"), QStringLiteral("S2")}));

    // an empty code field gets the highest code again
    form->code->clear();
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(form.get());
    // S5 was only typed and never stored, so the highest code in the table is S2.
    EXPECT_EQ(form->code->text(), QStringLiteral("S2"));
}

TEST_F(StructureEditor, OpensOnTheCardItsOpenerChoseInTheModifyMode)
{
    storeHouse(QStringLiteral("H1"), QStringLiteral("U1"));
    storeStructure(QStringLiteral("S1"));
    // The opener passes the id of the row, not its code. H1 is stored first so that opening on
    // just the first card would be noticed.
    arguments = {{QStringLiteral("card"), db().scalar(QStringLiteral("select id from house where code='S1'"))}};
    openForm();
    EXPECT_EQ(form->mode(), assets::CardEditorBase::Mode::Modify);
    EXPECT_TRUE(form->findChild<QRadioButton *>(QStringLiteral("RadioButton3"))->isChecked());
    EXPECT_EQ(form->code->text(), QStringLiteral("S1"));
    EXPECT_EQ(form->units->currentText(), QStringLiteral("座"));
    // isVisibleTo asks whether the button would show if the form did, so the result does not
    // depend on the form itself being on screen. The button opens the change log, which has a
    // meaning only for a stored card.
    EXPECT_TRUE(form->findChild<QPushButton *>(QStringLiteral("SpeedButton4"))->isVisibleTo(form.get()));
}

TEST_F(StructureEditor, TheClassTreeGivesTheCodeOfTheChosenNode)
{
    openForm();
    QTreeWidget *tree = form->TreeView1;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    int nodes = 0;
    // The iterator walks through nested nodes as well, so the number covers the whole tree and not
    // just its two top entries. Adding or dropping a class changes it.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++nodes;
    EXPECT_EQ(nodes, 221);
    const struct {
        QString caption;
        QString code;
    } cases[] = {{QStringLiteral("贮水池"), QStringLiteral("031101")},
                 {QStringLiteral("室外构筑物"), QStringLiteral("030000")},
                 {QStringLiteral("构筑物"), QStringLiteral("030000")},
                 {QStringLiteral("硫酸槽"), QStringLiteral("032103")},
                 {QStringLiteral("坝、堰及水道"), QStringLiteral("037200")},
                 {QStringLiteral("其他构筑物"), QStringLiteral("039000")}};
    for (const auto &c : cases) {
        // The recursive match is needed because most of the captions looked up lie below the top
        // level. If a caption occurs more than once, the first hit is used.
        const QList<QTreeWidgetItem *> found = tree->findItems(c.caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << c.caption.toStdString();
        // Making the node current is enough to fill the class number; no click or double click is
        // needed. 室外构筑物 and 构筑物 are different nodes with the same code 030000.
        tree->setCurrentItem(found.first());
        EXPECT_EQ(form->classifyno->text(), c.code) << c.caption.toStdString();
    }
}

// Nothing is saved or loaded here: the cards are printed straight from the fields. That is why the
// cost appears as typed, 1200.50, and the department as its bare code 00001.
TEST_F(StructureEditor, ThePrintedCardsShowTheFieldsUnderTheirTitleAndTheUnitLineOnlyWhenTheUnitPrintsIt)
{
    openForm();
    typeCard(QStringLiteral("S1"));
    type(form->Edit2, QStringLiteral("东院"));
    form->Eabstract->setPlainText(QStringLiteral("新建"));
    const struct {
        const char *item;
        QString title;
        QString state1;
        QString unitLine;
    } cases[] = {{"N1", QStringLiteral("室外构筑物管理卡"), QStringLiteral("1"), QStringLiteral("单位：第一中学")},
                 {"N2", QStringLiteral("室外构筑物增加单"), QStringLiteral("0"), QString()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // The setting changes while the form stays open, so each print has to read it again. N2
        // comes after N1 printed the unit line and must still leave it out.
        db().execute(QStringLiteral("delete from department"));
        db().execute(QStringLiteral("insert into department (name, state1) values ('第一中学', ?)"), {c.state1});
        const QString text = print(c.item).pageText(0);
        const QStringList lines = text.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.value(0).trimmed(), c.title);
        // Compares two yes-or-no answers: the caption may appear exactly when the case names a
        // unit line. With state1 '0' not even an empty caption is allowed.
        EXPECT_EQ(text.contains(QStringLiteral("单位：")), !c.unitLine.isEmpty()) << text.toStdString();
        if (!c.unitLine.isEmpty()) {
            EXPECT_TRUE(text.contains(c.unitLine));
        }
        // These pieces are common to both layouts, which differ in their title. Most are captions
        // or typed values; the date 1999-10-24 is the form's own proposal.
        for (const QString &piece : {QStringLiteral("分 类 号"), QStringLiteral("构筑物名称"), QStringLiteral("一号水塔"),
                                     QStringLiteral("建置年代"), QStringLiteral("1999-10-24"), QStringLiteral("使用单位"),
                                     QStringLiteral("00001"), QStringLiteral("计  量"), QStringLiteral("座"),
                                     QStringLiteral("造  价"), QStringLiteral("1200.50"), QStringLiteral("数  量"),
                                     QStringLiteral("登记日期"), TodayText(), QStringLiteral("竣工日期"),
                                     QStringLiteral("建置宗地"), QStringLiteral("备  注"), QStringLiteral("新建"),
                                     QStringLiteral("制表：张三"), QStringLiteral("审核："), QStringLiteral("保管：")})
            EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
    }
    // three fields to a row: the class code, the code and the name share the first
    const QStringList lines = documents.previewed.last().pageText(0).split(QLatin1Char('\n'));
    const auto row = std::find_if(lines.cbegin(), lines.cend(), [](const QString &l) { return l.contains(QStringLiteral("分 类 号")); });
    // Stops before the iterator is used below, since the end of the list must not be dereferenced.
    ASSERT_NE(row, lines.cend());
    EXPECT_TRUE(row->contains(QStringLiteral("编号")) && row->contains(QStringLiteral("构筑物名称"))) << row->toStdString();
}

// Working in the own unit, a loaded structure card of another unit prints that unit's name.
TEST_F(StructureEditor, ALoadedCardOfAnotherUnitPrintsThatUnitsName)
{
    db().execute(QStringLiteral("insert into department (name, state1) values ('第一中学', '1')"));
    db().execute(QStringLiteral("delete from hzfmb where dwdm='U2'"));
    db().execute(QStringLiteral("insert into hzfmb (dwdm, a1) values ('U2', '第二中学')"));
    // storeStructure writes its cards for U1, so the unit is changed afterwards through the id it
    // returns.
    db().execute(QStringLiteral("update house set dwbm='U2' where id=?"), {storeStructure(QStringLiteral("S7"))});
    openForm();
    click(form.get(), "RadioButton3");
    loadFromList(QStringLiteral("S7"));
    const QString text = print("N1").pageText(0);
    // This fixture's TearDown does not touch hzfmb, so the test removes its row itself. The text
    // has already been taken, and the checks no longer need the row.
    db().execute(QStringLiteral("delete from hzfmb where dwdm='U2'"));
    EXPECT_TRUE(text.contains(QStringLiteral("单位：第二中学"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("第一中学"))) << text.toStdString();
}
