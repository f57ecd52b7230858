// The own unit's forms: the cover record, the unit name with its hidden "启用单位代码", and the
// choice of the default unit.

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "FormTestSupport.h"
#include "admin/forms/Form2.h"
#include "admin/forms/Frm_bdwdm.h"
#include "admin/forms/Frm_department.h"
#include "admin/logic/OwnUnit.h"
#include "admin/logic/UserRights.h"

using namespace quorin;
using namespace quorin::admin;

namespace {

using UnitForms = test::AdminFormFixture;

// Checks the three forms that concern the operator's own unit: the cover record, the unit name
// with its code command, and the default unit. Each test builds a form on a session of the
// fixture, fills the edits, presses a button or calls its method, and compares the stored record
// or the session with what was typed. Nothing is meant to change before the confirming step: a
// refused save, a question answered no and a unit merely selected all leave the earlier state.
// Where keyboard focus or a shortcut matters, the form is shown and made active first.
TEST_F(UnitForms, TheCoverSavedByTheFormReadsBack)
{
    TForm2 form(context(admin));
    EXPECT_EQ(form.field(QStringLiteral("dwdm"))->text(), test::kOwnCode);
    // Each cover field needs an edit whose object name is its column, so a field added to
    // CoverFields() without one on the form fails here by name.
    for (const CoverField &f : CoverFields())
        EXPECT_NE(test::child<QLineEdit>(&form, f.column), nullptr) << f.column.toStdString();

    // Blanks around the name must be gone after saving: "  市教育局 " is read back as "市教育局".
    form.field(QStringLiteral("a1"))->setText(QStringLiteral("  市教育局 "));
    form.field(QStringLiteral("updwdm"))->setText(QStringLiteral("100000000"));
    form.field(QStringLiteral("a2"))->setText(QStringLiteral("张三"));
    test::click(&form, QStringLiteral("btnSave"));

    EXPECT_EQ(form.result(), QDialog::Accepted);
    const UnitCover cover = ReadOwnUnitCover(db);
    EXPECT_EQ(cover.value(QStringLiteral("a1")), QStringLiteral("市教育局"));
    EXPECT_EQ(cover.value(QStringLiteral("updwdm")), QStringLiteral("100000000"));
    EXPECT_EQ(cover.value(QStringLiteral("a2")), QStringLiteral("张三"));
    // Goes past ReadOwnUnitCover to the table itself, to show that the record is kept under the
    // unit's own code.
    EXPECT_EQ(db.scalar(QStringLiteral("select a1 from hzfmb where dwdm=?"), {test::kOwnCode}).toString(),
              QStringLiteral("市教育局"));
}

TEST_F(UnitForms, ACoverWithoutANameIsRefusedAndTheFormStaysOpenOnTheName)
{
    TForm2 form(context(admin));
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.field(QStringLiteral("a1"))->clear();
    // The focus starts on another field, so finding it on the name afterwards proves that the
    // refused save moved it there.
    form.field(QStringLiteral("dwdm"))->setFocus();
    EXPECT_FALSE(form.save());
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("单位名称不能为空！")});
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.focusWidget(), form.field(QStringLiteral("a1")));
    // The earlier name is still stored, so the refusal came before anything was written.
    EXPECT_FALSE(ReadOwnUnitCover(db).value(QStringLiteral("a1")).isEmpty());
}

TEST_F(UnitForms, TheUnitNameAndItsReportSwitchAreSaved)
{
    TFrm_department form(context(admin));
    test::child<QLineEdit>(&form, QStringLiteral("edName"))->setText(QStringLiteral("第一中学"));
    test::child<QCheckBox>(&form, QStringLiteral("cbPrintName"))->setChecked(false);
    test::click(&form, QStringLiteral("btnSave"));

    const DepartmentRecord saved = ReadDepartment(db);
    EXPECT_EQ(saved.name, QStringLiteral("第一中学"));
    EXPECT_FALSE(saved.printOnReports);
    // Saving changes the one existing record; a second row would mean that it was inserted anew.
    EXPECT_EQ(count(QStringLiteral("select count(*) from department")), 1);
}

TEST_F(UnitForms, TheUnitCodeCommandIsHiddenUntilTheAdministratorAsksForIt)
{
    TFrm_department clerkForm(context(clerk));
    EXPECT_FALSE(clerkForm.codeCommandVisible());
    // Called directly, so the refusal for an ordinary operator lies in the method itself and not
    // merely in the shortcut that leads to it.
    EXPECT_FALSE(clerkForm.revealCodeCommand());
    EXPECT_FALSE(clerkForm.codeCommandVisible());

    TFrm_department form(context(admin));
    form.show();
    QApplication::setActiveWindow(&form);
    // A shortcut is matched against the active window, so the key press below must wait until the
    // form is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(form.codeCommandVisible());
    // Sent to the name edit, where the combination has to reach the form and not end up as input
    // to the field.
    QTest::keyClick(test::child<QLineEdit>(&form, QStringLiteral("edName")), Qt::Key_D,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(form.codeCommandVisible());
    EXPECT_TRUE(test::child<QWidget>(&form, QStringLiteral("Btn_code"))->isVisible());
}

TEST_F(UnitForms, EnablingTheUnitCodeAsksNamingTheTablesAndStampsEveryCardTable)
{
    QStringList stamped;
    // One row marked "old" goes into each table to be stamped, which is why every count after the
    // stamping is exactly one.
    for (const AssetTable &t : UnitCodeStampTables(db)) {
        insert(t.table, {{QStringLiteral("dwbm"), QStringLiteral("old")}});
        stamped << t.table;
    }
    // Guards the loops below, which run over whatever the list holds and would pass for a table
    // missing from it.
    ASSERT_TRUE(stamped.contains(QStringLiteral("room")));
    ASSERT_TRUE(stamped.contains(QStringLiteral("zjgc")));

    TFrm_department form(context(admin));
    // The button is hidden at first, so the command is revealed before it is clicked.
    form.revealCodeCommand();
    // The code is typed with a blank on either side; the question and the stamped rows must carry
    // "123456789" without them.
    test::child<QLineEdit>(&form, QStringLiteral("edCode"))->setText(QStringLiteral(" 123456789 "));

    prompts.answer = false;
    test::click(&form, QStringLiteral("Btn_code"));
    ASSERT_EQ(prompts.questions.size(), 1);
    // The operator is told the tables by their captions and not by their database names.
    for (const QString &caption : {QStringLiteral("设备"), QStringLiteral("房间"), QStringLiteral("在建工程")})
        EXPECT_TRUE(prompts.questions.first().contains(caption)) << caption.toStdString();
    EXPECT_TRUE(prompts.questions.first().contains(QStringLiteral("123456789")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from apparatus where dwbm='old'")), 1);

    prompts.answer = true;
    test::click(&form, QStringLiteral("Btn_code"));
    for (const QString &table : stamped)
        EXPECT_EQ(count(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where dwbm='123456789'")), 1)
            << table.toStdString();
    // The declined click gave no message, so the one found is the report of the stamping, with its
    // count for each table.
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.first().contains(QStringLiteral("设备：1 条")));
    EXPECT_TRUE(prompts.messages.first().contains(QStringLiteral("房间：1 条")));
}

TEST_F(UnitForms, TheDefaultUnitFormOffersTheVisibleUnitsAndSetsTheSession)
{
    addUnit(QStringLiteral("A"), test::kOwnCode, QStringLiteral("教育局"), QStringLiteral("001"));
    addUnit(QStringLiteral("B"), test::kOwnCode, QStringLiteral("卫生局"), QStringLiteral("002"));
    SetBarredUnits(db, admin, clerk.CurUserID, {QStringLiteral("B")});
    // Assigned directly, which makes the own unit the preselected one but sets no filter, as the
    // empty CurUnitFilter() below shows.
    clerk.CurUnitCode = test::kOwnCode;

    Tfrm_bdwdm form(context(clerk));
    auto *list = test::child<QListWidget>(&form, QStringLiteral("lbUnits"));
    // The own unit and A; B is barred for this operator and therefore not offered.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->data(Qt::UserRole).toString(), test::kOwnCode);
    // A unit that is not offered cannot be selected by its code either, and the call reports this
    // by returning false.
    EXPECT_FALSE(form.selectUnit(QStringLiteral("B")));
    ASSERT_TRUE(form.selectUnit(QStringLiteral("A")));
    // Selecting is not yet choosing: the session keeps its state until OK.
    EXPECT_TRUE(clerk.CurUnitFilter().isEmpty());

    test::click(&form, QStringLiteral("btnOk"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(clerk.CurUnitCode, QStringLiteral("A"));
    EXPECT_EQ(clerk.CurUnitName, QStringLiteral("教育局"));
    EXPECT_FALSE(clerk.CurUnitFilter().isEmpty());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

}  // namespace
