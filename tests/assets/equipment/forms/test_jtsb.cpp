// TFrm_jtsb, the vehicle card editor: new-card saves and their refusals, modifications and their
// change records, deletion, the depreciation page, the opening on the opener's card, searches
// over every unit, the purchase import and the three printed cards, and the keyboard order of its
// fields.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "FormsFixture.h"
#include "assets/common/forms/DepartmentSharesPanel.h"
#include "assets/common/forms/DepreciationPage.h"
#include "assets/common/forms/PicturePanel.h"
#include "assets/equipment/forms/Frm_jtsb.h"
#include "assets/equipment/forms/Frm_zysb.h"
#include "core/data/Session.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/grid/DataGrid.h"

using namespace quorin;
using namespace quorin::equipment;
using quorin::equipment::test::EquipmentForms;

namespace {

// Drives the editor the way a clerk does, by typing, clicking and pressing keys, and then checks
// what came of it: the rows read back through db(), the messages and questions gathered in op, and
// the pages gathered in documents.previewed. Tests set up rows and arguments before openForm(),
// because the form takes its proposed number, class tree and opening card from them as it opens.
// The helpers below use form directly, so openForm() has to run first.
class Vehicles : public EquipmentForms {
protected:
    // Null until openForm(). Opening again builds the new editor first and only then destroys the
    // old one, which lets one test run many cases on fresh forms.
    std::unique_ptr<TFrm_jtsb> form;

    void openForm() { form = open<TFrm_jtsb>(); }
    // Fills class, name, number, price and department, and leaves state and count as the form set
    // them. A test that needs another price types over the 150000 afterwards.
    void typeNewCard(const QString &number, const QString &office = QStringLiteral("00001"))
    {
        type(form->classifyno, QStringLiteral("531101"));
        type(form->edname, QStringLiteral("小轿车"));
        type(form->code, number);
        type(form->price, QStringLiteral("150000"));
        type(form->edlydw, office);
    }
    // Runs one of the three print commands and returns the newest previewed document. ToolButton1
    // is a real button and is clicked; the other names belong to actions, which are triggered
    // directly without opening a menu. With nothing previewed the index is -1, and value() then
    // gives a default document instead of reading out of bounds.
    report::LaidOutDocument print(const char *item)
    {
        if (QString::fromLatin1(item) == QLatin1String("ToolButton1"))
            click(form.get(), item);
        else
            form->findChild<QAction *>(QString::fromLatin1(item))->trigger();
        return documents.previewed.value(documents.previewed.size() - 1);
    }
};

// One row of the new-card table. A row with a message is a refusal and has to leave stored empty,
// since the numbers are compared before the message is looked at.
struct NewCardCase {
    const char *label;
    QString number;
    // Goes into the num field: how many cards one save creates, numbered upwards from number.
    int count;
    QString office;
    QString price;
    QString state;
    QString message;          // the refusal; empty when the save goes through
    QStringList stored;       // the numbers in apparatus afterwards
};

}  // namespace

// The inputs of the basic page as its grid places them: by grid row, then column; the inputs that
// share a cell left to right.
QList<QWidget *> basicPageInputs(QWidget *page)
{
    // The page has to be laid out by a QGridLayout; with another layout the cast gives null and
    // the loop below cannot run.
    auto *grid = qobject_cast<QGridLayout *>(page->layout());
    // QMap keeps its keys sorted, and a pair compares its row before its column, so walking the
    // map gives reading order: (0, 3) comes before (1, 0) whatever order the widgets were added
    // in.
    QMap<QPair<int, int>, QWidget *> cells;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        // Nested layouts and spacers have no widget and drop out here, as do the captions.
        if (QWidget *w = grid->itemAt(i)->widget(); w && !qobject_cast<QLabel *>(w))
            cells.insert({row, column}, w);
    }
    QList<QWidget *> inputs;
    for (QWidget *cell : std::as_const(cells)) {
        // A cell that takes Tab itself is one input. One that does not is a plain container, and
        // its children are the inputs.
        if (cell->focusPolicy() & Qt::TabFocus) {
            inputs << cell;
            continue;
        }
        // Direct children only, so that the inner parts of a compound input, such as the line edit
        // of a combo box, are not counted as inputs of their own.
        QList<QWidget *> inside = cell->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        // findChildren does not promise left-to-right order, so the children are sorted by
        // position. The x values mean something only once the form has been laid out, hence after
        // openForm().
        std::sort(inside.begin(), inside.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
        inputs << inside;
    }
    return inputs;
}

// The expected order is worked out from the layout, not written down, so a field added to the grid
// is checked without touching this test. Moving one of the first six fields does mean changing the
// names at the end.
TEST_F(Vehicles, TabRunsThroughTheBasicPageInItsVisualOrder)
{
    openForm();
    const QList<QWidget *> expected = basicPageInputs(form->TabSheet4);
    // Guards the comparison below: if the walk over the grid missed most cells, a short list could
    // match a short chain and prove nothing.
    ASSERT_GT(expected.size(), 28);

    // the focus chain from the first field, with the compound widgets' own parts left out
    QList<QWidget *> chain;
    // The focus chain is a ring. The walk ends when every expected input has been met or when it
    // is back at the first one, so an input missing from the chain gives a failed comparison and
    // not an endless loop.
    for (QWidget *w = expected.first(); chain.size() < expected.size();) {
        if (expected.contains(w) && !chain.contains(w))
            chain << w;
        w = w->nextInFocusChain();
        if (w == expected.first())
            break;
    }
    EXPECT_EQ(chain, expected);

    // as the operator tabs: 分类号, 车辆编号, 车辆名称, 型号, 规格, 厂家
    QApplication::setActiveWindow(form.get());
    // Focus is granted only inside the active window, which is why the form is activated first;
    // otherwise focusWidget() could be null on the next line.
    form->classifyno->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        // Tab may land on an inner part of a compound input. Climbing the parents finds the input
        // it belongs to; reaching null means the focus went to something that is not an input of
        // this page.
        while (focused && !expected.contains(focused))
            focused = focused->parentWidget();
        ASSERT_NE(focused, nullptr);
        visited << focused->objectName();
    }
    EXPECT_EQ(visited, (QStringList{QStringLiteral("classifyno"), QStringLiteral("code"), QStringLiteral("edname"),
                                    QStringLiteral("specify"), QStringLiteral("specs"), QStringLiteral("factory")}));
}

// A save of several cards is one unit: either each number of the run is stored or none is. Every
// case starts with an empty apparatus table and a newly opened form.
TEST_F(Vehicles, NewCardSavesStoreEveryCardOrNothing)
{
    // The second case types this state. Its entry goes into the code list before any form opens,
    // and a card saved in it gets sign 4 where the others get 0.
    addCodeListEntry(QStringLiteral("仪器现状"), QStringLiteral("02"), QStringLiteral("未验收入库"));
    // A0098 with three cards shows the carry: the letter and the four-digit width stay, giving
    // A0098, A0099, A0100. C9999 with two cards has no four-digit successor, so even C9999 is not
    // stored. 0001A ends in a letter and is refused although only one card is asked for.
    const QList<NewCardCase> cases{
        {"three from A0098", QStringLiteral("A0098"), 3, QStringLiteral("00001"), QStringLiteral("150000"),
         QStringLiteral("在用"), {}, {QStringLiteral("A0098"), QStringLiteral("A0099"), QStringLiteral("A0100")}},
        {"not yet accepted", QStringLiteral("B0001"), 1, QStringLiteral("00002"), QStringLiteral("150000"),
         QStringLiteral("未验收入库"), {}, {QStringLiteral("B0001")}},
        {"two from 9999", QStringLiteral("C9999"), 2, QStringLiteral("00001"), QStringLiteral("150000"),
         QStringLiteral("在用"), msg::duplicateNumber(), {}},
        {"letter at the end", QStringLiteral("0001A"), 1, QStringLiteral("00001"), QStringLiteral("150000"),
         QStringLiteral("在用"), msg::numericNumbersOnly(), {}},
        {"unknown department", QStringLiteral("D0001"), 1, QStringLiteral("99999"), QStringLiteral("150000"),
         QStringLiteral("在用"), msg::unknownDepartment(), {}},
        {"no price", QStringLiteral("E0001"), 1, QStringLiteral("00001"), QString(), QStringLiteral("在用"),
         QStringLiteral("请输入单价！"), {}},
        {"price no number", QStringLiteral("E0001"), 1, QStringLiteral("00001"), QStringLiteral("1.2.3"),
         QStringLiteral("在用"), QStringLiteral("输入的单价无效！"), {}},
    };
    for (const NewCardCase &c : cases) {
        SCOPED_TRACE(c.label);
        // Cards of the case before would otherwise turn up in storedNumbers() and could clash with
        // the next number.
        db().execute(QStringLiteral("delete from apparatus"));
        // Messages and questions pile up in op, and the checks below compare the whole lists.
        op = {};
        openForm();
        typeNewCard(c.number, c.office);
        // Replaces the 150000 from typeNewCard; the case without a price needs the field emptied
        // again.
        type(form->price, c.price);
        type(form->edyqxz, c.state);
        form->num->setValue(c.count);
        click(form.get(), "SpeedButton3");

        // Checked for refusals too: their stored list is empty, so a half-finished run would fail
        // here.
        EXPECT_EQ(storedNumbers(), c.stored);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(op.messages, QStringList{c.message});
            EXPECT_EQ(form->code->text(), c.number) << "a refused save keeps the fields";
            continue;
        }
        EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char('|'));
        // The operator is asked once for the whole run, also when it makes three cards.
        EXPECT_EQ(op.questions, QStringList{QStringLiteral("要增加该记录吗？")});
        EXPECT_FALSE(form->code->text().isEmpty() || c.stored.contains(form->code->text()))
            << "the clearing proposes a free number";
        for (const QString &number : c.stored) {
            const QVariantMap row = storedCard(number);
            EXPECT_EQ(row.value(QStringLiteral("class11")).toString(), QStringLiteral("05"));
            EXPECT_EQ(row.value(QStringLiteral("class6")).toString(), QStringLiteral("03"));
            EXPECT_EQ(row.value(QStringLiteral("sign")).toString(),
                      c.state == QStringLiteral("未验收入库") ? QStringLiteral("4") : QStringLiteral("0"));
            // A count of three gives three cards of one piece each, not one card with num 3.
            EXPECT_EQ(row.value(QStringLiteral("num")).toInt(), 1);
            EXPECT_EQ(row.value(QStringLiteral("optioner")).toString(), QStringLiteral("张三"));
            EXPECT_EQ(row.value(QStringLiteral("dwbm")).toString(), QStringLiteral("U1")) << "the current unit is written";
            EXPECT_TRUE(row.value(QStringLiteral("vrk_guid")).toString().isEmpty());
        }
    }
}

TEST_F(Vehicles, AClerkSavesTwoCarsOnTheProposedNumbersAndTheSecondCarsFieldsStartEmpty)
{
    // The card belongs to U2 while saves are written to U1, so the highest number is taken over
    // all units and the proposal is V0008.
    storeCard(QStringLiteral("V0007"), QStringLiteral("U2"));
    // Leaves a single class in group 53, so the list holds exactly one row and clicking row 0 is
    // certain to pick it.
    db().execute(QStringLiteral("delete from classname where classifyno like '53%'"));
    db().execute(QStringLiteral("insert into classname (classifyno, name) values ('531101', '小轿车')"));
    openForm();
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("Lab_max"))->text(), QStringLiteral("当前设备库中最大编号为：V0007"));
    EXPECT_EQ(form->code->text(), QStringLiteral("V0008")) << "the next free number, not the highest one";

    // the first car: its class from the tree and the catalogue list, the rest typed
    auto chooseCar = [this] {
        QTreeWidgetItem *group = form->TreeView1->topLevelItem(0)->child(1);
        QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {},
                          form->TreeView1->visualItemRect(group).center());
        // ASSERT leaves only the lambda it stands in, which therefore has to return void; the test
        // itself goes on after a failure here.
        ASSERT_EQ(form->DBGrid3->model()->rowCount(), 1);
        QTest::mouseClick(form->DBGrid3->viewport(), Qt::LeftButton, {},
                          form->DBGrid3->visualRect(form->DBGrid3->model()->index(0, 0)).center());
        ASSERT_EQ(form->classifyno->text(), QStringLiteral("531101"));
    };
    // Clicks and types without emptying the field first. Text left over from the first car would
    // stay in front of or behind the new text, which is how a real clerk would notice it.
    auto typeInto = [](QLineEdit *field, const QString &text) {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, text);
    };
    chooseCar();
    typeInto(form->price, QStringLiteral("150000"));
    typeInto(form->edlydw->lineEdit(), QStringLiteral("00001"));
    typeInto(form->lx, QStringLiteral("K33"));
    typeInto(form->fdjh, QStringLiteral("E123"));
    typeInto(form->cjh, QStringLiteral("C456"));
    typeInto(form->zsy, QStringLiteral("Li"));
    click(form.get(), "SpeedButton3");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char('|'));
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要增加该记录吗？")});
    const QVariantMap first = storedCard(QStringLiteral("V0008"));
    EXPECT_EQ(first.value(QStringLiteral("lx")).toString(), QStringLiteral("K33"));
    EXPECT_EQ(first.value(QStringLiteral("zsy")).toString(), QStringLiteral("Li"));

    // the next car starts empty: no type, engine, chassis or driver of the last one
    for (QLineEdit *field : {form->lx, form->fdjh, form->cjh, form->zsy, form->classifyno, form->cp})
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    // V0008 is stored by now, so the proposal moves on by one.
    EXPECT_EQ(form->code->text(), QStringLiteral("V0009"));
    // Clearing does not blank everything: state and unit of measure return to their starting
    // values.
    EXPECT_EQ(form->edyqxz->currentText(), QStringLiteral("在用"));
    EXPECT_EQ(form->units->currentText(), QStringLiteral("辆"));

    // Drops the question of the first save, so that the message check below speaks only of the
    // second.
    op = {};
    chooseCar();
    typeInto(form->price, QStringLiteral("90000"));
    typeInto(form->edlydw->lineEdit(), QStringLiteral("00001"));
    click(form.get(), "SpeedButton3");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char('|'));
    const QVariantMap second = storedCard(QStringLiteral("V0009"));
    // Looks at the stored row and not only at the fields: nothing of the first car may reach the
    // second card by way of values the form still remembers.
    for (const char *column : {"lx", "fdjh", "cjh", "zsy"})
        EXPECT_TRUE(second.value(QString::fromLatin1(column)).toString().isEmpty()) << column;
}

TEST_F(Vehicles, TheCatalogueIsTheTransportTree)
{
    // Clears both number ranges so that the row counts below depend only on the three classes
    // inserted next.
    db().execute(QStringLiteral("delete from classname where classifyno like '99%' or classifyno like '53%'"));
    // Each string is number and name joined by a bar: "531101|小轿车" splits into 531101 and 小轿车. The
    // larger 53 number is inserted first on purpose, to show that the list sorts.
    for (const char *row : {"990101|其他设备", "531101|小轿车", "530101|大客车"})
        db().execute(QStringLiteral("insert into classname (classifyno, name) values (?, ?)"),
                     {QString::fromUtf8(row).section(QLatin1Char('|'), 0, 0), QString::fromUtf8(row).section(QLatin1Char('|'), 1)});
    openForm();
    QTreeWidgetItem *root = form->TreeView1->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 5);
    EXPECT_EQ(root->text(0), QStringLiteral("交通运输设备"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("53汽车、电车（含地铁车辆）、摩托车及非机动车辆"));

    form->TreeView1->setCurrentItem(root);
    // The root lists the 99 class alone and does not gather the classes of its groups: one row,
    // although three classes exist.
    ASSERT_EQ(form->DBGrid3->model()->rowCount(), 1);
    EXPECT_EQ(form->DBGrid3->value(0, QStringLiteral("classifyno")).toString(), QStringLiteral("990101"));
    form->TreeView1->setCurrentItem(root->child(1));
    ASSERT_EQ(form->DBGrid3->model()->rowCount(), 2);
    // Row 1 is 531101, because 530101 sorts before it in spite of being inserted later. Clicking
    // the row copies both number and name into the card.
    const QRect cell = form->DBGrid3->visualRect(form->DBGrid3->model()->index(1, 0));
    QTest::mouseClick(form->DBGrid3->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(form->classifyno->text(), QStringLiteral("531101"));
    EXPECT_EQ(form->edname->text(), QStringLiteral("小轿车"));
}

TEST_F(Vehicles, SearchesCoverEveryUnitButNotDisposedCards)
{
    // Each card tests one rule: S0001 is in the current unit, S0002 in another, S0003 in none,
    // S0004 is disposed of, and XS0005 has the S inside its number but not at the start.
    storeCard(QStringLiteral("S0001"), QStringLiteral("U1"));
    storeCard(QStringLiteral("S0002"), QStringLiteral("U2"));
    storeCard(QStringLiteral("S0003"), QString());
    storeCard(QStringLiteral("S0004"), QStringLiteral("U1"), QStringLiteral("1"));
    storeCard(QStringLiteral("XS0005"), QStringLiteral("U1"));
    // Gives one card a class outside group 53, so the search for 06 can find it only if classes
    // other than vehicles are covered.
    db().execute(QStringLiteral("update apparatus set classifyno='0601' where fixtureno='S0003'"));
    openForm();
    // This is the mode in which cards are deleted. In it, Return in the number or class field runs
    // a search on that field.
    click(form.get(), "RadioButton2");
    type(form->code, QStringLiteral("S"));
    QTest::keyClick(form->code, Qt::Key_Return);
    EXPECT_EQ(listedNumbers(*form), QStringList({QStringLiteral("S0001"), QStringLiteral("S0002"), QStringLiteral("S0003")}))
        << "numbers match at their beginning";
    type(form->classifyno, QStringLiteral("06"));
    QTest::keyClick(form->classifyno, Qt::Key_Return);
    EXPECT_EQ(listedNumbers(*form), QStringList{QStringLiteral("S0003")}) << "any class, not only vehicles";

    // the units barred for the operator stay out of sight
    db().execute(QStringLiteral("insert into userright (userright, code, office) values ('U2', ?, 'F')"), {session.CurUserID});
    // The bar on U2 was stored after the form had opened, so the search has to read the rights
    // afresh. S0002 disappears, while S0003, which has no unit, stays listed.
    type(form->code, QStringLiteral("S"));
    QTest::keyClick(form->code, Qt::Key_Return);
    EXPECT_EQ(listedNumbers(*form), QStringList({QStringLiteral("S0001"), QStringLiteral("S0003")}));
}

TEST_F(Vehicles, AModificationWritesAChangeRecordOnlyForAChange)
{
    storeCard(QStringLiteral("M0001"), QString());
    // Three values the vehicle page does not show. Saving writes them back with the rest of the
    // card, so they have to be loaded with it or a change of colour would wipe them.
    db().execute(QStringLiteral("update apparatus set xslc='12000', outlay='2', zp='3GHz' where fixtureno='M0001'"));
    openForm();
    loadFromList(*form, QStringLiteral("M0001"));
    type(form->ys, QStringLiteral("white"));   // the colour is not watched
    click(form.get(), "SpeedButton3");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(QLatin1Char('|'));
    const QVariantMap updated = storedCard(QStringLiteral("M0001"));
    EXPECT_EQ(updated.value(QStringLiteral("ys")).toString(), QStringLiteral("white"));
    // the hidden other-information fields go back as they came
    EXPECT_EQ(updated.value(QStringLiteral("xslc")).toString(), QStringLiteral("12000"));
    EXPECT_EQ(updated.value(QStringLiteral("outlay")).toString(), QStringLiteral("2"));
    EXPECT_EQ(updated.value(QStringLiteral("zp")).toString(), QStringLiteral("3GHz"));
    // The colour was the only difference, so the card is updated without a change record.
    EXPECT_EQ(count(QStringLiteral("bdk")), 0);

    loadFromList(*form, QStringLiteral("M0001"));
    type(form->price, QStringLiteral("1200"));
    click(form.get(), "SpeedButton3");
    // Two saves have asked by now, so only the last question belongs to this one.
    EXPECT_EQ(op.questions.last(), QStringLiteral("要修改该记录吗？"));
    const QVariantMap change = db().row(QStringLiteral("select * from bdk"));
    EXPECT_EQ(change.value(QStringLiteral("type")).toString(), QStringLiteral("设备"));
    EXPECT_EQ(change.value(QStringLiteral("classify")).toString(), QStringLiteral("修改"));
    // storeCard() gives cards a price of 1000. With 1200 typed, the record holds 1000 as old, 1200
    // as new and the difference, 200, as total.
    EXPECT_EQ(change.value(QStringLiteral("oldtotal")).toDouble(), 1000);
    EXPECT_EQ(change.value(QStringLiteral("newtotal")).toDouble(), 1200);
    EXPECT_EQ(change.value(QStringLiteral("total")).toDouble(), 200);
    // Department and user did not change, and the record leaves their columns empty instead of
    // repeating the current values.
    for (const char *empty : {"oldoffice", "newoffice", "oldman", "newman"})
        EXPECT_TRUE(change.value(QString::fromLatin1(empty)).toString().isEmpty()) << empty;
    EXPECT_TRUE(change.value(QStringLiteral("memo")).toString().contains(QStringLiteral("1.原金额：1000 新金额：1200")))
        << change.value(QStringLiteral("memo")).toString();
    EXPECT_EQ(storedCard(QStringLiteral("M0001")).value(QStringLiteral("price")).toDouble(), 1200);
    // A modification leaves the unit alone: the card had none and still has none, whereas a new
    // card is given U1.
    EXPECT_TRUE(storedCard(QStringLiteral("M0001")).value(QStringLiteral("dwbm")).toString().isEmpty());

    loadFromList(*form, QStringLiteral("M0001"));
    form->showChangeLog();
    EXPECT_TRUE(form->changeLogText().contains(QStringLiteral("1.原金额：1000 新金额：1200")));
}

TEST_F(Vehicles, SaveAsStoresTheShownCardUnderANewNumber)
{
    storeCard(QStringLiteral("N0001"), QStringLiteral("U2"));
    openForm();
    loadFromList(*form, QStringLiteral("N0001"));
    // The number is still that of the loaded card, so the first attempt is refused as a duplicate
    // and stores nothing.
    click(form.get(), "SpeedButton5");
    EXPECT_EQ(op.messages, QStringList{msg::duplicateNumber()});
    type(form->code, QStringLiteral("N0002"));
    click(form.get(), "SpeedButton5");
    EXPECT_EQ(op.questions.last(), QStringLiteral("要另存该记录吗？"));
    EXPECT_EQ(storedNumbers(), QStringList({QStringLiteral("N0001"), QStringLiteral("N0002")}));
    EXPECT_EQ(storedCard(QStringLiteral("N0002")).value(QStringLiteral("specify")).toString(), QStringLiteral("X5"));
    // The copy goes to the current unit U1, although the card it was made from belongs to U2; the
    // other details, such as the model X5, come along.
    EXPECT_EQ(storedCard(QStringLiteral("N0002")).value(QStringLiteral("dwbm")).toString(), QStringLiteral("U1"));
    // Saving a copy does not switch the form back to entering new cards.
    EXPECT_EQ(form->mode(), assets::CardEditorBase::Mode::Modify);
}

TEST_F(Vehicles, TheCardsPictureComesFromTheProgramFolder)
{
    // A picture is found by name alone: the card's number plus .bmp in the sbtx folder beside the
    // database. No column of the card refers to it.
    QDir(database().dir()).mkpath(QStringLiteral("sbtx"));
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(database().dir() + QStringLiteral("/sbtx/P0001.bmp")));
    openForm();
    type(form->code, QStringLiteral("P0002"));
    EXPECT_FALSE(form->hasPicture());
    // Simply joined to the folder, this text would lead back to the existing P0001.bmp, so the
    // check fails unless the form turns down numbers that contain path parts.
    type(form->code, QStringLiteral("../sbtx/P0001"));
    EXPECT_FALSE(form->hasPicture()) << "a number is never a path";
    // Typing the number is enough; the picture is looked up without a stored card.
    type(form->code, QStringLiteral("P0001"));
    EXPECT_TRUE(form->hasPicture());
    form->showPicture();
    EXPECT_TRUE(form->Pan_image->isVisible());
    click(form->Pan_image, "SpeedButton8");
    EXPECT_FALSE(form->Pan_image->isVisible());
}

TEST_F(Vehicles, DeletingACardRemovesItsDepreciationButKeepsItsShares)
{
    storeCard(QStringLiteral("R0001"), QString());
    // Sets up the three kinds of rows that hang on a card: its depreciation base, one depreciation
    // entry and one department share.
    db().execute(QStringLiteral("insert into zjbase (classify, drinum, driname, source, mould, zjns, zjstate) "
                                "values ('设备', 'R0001', '小轿车', 1000, '平均年限法', 5, '在提')"));
    db().execute(QStringLiteral("insert into fqzj (classify, drinum, num, bqzj) values ('设备', 'R0001', 1, 16.67)"));
    db().execute(QStringLiteral("insert into bmmore (name, fixtureno, classify, price, bmbh, bmname, zybl, zyzj) "
                                "values ('小轿车', 'R0001', '531101', 1000, '00001', '办公室', 100, 1000)"));
    openForm();
    click(form.get(), "RadioButton2");
    type(form->code, QStringLiteral("R0001"));
    QTest::keyClick(form->code, Qt::Key_Return);
    auto *grid = form->findChild<ui::DataGrid *>(QStringLiteral("DBGrid1"));
    // Clicking a row of the result list loads that card, which is what the deletion then acts on.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    // The same button saves in the other modes; here the chosen mode makes it delete, as the
    // question shows.
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要删除该记录吗？")});
    EXPECT_EQ(count(QStringLiteral("apparatus")), 0);
    EXPECT_EQ(count(QStringLiteral("zjbase")), 0);
    EXPECT_EQ(count(QStringLiteral("fqzj")), 0);
    // The share row names R0001 as its fixtureno and still outlives the card.
    EXPECT_EQ(count(QStringLiteral("bmmore")), 1);
}

TEST_F(Vehicles, TheDepreciationPageDerivesAndStoresTheBase)
{
    openForm();
    typeNewCard(QStringLiteral("Z0001"));
    type(form->price, QStringLiteral("1200"));
    DepreciationPage *page = form->depreciation;
    // The page takes its original value from the price on the basic page as soon as it is typed.
    EXPECT_EQ(page->rzyz_edit->text(), QStringLiteral("1200"));
    // A residual value of 60 on 1200 is 5 percent. Spread over five years, the remaining 95
    // percent gives a yearly rate of 19 percent, and 1140 over 60 months gives 19 a month. That
    // both fields read 19.000 is a coincidence of these numbers.
    type(page->yjjcz_edit, QStringLiteral("60"));
    EXPECT_EQ(page->yjjczl_edit->text(), QStringLiteral("5.00"));
    EXPECT_EQ(page->nzjl_edit->text(), QStringLiteral("19.000"));
    EXPECT_EQ(page->yzje_edit->text(), QStringLiteral("19.000"));
    // Ten months at 19 make 190 already written off, which leaves 1200 - 190 = 1010 as net value.
    page->ytyf_SpinEdit->setValue(10);
    EXPECT_EQ(page->ytzj_Edit->text(), QStringLiteral("190.000"));
    EXPECT_EQ(page->jz_edit->text(), QStringLiteral("1010.000"));

    click(form.get(), "BitBtn3");
    // The second press finds the base already stored and changes it, so the question and the
    // message differ and zjbase still holds one row.
    click(form.get(), "BitBtn3");
    EXPECT_EQ(op.questions, QStringList({QStringLiteral("是否要保存折旧资料?"), QStringLiteral("要修改折旧资料吗？")}));
    EXPECT_EQ(op.messages, QStringList({QStringLiteral("完成数据保存!"), QStringLiteral("完成数据修改!")}));
    const QVariantMap base = db().row(QStringLiteral("select * from zjbase where classify='设备' and drinum='Z0001'"));
    EXPECT_EQ(count(QStringLiteral("zjbase")), 1);
    EXPECT_EQ(base.value(QStringLiteral("source")).toDouble(), 1200);
    EXPECT_EQ(base.value(QStringLiteral("cz")).toDouble(), 60);
    EXPECT_EQ(base.value(QStringLiteral("jz")).toDouble(), 1010);
    EXPECT_EQ(base.value(QStringLiteral("zjstate")).toString(), QStringLiteral("在提"));

    // the shares panel on the page computes from the book value
    form->shares->toggle();
    ASSERT_TRUE(form->shares->isOpen());
    // 25 percent of the original 1200 is 300. Taken from the net value of 1010 it would be 252.50,
    // so the expected amount tells the two apart.
    form->shares->edtzybl->setText(QStringLiteral("25"));
    form->shares->computeAmount();
    EXPECT_EQ(form->shares->edtzyzj->text(), QStringLiteral("300.00"));

    // the depreciation card prints the page under the vehicle title
    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString text = documents.previewed.last().allTexts().join(QLatin1Char('|'));
    for (const QString &expected : {QStringLiteral("交通设备折旧卡"), QStringLiteral("Z0001"), QStringLiteral("1010.000")})
        EXPECT_TRUE(text.contains(expected)) << expected << " in " << text;
}

TEST_F(Vehicles, OpensOnTheCardItsOpenerChose)
{
    storeCard(QStringLiteral("T0001"), QStringLiteral("U1"));
    db().execute(QStringLiteral("update apparatus set lx='轿车', cp='A888', office='00001、办公室' where fixtureno='T0001'"));
    // Has to be set before openForm(), because the form looks for its card while opening.
    arguments = {{QStringLiteral("card"), QStringLiteral("T0001")}};

    openForm();
    EXPECT_EQ(form->mode(), assets::CardEditorBase::Mode::Modify);
    // The mode button has to agree with mode(), or the operator would see another mode than the
    // one the save uses.
    EXPECT_TRUE(form->findChild<QRadioButton *>(QStringLiteral("RadioButton3"))->isChecked());
    EXPECT_EQ(form->code->text(), QStringLiteral("T0001"));
    EXPECT_EQ(form->lx->text(), QStringLiteral("轿车"));
    EXPECT_EQ(form->cp->text(), QStringLiteral("A888"));
    EXPECT_EQ(form->depreciation->rzyz_edit->text(), QStringLiteral("1000"));
    // A modification concerns one card, so the number of cards to create cannot be edited.
    EXPECT_FALSE(form->num->isEnabled());

    // the change record is built from the stored card
    type(form->cp, QStringLiteral("B999"));
    click(form.get(), "SpeedButton3");
    EXPECT_TRUE(db().row(QStringLiteral("select memo from bdk")).value(QStringLiteral("memo")).toString().contains(
        QStringLiteral("1.原车牌号码：A888 新车牌号码：B999")));
    // The unit survives the save here as well.
    EXPECT_EQ(storedCard(QStringLiteral("T0001")).value(QStringLiteral("dwbm")).toString(), QStringLiteral("U1"));
}

TEST_F(Vehicles, APurchaseLinePrefillsTheCard)
{
    openForm();
    click(form.get(), "Button1");
    // Without a procurement database the button only reports that none is configured; no source
    // has been handed to the form yet.
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("未配置采购数据库，无法调入采购数据。")});

    db::ConnectionConfig config;
    config.database = database().dir() + QStringLiteral("/cggl.db");
    // The procurement data lives in a database file of its own, opened under its own connection
    // name so that it does not replace the connection of the main database.
    const db::Database procurement = db::Database::open(config, QStringLiteral("jtsb_cggl"));
    procurement.execRaw(QStringLiteral("create table T_StockBillDetail (GoodName varchar(60), GoodCode varchar(20), "
                                       "GoodType varchar(20), GoodSpec varchar(20), GoodUnit varchar(10), "
                                       "GoodPrice float, GoodNum int, Money float, Remark varchar(60))"));
    const QString line = QStringLiteral("insert into T_StockBillDetail values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    procurement.execute(line, {QStringLiteral("越野车"), QStringLiteral("P0001"), QStringLiteral("SUV"), QStringLiteral("2.0T"),
                               QStringLiteral("辆"), 210000, 2, 420000, QStringLiteral("第一批")});
    procurement.execute(line, {QStringLiteral("打印机"), QStringLiteral("P0002"), QStringLiteral("L1"), QStringLiteral("A4"),
                               QStringLiteral("台"), 1500, 1, 1500, QStringLiteral("")});
    // The function hands out a reference to a local of this test, so the form may ask for it only
    // while the test body runs.
    form->setProcurementDatabase([&procurement]() -> const db::Database & { return procurement; });
    // Text already in the remarks shows whether the import adds to it or overwrites it.
    form->Eabstract->setPlainText(QStringLiteral("原有"));
    type(form->GoodName, QStringLiteral("P"));   // no name matches: the list is empty
    click(form.get(), "Button1");
    EXPECT_EQ(form->DBGrid6->model()->rowCount(), 0);
    // An empty name does not restrict the list, so both lines appear.
    form->GoodName->clear();
    click(form.get(), "Button1");
    ASSERT_EQ(form->DBGrid6->model()->rowCount(), 2);
    QTest::mouseClick(form->DBGrid6->viewport(), Qt::LeftButton, {},
                      form->DBGrid6->visualRect(form->DBGrid6->model()->index(0, 0)).center());
    EXPECT_EQ(form->edname->text(), QStringLiteral("越野车"));
    EXPECT_EQ(form->code->text(), QStringLiteral("P0001"));
    EXPECT_EQ(form->specify->text(), QStringLiteral("SUV"));
    EXPECT_EQ(form->specs->text(), QStringLiteral("2.0T"));
    EXPECT_EQ(form->price->text(), QStringLiteral("210000"));
    // The quantity becomes the number of cards and the unit price of 210000 becomes the price; the
    // line's sum of 420000 is not used.
    EXPECT_EQ(form->num->value(), 2);
    // The line's remark is appended on a new line below the existing text.
    EXPECT_EQ(form->Eabstract->toPlainText(), QStringLiteral("原有\n第一批"));
    EXPECT_EQ(form->depreciation->rzyz_edit->text(), QStringLiteral("210000"));
}

TEST_F(Vehicles, TheThreeCardsPrintTheirTitlesAndBlocks)
{
    // The name set here is the one the printed card shows as its unit.
    db().execute(QStringLiteral("update department set name='第一中学', state1='1'"));
    openForm();
    typeNewCard(QStringLiteral("W0001"));
    type(form->pql, QStringLiteral("1.6L"));
    type(form->cp, QStringLiteral("A888"));
    // Set directly and not typed, because the vehicle page keeps this field hidden.
    form->zp->setText(QStringLiteral("3GHz"));
    struct Expected {
        const char *item;
        QStringList texts;
        QStringList absent;
    };
    // The same card is printed three ways, and 1.6L and 3GHz tell the forms apart: the vehicle
    // card shows only the first, the computer card only the second, and the general card neither.
    const QList<Expected> prints{
        {"ToolButton1",
         {QStringLiteral("交通工具管理卡"), QStringLiteral("车辆编号"), QStringLiteral("车辆名称"), QStringLiteral("使用部门"),
          QStringLiteral("有  关\n参  数"), QStringLiteral("排 气 量"), QStringLiteral("1.6L"), QStringLiteral("车牌号码"),
          QStringLiteral("A888"), QStringLiteral("车辆用途"), QStringLiteral("单位：第一中学"), QStringLiteral("制表：张三")},
         {QStringLiteral("3GHz")}},
        {"N1",
         {QStringLiteral("仪器设备管理卡"), QStringLiteral("设备编号"), QStringLiteral("仪器名称"), QStringLiteral("使用单位"),
          QStringLiteral("W0001"), QStringLiteral("150000")},
         {QStringLiteral("1.6L"), QStringLiteral("3GHz")}},
        {"N2",
         {QStringLiteral("固定资产(计算机类)管理卡"), QStringLiteral("设备名称"), QStringLiteral("技  术\n参  数"),
          QStringLiteral("主    频"), QStringLiteral("3GHz"), QStringLiteral("携置形式")},
         {QStringLiteral("1.6L")}},
    };
    for (const Expected &e : prints) {
        SCOPED_TRACE(e.item);
        const report::LaidOutDocument printed = print(e.item);
        ASSERT_EQ(printed.pageCount(), 1);
        const QStringList texts = printed.allTexts();
        // Values may be laid out with a leading space while titles and captions are not, so either
        // form is accepted.
        for (const QString &t : e.texts)
            EXPECT_TRUE(texts.contains(t) || texts.contains(QStringLiteral(" ") + t)) << t << " in " << texts.join(QLatin1Char('|'));
        for (const QString &t : e.absent)
            EXPECT_FALSE(texts.contains(QStringLiteral(" ") + t)) << t;
    }
}

// The room of a 1366x768 screen below a window's title bar and above a task bar.
TEST_F(Vehicles, TheVehicleAndSpecialEditorsFitA1366x768ScreenWithEveryPanelOpen)
{
    storeCard(QStringLiteral("V0001"), QStringLiteral("U1"));
    // Gives the card one change record, so that the log panel has an entry to show when it opens.
    db().execute(QStringLiteral("insert into bdk (type, classify, code, memo, dwbm) values ('设备', '修改', 'V0001', "
                                "'1.原金额：900 新金额：1000', 'U1')"));
    // Leaves 1366 by 698 for the form: 768 less 30 for the title bar and 40 for the task bar.
    const QSize room(1366, 768 - 30 - 40);
    // Takes the common base class, so the same steps and limits apply to both editors. The sizes
    // are measured before anything opens and again at the end.
    auto openEveryPanel = [this, room](EquipmentEditor &editor) {
        // Lets pending layout work finish, so that the starting size is the settled one.
        QApplication::processEvents();
        const QSize opened = editor.size();
        // (the offscreen screen bounds a window's own minimum; its pages' is as the layout needs it)
        const QSize least = editor.PageControl2->minimumSizeHint();
        // a card chosen for modification, its change log, the depreciation page with the
        // department shares, and the picture
        loadFromList(editor, QStringLiteral("V0001"));
        click(&editor, "SpeedButton10");
        QTabBar *tabs = editor.PageControl2->tabBar();
        // The depreciation page is the last tab.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tabs->count() - 1).center());
        ASSERT_NE(editor.shares, nullptr);
        // Clicks near the left edge, where the box itself is drawn; the middle of a wide check box
        // can lie beyond its label and not react.
        QTest::mouseClick(editor.shares->CheckBox2, Qt::LeftButton, {}, QPoint(8, editor.shares->CheckBox2->height() / 2));
        editor.showPicture();
        QApplication::processEvents();
        EXPECT_TRUE(editor.isChangeLogShown());
        EXPECT_TRUE(editor.shares->isOpen());
        EXPECT_EQ(editor.size(), opened) << "the panels open inside the form's room";
        EXPECT_EQ(editor.PageControl2->minimumSizeHint(), least) << "and need no room of their own";
        EXPECT_LE(editor.minimumSizeHint().height(), room.height());
        EXPECT_LE(editor.minimumSizeHint().width(), room.width());
        EXPECT_TRUE(QRect(editor.mapToGlobal(QPoint()), editor.size()).contains(editor.Pan_image->frameGeometry()));
    };
    openForm();
    openEveryPanel(*form);
    auto special = open<TFrm_zysb>();
    openEveryPanel(*special);
}

// The dates as a clerk types them: a new car is bought today unless he says otherwise, and the
// registration date and the date taken into use follow the purchase date he types (until typed
// themselves); a stored car keeps its own dates when its purchase date is corrected.
TEST_F(Vehicles, TheDatesFollowThePurchaseDateOnANewCardOnly)
{
    storeCard(QStringLiteral("M0001"), QString());
    // Three different dates, so that a field showing one of the others would be noticed.
    db().execute(QStringLiteral("update apparatus set buydate='2022-12-20', optiondate='2023-01-05', "
                                "accountdate='2023-02-01' where fixtureno='M0001'"));
    openForm();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Reads purchase, registration and taken-into-use date in this order; the comparisons below
    // rely on it.
    const auto dates = [&] {
        return QStringList{form->buydate->dateText(), form->optiondate->dateText(), form->accountdate->dateText()};
    };
    EXPECT_EQ(dates(), (QStringList{today, today, today}));
    // Selects the old text first so that typing replaces it, and presses Return to commit the
    // date, as the other two dates are checked right after.
    const auto typeDate = [](ui::DateInput *input, const QString &text) {
        input->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(input, text);
        QTest::keyClick(input, Qt::Key_Return);
    };
    typeDate(form->buydate, QStringLiteral("2024-03-01"));
    EXPECT_EQ(dates(), (QStringList{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-01"), QStringLiteral("2024-03-01")}));

    loadFromList(*form, QStringLiteral("M0001"));
    EXPECT_EQ(dates(), (QStringList{QStringLiteral("2022-12-20"), QStringLiteral("2023-01-05"), QStringLiteral("2023-02-01")}));
    typeDate(form->buydate, QStringLiteral("2022-11-11"));
    // Only the first date moves. The other two were loaded with the card and no longer follow the
    // purchase date.
    EXPECT_EQ(dates(), (QStringList{QStringLiteral("2022-11-11"), QStringLiteral("2023-01-05"), QStringLiteral("2023-02-01")}));
}
