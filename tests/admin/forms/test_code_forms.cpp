// Code maintenance: the code lists, the class catalogues as trees, the thresholds, the small
// lists; and the room picker.

#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include "FormTestSupport.h"
#include "admin/forms/CodePages.h"
#include "admin/forms/Frm_dmwh.h"
#include "admin/forms/Frm_xzqhdm.h"
#include "admin/logic/Catalogues.h"
#include "admin/logic/CodeLists.h"
#include "admin/logic/RoomPicker.h"
#include "admin/logic/UserRights.h"
#include "ui/grid/DataGrid.h"

using namespace quorin;
using namespace quorin::admin;

namespace {

// Drives the code maintenance form page by page, typing into edits found by object name and
// clicking the real buttons, then compares the database, the grid or tree, and the recorded
// prompts. The pages work on a current row or item: adding an entry makes it current, and the
// modify, rename or delete that follows acts on it, so the order of the steps matters. The room
// picker has its own fixture, which inserts buildings and rooms directly, checks the node list
// built from them for several unit scopes, and then picks a room in the form.
class CodeForms : public test::AdminFormFixture {
protected:
    CodeForms()
    {
        // Set before the form is built on this session, because departments belong to a unit: the
        // one added below must be stored with this code as its dwbm.
        admin.CurUnitCode = test::kOwnCode;
        form = std::make_unique<TFrm_dmwh>(context(admin));
    }
    // Replaces the whole text, as setText does, so values left by an earlier entry need no
    // clearing. An edit that is not found is passed over without a crash.
    static void type(QWidget *page, const QString &edit, const QString &text)
    {
        if (auto *e = test::child<QLineEdit>(page, edit))
            e->setText(text);
    }
    // Read from the database and not from the grid, so a change that reached the screen alone
    // would not pass.
    QStringList codes(const QString &list) const
    {
        QStringList result;
        for (const CodeEntry &e : ListCodes(db, admin, list))
            result << e.code + QLatin1Char(' ') + e.name;
        return result;
    }
    void selectRow(EntryListPage *page, const QString &key) const
    {
        // Reloading with a key puts the grid on that row. The assertion below compares the first
        // field, so the key column must come first in the grid. A fatal assertion in a helper
        // leaves the helper and not the test, so after a failure here the next click would act on
        // whatever row is current.
        page->reload(key);
        ASSERT_EQ(page->grid()->currentValue(page->grid()->gridModel()->field(0)).toString(), key);
    }

    // One form serves a whole test; its pages are reached through accessors and belong to it.
    std::unique_ptr<TFrm_dmwh> form;
};

TEST_F(CodeForms, DepartmentsAreAddedAndDeletedButTheUnitItselfStays)
{
    form->chooseList(kDepartmentList);
    EntryListPage *page = form->codePage();
    ASSERT_EQ(page->grid()->gridModel()->rowCount(), 1);   // the seeded "00000 本单位"

    type(page, QStringLiteral("code"), QStringLiteral("00101"));
    type(page, QStringLiteral("name"), QStringLiteral("办公室"));
    test::click(page, QStringLiteral("btnAdd"));
    EXPECT_EQ(codes(kDepartmentList), (QStringList{QStringLiteral("00000 本单位"), QStringLiteral("00101 办公室")}));
    EXPECT_EQ(db.scalar(QStringLiteral("select dwbm from classify where code='00101'")).toString(), test::kOwnCode);
    // The new row is current after adding, though it sorts behind the seeded one.
    EXPECT_EQ(page->grid()->currentValue(QStringLiteral("code")).toString(), QStringLiteral("00101"));

    // Three characters where five are required. That nothing was added shows further down, where
    // the list still has two entries.
    type(page, QStringLiteral("code"), QStringLiteral("001"));
    test::click(page, QStringLiteral("btnAdd"));
    EXPECT_EQ(prompts.messages.last(), QStringLiteral("部门代码必须是五位！"));

    selectRow(page, QStringLiteral("00000"));
    test::click(page, QStringLiteral("btnDelete"));
    EXPECT_EQ(prompts.messages.last(), QStringLiteral("本单位（代码“00000”）不能删除！"));

    // The refused deletion left the unit's own row current, so the department has to be selected
    // again.
    selectRow(page, QStringLiteral("00101"));
    // The recorder now answers no, and the row must survive the question: "00000" and "00101" make
    // the two entries counted.
    prompts.answer = false;
    test::click(page, QStringLiteral("btnDelete"));
    EXPECT_EQ(prompts.questions.last(), QStringLiteral("确定要删除“00101 办公室”吗？"));
    EXPECT_EQ(codes(kDepartmentList).size(), 2);
    prompts.answer = true;
    // No row is selected again, as declining the question leaves "00101" current.
    test::click(page, QStringLiteral("btnDelete"));
    EXPECT_EQ(codes(kDepartmentList), QStringList{QStringLiteral("00000 本单位")});
}

TEST_F(CodeForms, AnEntryIsModifiedUnderItsOriginalCode)
{
    form->chooseList(QStringLiteral("仓库"));
    EntryListPage *page = form->codePage();
    type(page, QStringLiteral("code"), QStringLiteral("91"));
    type(page, QStringLiteral("name"), QStringLiteral("一号库"));
    test::click(page, QStringLiteral("btnAdd"));
    // The new row "91" stays current while the edit now reads "92". Modify must look the entry up
    // by the row's code; the typed one does not exist yet, and an insert would leave "91" in the
    // list beside it.
    type(page, QStringLiteral("code"), QStringLiteral("92"));
    type(page, QStringLiteral("name"), QStringLiteral("东库"));
    test::click(page, QStringLiteral("btnModify"));

    EXPECT_TRUE(codes(QStringLiteral("仓库")).contains(QStringLiteral("92 东库")));
    EXPECT_FALSE(codes(QStringLiteral("仓库")).contains(QStringLiteral("91 一号库")));
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(CodeForms, TheCatalogueIsATreeByCodeWithAddRenameAndDelete)
{
    CataloguePage *page = form->industryPage();
    // Each code extends its parent's by two digits, 77, 7701, 770101, and the parents are added
    // first. The names are narrow UTF-8 literals and need fromUtf8, while Latin-1 is enough for
    // the digits.
    for (const auto &[code, name] : {std::pair{"77", "测试大类"}, std::pair{"7701", "测试中类"}, std::pair{"770101", "测试小类"}}) {
        type(page, QStringLiteral("edClassCode"), QString::fromLatin1(code));
        type(page, QStringLiteral("edClassName"), QString::fromUtf8(name));
        type(page, QStringLiteral("edNationalCode"), QStringLiteral("03"));
        test::click(page, QStringLiteral("btnAdd"));
    }
    ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
    QTreeWidgetItem *leaf = page->itemOf(QStringLiteral("770101"));
    ASSERT_NE(leaf, nullptr);
    // Asserted before use, because the two lines below go through the parent, and a leaf placed at
    // the top level would have none.
    ASSERT_NE(leaf->parent(), nullptr);
    EXPECT_EQ(leaf->parent()->text(0), QStringLiteral("7701"));
    EXPECT_EQ(leaf->parent()->parent()->text(0), QStringLiteral("77"));
    // The entry added last is current, and the rename below relies on it.
    EXPECT_EQ(page->tree()->currentItem(), leaf);

    type(page, QStringLiteral("edClassName"), QStringLiteral("改后小类"));
    test::click(page, QStringLiteral("btnRename"));
    // Looked up anew and not read through leaf, which would dangle if the page refilled its tree
    // after the rename.
    EXPECT_EQ(page->itemOf(QStringLiteral("770101"))->text(1), QStringLiteral("改后小类"));

    // "7701" still has "770101" below it at this point, so the deletion must be refused; the leaf
    // has to go first.
    page->tree()->setCurrentItem(page->itemOf(QStringLiteral("7701")));
    test::click(page, QStringLiteral("btnDelete"));
    EXPECT_EQ(prompts.messages.last(), QStringLiteral("该分类下有下级分类，不能删除！"));

    page->tree()->setCurrentItem(page->itemOf(QStringLiteral("770101")));
    test::click(page, QStringLiteral("btnDelete"));
    EXPECT_EQ(page->itemOf(QStringLiteral("770101")), nullptr);
    // The selection falls back to the parent of the deleted item, so the page is not left without
    // a current class.
    EXPECT_EQ(page->tree()->currentItem(), page->itemOf(QStringLiteral("7701")));
    // The table is asked as well, since an item can vanish from the tree while its row stays.
    const QList<CatalogueEntry> children = CatalogueChildren(db, Catalogue::Industry, QStringLiteral("7701"));
    EXPECT_TRUE(children.isEmpty());
}

TEST_F(CodeForms, ThresholdsCountriesAndExcludedVehicleNamesAreKept)
{
    QWidget *base = form->thresholdPage();
    type(base, QStringLiteral("edBase"), QStringLiteral("1000"));
    // A fraction is used so that a threshold cut to a whole number on its way to the database
    // would show; 500.5 has an exact binary form.
    type(base, QStringLiteral("edBase1"), QStringLiteral("500.5"));
    test::click(base, QStringLiteral("btnSave"));
    EXPECT_DOUBLE_EQ(ReadThresholds(db).equipment, 1000);
    EXPECT_DOUBLE_EQ(ReadThresholds(db).furniture, 500.5);

    EntryListPage *countries = form->countryPage();
    type(countries, QStringLiteral("dm"), QStringLiteral("999"));
    type(countries, QStringLiteral("mz"), QStringLiteral("测试国"));
    test::click(countries, QStringLiteral("btnAdd"));
    // Only the name is typed again: the country just added is still current and "999" is still in
    // the code edit.
    type(countries, QStringLiteral("mz"), QStringLiteral("改名国"));
    test::click(countries, QStringLiteral("btnModify"));
    bool found = false;
    // The loop looks for one entry and makes no demand on the rest of the list, so other countries
    // may be present.
    for (const CountryEntry &c : ListCountries(db))
        found = found || (c.dm == QStringLiteral("999") && c.mz == QStringLiteral("改名国"));
    EXPECT_TRUE(found);

    EntryListPage *vehicles = form->vehicleNamePage();
    // An entry here is nothing but its name, so the page has no modify button; a name is changed
    // by deleting and adding.
    EXPECT_EQ(vehicles->findChild<QWidget *>(QStringLiteral("btnModify")), nullptr);
    type(vehicles, QStringLiteral("name"), QStringLiteral("摩托车"));
    test::click(vehicles, QStringLiteral("btnAdd"));
    EXPECT_EQ(ExcludedVehicleNames(db), QStringList{QStringLiteral("摩托车")});
    // The name just added is current, so it can be deleted without being selected.
    test::click(vehicles, QStringLiteral("btnDelete"));
    EXPECT_TRUE(ExcludedVehicleNames(db).isEmpty());
    // Counted over the whole test, this also shows that none of the additions, changes and
    // deletions on the other two pages put up a message.
    EXPECT_EQ(prompts.messages.size(), 1);   // the thresholds' notice
}

// Builds the data for the picker straight in the tables, so the tests decide the order of
// insertion and the unit of every row.
class RoomPicker : public test::AdminFormFixture {
protected:
    void house(const QString &unit, const QString &code, const QString &name) const
    {
        insert(QStringLiteral("house"), {{QStringLiteral("dwbm"), unit}, {QStringLiteral("code"), code}, {QStringLiteral("name"), name}});
    }
    // A room is tied to its building by housecode, and both carry the same dwbm in these tests.
    void room(const QString &unit, const QString &housecode, const QString &roomcode, const QString &name) const
    {
        insert(QStringLiteral("room"), {{QStringLiteral("dwbm"), unit},
                                        {QStringLiteral("housecode"), housecode},
                                        {QStringLiteral("roomcode"), roomcode},
                                        {QStringLiteral("fj_name"), name}});
    }
    // Flattens the nodes into one list, with rooms indented by two spaces, so that a single
    // comparison checks grouping, order and captions. It goes two levels deep, buildings and their
    // rooms.
    static QStringList texts(const QList<PickerNode> &nodes)
    {
        QStringList result;
        for (const PickerNode &n : nodes) {
            result << n.text;
            for (const PickerNode &c : n.children)
                result << QStringLiteral("  ") + c.text;
        }
        return result;
    }
};

TEST_F(RoomPicker, ListsTheBuildingsWithRoomsAndTheirRoomsInOrder)
{
    // Buildings and rooms go in out of order, F002 before F001 and 102 before 101, so the sorted
    // result cannot come from the order of insertion.
    house(test::kOwnCode, QStringLiteral("F002"), QStringLiteral("实验楼"));
    house(test::kOwnCode, QStringLiteral("F001"), QStringLiteral("办公楼"));
    house(test::kOwnCode, QStringLiteral("F003"), QStringLiteral("仓库"));   // no rooms
    house(QStringLiteral("B"), QStringLiteral("F009"), QStringLiteral("他单位楼"));
    room(test::kOwnCode, QStringLiteral("F001"), QStringLiteral("102"), QStringLiteral("档案室"));
    room(test::kOwnCode, QStringLiteral("F001"), QStringLiteral("101"), QStringLiteral("会议室"));
    room(test::kOwnCode, QStringLiteral("F002"), QStringLiteral("201"), QStringLiteral("化学室"));
    room(QStringLiteral("B"), QStringLiteral("F009"), QStringLiteral("901"), QStringLiteral("机房"));
    // Barred for the clerk alone; the administrator's scope below still includes B.
    SetBarredUnits(db, admin, clerk.CurUserID, {QStringLiteral("B")});

    // Two buildings are missing from the clerk's list for different reasons: F003 has no rooms,
    // and F009 belongs to the barred unit.
    EXPECT_EQ(texts(RoomPickerNodes(db, clerk.unitScopeOfVisibleUnits())),
              (QStringList{QStringLiteral("F001.办公楼"), QStringLiteral("  101.会议室"), QStringLiteral("  102.档案室"),
                           QStringLiteral("F002.实验楼"), QStringLiteral("  201.化学室")}));
    // Buildings are counted here, not rooms: F001, F002 and F009 make three, and F003 stays out
    // for the administrator too.
    EXPECT_EQ(RoomPickerNodes(db, admin.unitScopeOfVisibleUnits()).size(), 3);
    admin.chooseDefaultUnit(QStringLiteral("B"), QStringLiteral("他单位"));
    // unitScope() follows the default unit just chosen, where unitScopeOfVisibleUnits() above
    // covered all the units the operator may see, so only B's building is left.
    EXPECT_EQ(texts(RoomPickerNodes(db, admin.unitScope())), (QStringList{QStringLiteral("F009.他单位楼"), QStringLiteral("  901.机房")}));
}

TEST_F(RoomPicker, GivesTheChosenRoomToItsCaller)
{
    house(test::kOwnCode, QStringLiteral("F001"), QStringLiteral("办公楼"));
    room(test::kOwnCode, QStringLiteral("F001"), QStringLiteral("101"), QStringLiteral("会议室"));
    Tfrm_xzqhdm picker(context(clerk), kRoomPickerKind);
    QTreeWidget *tree = test::child<QTreeWidget>(&picker, QStringLiteral("tvCodes"));
    ASSERT_EQ(tree->topLevelItemCount(), 1);

    // A building can be the current item but is no answer: OK must refuse it and leave the chosen
    // text empty.
    tree->setCurrentItem(tree->topLevelItem(0));
    test::click(&picker, QStringLiteral("btnOk"));
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("请选择房间！")});
    EXPECT_TRUE(picker.chosenText().isEmpty());

    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    test::click(&picker, QStringLiteral("btnOk"));
    // The dialog was never run with exec(); accepting sets the result all the same, so the
    // caller's view can be checked without a modal loop.
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.chosenText(), QStringLiteral("101.会议室"));
}

}  // namespace
