// The card-editor frame: modes, the save dispatch, what follows a successful write (the opener's
// list, the closing rule), the change-log view, the printed cards and the focus of a refusal.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "AssetsDb.h"
#include "FormDriver.h"
#include "assets/common/forms/CardEditorBase.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

using namespace quorin;
using assets::CardEditorBase;
using Mode = CardEditorBase::Mode;

namespace {

// An editor that reports the writes it ran.
class TestEditor : public CardEditorBase {
public:
    // The base gets three texts of the kind: its word, the message when no card is loaded and the
    // message when the loaded card has no change records. The change-log test sees the last two.
    explicit TestEditor(const ui::FormContext &context)
        : CardEditorBase(context, {QStringLiteral("设备"), QStringLiteral("请选择设备！"), QStringLiteral("该设备无修改记录")})
    {
        auto *tabs = new QTabWidget;
        tabs->addTab(new QWidget, QStringLiteral("基本资料"));
        // The field sits on the second page while the first one is current, so a refusal that
        // names it has to turn the page before the focus can land there.
        field = new QLineEdit;
        field->setObjectName(QStringLiteral("field"));
        tabs->addTab(field, QStringLiteral("其他"));
        pages = tabs;
        setCardPages(tabs);
        // The column name "name" is the key under which refuse() later finds this widget.
        bindField(QStringLiteral("name"), field);
        // N1 is added first, which makes it the card of the print button; N2 is reached only
        // through the action carrying its name. The builder captures a pointer to a string
        // literal, which outlives the loop.
        for (const char *name : {"N1", "N2"})
            addCardPrint(QString::fromLatin1(name), QString::fromLatin1(name), [name] {
                // The title alone is filled: it comes first among the texts of the previewed
                // document, and the print test tells the two cards apart by it.
                assets::CardPrint card;
                card.title = QString::fromLatin1(name);
                return card;
            });
    }

    // The names of the writes in the order they ran, whatever they returned.
    QStringList calls;
    // What every write reports: false stands for a write that did not happen, after which the
    // frame must neither clear the fields nor close.
    bool writes = true;
    // Counts the calls of clearFields. Entering a mode adds to it as well as a write, so tests
    // compare it with a value taken just before the step they check.
    int clears = 0;
    // The card the frame believes is loaded. As built it names no card, which is the state behind
    // the "请选择设备！" message.
    CardKey key;
    QLineEdit *field = nullptr;
    QTabWidget *pages = nullptr;
    void searchCardsForTest(const ListQuery &query) { searchCards(query); }
    bool cardListOpen() const { return cardListModel()->isOpen(); }

protected:
    void clearFields() override { ++clears; }
    bool newCards() override { return write(QStringLiteral("new")); }
    bool deleteCard() override { return write(QStringLiteral("delete")); }
    bool modifyCard() override { return write(QStringLiteral("modify")); }
    bool saveAsCards() override { return write(QStringLiteral("saveAs")); }
    CardKey loadedCardKey() const override { return key; }
    QString maxNumberHint() const override { return QStringLiteral("当前设备库中最大编号为：X"); }

private:
    // All four writes end here. The name is logged before the result is returned, so a write that
    // reports false still leaves its trace in calls.
    bool write(const QString &what)
    {
        calls << what;
        return writes;
    }
};

class CardEditorTest : public assets::test::AssetsDb, public assets::test::FormDriver {
protected:
    std::unique_ptr<TestEditor> editor;

    void SetUp() override
    {
        AssetsDb::SetUp();
        // Without a row in this list the form stays open after a write, so the tests start from
        // that state and add the rows they need.
        db().execute(QStringLiteral("delete from classify where classify='录入完成窗体状态'"));
        startForms(db(), session);
        editor = open<TestEditor>();
    }
    void TearDown() override
    {
        // The editor goes while the forms still run. Left to the fixture's destructor it would be
        // destroyed only after stopForms().
        editor.reset();
        stopForms();
    }
    // Every row gets the same code, so two states differ by name alone; the closing test needs
    // that for its case with both states.
    void setClosingState(const QString &name)
    {
        db().execute(QStringLiteral("insert into classify (classify, code, name) values ('录入完成窗体状态', '01', ?)"), {name});
    }
    // Hides the two-argument click of FormDriver, so the tests name just the button and mean the
    // one in this editor.
    void click(const char *name) { FormDriver::click(editor.get(), name); }
};

}  // namespace

TEST_F(CardEditorTest, RadioButtonsSetTheModeTheStatusAndTheLeftArea)
{
    EXPECT_EQ(editor->mode(), Mode::New);
    EXPECT_EQ(editor->statusText(0), QStringLiteral("录入员"));
    EXPECT_EQ(editor->statusText(1), QStringLiteral("张三"));
    EXPECT_EQ(editor->statusText(5), QStringLiteral("新增记录"));
    EXPECT_EQ(editor->findChild<QLabel *>(QStringLiteral("Lab_max"))->text(), QStringLiteral("当前设备库中最大编号为：X"));
    auto *saveAs = editor->findChild<QPushButton *>(QStringLiteral("SpeedButton5"));
    auto *cardList = editor->findChild<ui::DataGrid *>(QStringLiteral("DBGrid1"));

    // The editor opens in the New mode, so New comes last here: each click then really changes the
    // mode, and the last one shows that the button and the list go back to their first state.
    const struct {
        const char *radio;
        Mode mode;
        const char16_t *status;
        bool saveAsEnabled;
        bool listShown;
    } cases[] = {
        {"RadioButton3", Mode::Modify, u"修改记录", true, true},
        {"RadioButton2", Mode::Delete, u"删除记录", false, true},
        {"RadioButton1", Mode::New, u"新增记录", false, false},
    };
    for (const auto &c : cases) {
        // Taken anew for each click, so that the check below demands exactly one clearing per
        // change of mode.
        const int clears = editor->clears;
        click(c.radio);
        EXPECT_EQ(editor->mode(), c.mode) << c.radio;
        EXPECT_EQ(editor->statusText(5), QString::fromUtf16(c.status));
        EXPECT_EQ(saveAs->isEnabled(), c.saveAsEnabled) << c.radio;
        EXPECT_EQ(cardList->isVisible(), c.listShown) << c.radio;
        EXPECT_EQ(editor->clears, clears + 1) << "entering a mode clears the fields";
    }
}

TEST_F(CardEditorTest, SaveRunsTheWriteOfTheModeAndSaveAsOnlyInTheModifyMode)
{
    // Six commands, four writes: save-as in the New mode and in the Delete mode leaves no entry,
    // while each save logs the write of the mode set before it. The last save-as goes through its
    // button, which the Modify mode enables.
    editor->saveAs();
    editor->save();
    editor->setMode(Mode::Delete);
    editor->save();
    editor->saveAs();
    editor->setMode(Mode::Modify);
    editor->save();
    click("SpeedButton5");
    EXPECT_EQ(editor->calls, QStringList({"new", "delete", "modify", "saveAs"}));
}

// A write clears the fields and closes the card list (not after an insert); a write that did not
// happen changes nothing.
TEST_F(CardEditorTest, AfterAWriteTheFieldsAreClearedAndTheCardListClosed)
{
    const auto listOpen = [&] { return editor->cardListOpen(); };
    // Any table with a valid select would do; the list only has to be open.
    const ListQuery cards{QStringLiteral("select * from bdk"), {}};
    for (const Mode mode : {Mode::New, Mode::Modify, Mode::Delete}) {
        editor->setMode(mode);
        // The search follows setMode, and the list is asserted open, so a list found closed
        // further down was closed by the save.
        editor->searchCardsForTest(cards);
        ASSERT_TRUE(listOpen());
        // Read after setMode, which clears the fields too; otherwise the difference would be two.
        const int clears = editor->clears;
        editor->save();
        EXPECT_EQ(editor->clears, clears + 1);
        EXPECT_EQ(listOpen(), mode == Mode::New);
    }
    // The loop ended in the Delete mode, so the write that fails here is a deletion.
    editor->writes = false;
    const int clears = editor->clears;
    editor->save();
    EXPECT_EQ(editor->clears, clears);
}

TEST_F(CardEditorTest, TheFormClosesAfterAWriteWhenTheStateListSaysSo)
{
    // The one case that closes the form stands last. In the case with two states "关闭" is inserted
    // first, so taking the rows in the order of insertion would close the form and fail the test.
    const struct {
        QStringList states;
        bool writes;
        bool closes;
    } cases[] = {
        {{}, true, false},
        {{QStringLiteral("关闭")}, false, false},
        {{QStringLiteral("关闭"), QStringLiteral("不关闭")}, true, false},   // "不关闭" is first by name
        {{QStringLiteral("关闭")}, true, true},
    };
    for (const auto &c : cases) {
        // Each case starts from an empty list, or the states of the one before would still count.
        db().execute(QStringLiteral("delete from classify where classify='录入完成窗体状态'"));
        for (const QString &s : c.states)
            setClosingState(s);
        editor->writes = c.writes;
        editor->show();
        editor->save();
        EXPECT_EQ(editor->isVisible(), !c.closes) << c.states.join(QLatin1Char(',')).toStdString() << c.writes;
        if (c.closes) {
            EXPECT_EQ(editor->result(), QDialog::Accepted);
        }
    }
}

TEST_F(CardEditorTest, TheChangeLogShowsTheCardsModificationRecordsOfItsUnit)
{
    // Of the five rows two belong to the card's log. Each of the other three misses by a single
    // column: the classify "调整", the unit U2 or the type "家具", so dropping any one of these
    // conditions shows up in the text.
    const QString insert = QStringLiteral("insert into bdk (type, classify, code, dwbm, memo) values (?, ?, ?, ?, ?)");
    db().execute(insert, {QStringLiteral("设备"), QStringLiteral("修改"), QStringLiteral("A1"), QStringLiteral("U1"), QStringLiteral("第一次")});
    db().execute(insert, {QStringLiteral("设备"), QStringLiteral("调整"), QStringLiteral("A1"), QStringLiteral("U1"), QStringLiteral("调整记录")});
    db().execute(insert, {QStringLiteral("设备"), QStringLiteral("修改"), QStringLiteral("A1"), QStringLiteral("U2"), QStringLiteral("他单位")});
    db().execute(insert, {QStringLiteral("家具"), QStringLiteral("修改"), QStringLiteral("A1"), QStringLiteral("U1"), QStringLiteral("家具记录")});
    db().execute(insert, {QStringLiteral("设备"), QStringLiteral("修改"), QStringLiteral("A1"), QStringLiteral("U1"), QStringLiteral("第二次")});

    // No key is set yet, so the command stops at the first message; with A2, a card without rows,
    // it gets as far as the second, and the log stays hidden.
    click("SpeedButton10");
    EXPECT_EQ(op.messages.value(0), QStringLiteral("请选择设备！"));
    editor->key = {QStringLiteral("A2"), QStringLiteral("U1")};
    click("SpeedButton10");
    EXPECT_EQ(op.messages.value(1), QStringLiteral("该设备无修改记录"));
    EXPECT_FALSE(editor->isChangeLogShown());

    editor->key = {QStringLiteral("A1"), QStringLiteral("U1")};
    click("SpeedButton10");
    // Still the two messages from before: a log that has records is shown without one.
    EXPECT_EQ(op.messages.size(), 2);
    EXPECT_TRUE(editor->isChangeLogShown());
    // The memos come in the order they were stored, one to a line.
    EXPECT_EQ(editor->changeLogText(), QStringLiteral("第一次\n第二次"));
    click("SpeedButton11");
    EXPECT_FALSE(editor->isChangeLogShown());
    EXPECT_TRUE(editor->changeLogText().isEmpty());
}

TEST_F(CardEditorTest, ARefusalShowsItsMessageAndFocusesTheFieldOnItsPage)
{
    editor->refuse(QStringLiteral("请输入名称！"), QStringLiteral("name"));
    EXPECT_EQ(op.messages, QStringList({QStringLiteral("请输入名称！")}));
    EXPECT_EQ(editor->pages->currentWidget(), editor->field);
    // focusWidget() gives the child that last took the focus within the window, so the check does
    // not depend on the window being the active one.
    EXPECT_EQ(editor->focusWidget(), editor->field);
}

TEST_F(CardEditorTest, ThePrintCommandPreviewsItsFirstCardAndItsMenuEachCard)
{
    click("ToolButton1");
    auto *second = editor->findChild<QAction *>(QStringLiteral("N2"));
    ASSERT_NE(second, nullptr);
    second->trigger();
    // One preview from the button and one from the menu action, in that order.
    ASSERT_EQ(documents.previewed.size(), 2);
    EXPECT_EQ(documents.previewed.at(0).allTexts().value(0), QStringLiteral("N1"));
    EXPECT_EQ(documents.previewed.at(1).allTexts().value(0), QStringLiteral("N2"));
}

// Escape on a typed card asks before dropping it ("否" keeps the card on screen); after a save, or
// on an untouched card, it closes at once.
TEST_F(CardEditorTest, EscapeAsksBeforeItDropsATypedCard)
{
    // The field's page is brought to the front first, since a widget on a hidden page cannot take
    // the focus and the keys are meant for a visible field.
    editor->pages->setCurrentIndex(1);
    editor->field->setFocus();
    QTest::keyClicks(editor->field, "PC-1");
    // Drops what the operator was told or asked so far, so that the lists below hold only what
    // Escape causes.
    op.clear();
    // The one prepared answer, false, is the "否" to the question.
    op.answers = {false};
    QTest::keyClick(editor->field, Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("输入的数据尚未保存，要放弃吗？")});
    EXPECT_EQ(op.kinds, QList<ui::Question>{ui::Question::Remove});
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->field->text(), QStringLiteral("PC-1"));

    click("SpeedButton3");   // saved
    op.clear();
    // The list of closing states is empty, so the save left the form open and it is this Escape
    // that closes it, now without a question.
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_FALSE(editor->isVisible());
}
