// "数据初始化": asks with the logic's question, deletes every row or one department's, and
// shows what it did.

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>

#include "FormTestSupport.h"
#include "admin/forms/Frm_ini.h"
#include "admin/logic/CodeLists.h"

using namespace quorin;
using namespace quorin::admin;

namespace {

// Runs the data initialisation form against a small set of rows: two departments with one
// apparatus row and one room row each, and a housestates row that belongs to no department. A
// click on BitBtn5 asks the question, and on a yes deletes the rows and fills the result grid, one
// line per step. The tests compare the question with the text the logic builds, count what is left
// in the tables, and read the grid back by caption. One test takes every row, the other the rows
// of a single department.
class DataInitForm : public test::AdminFormFixture {
protected:
    DataInitForm()
    {
        CodeEntry department;
        department.code = QStringLiteral("02");
        department.name = QStringLiteral("教务处");
        // The department box offers entries of this list, so the name must be in it before a form
        // opens. "后勤处" is not added; its rows only need to be there to be spared.
        AddCode(db, admin, QStringLiteral("二级部门"), department);
        // The rows hold the department's name and not its code "02", in field1 for apparatus and
        // in office_2 for room. The loop variable hides the CodeEntry of the same name.
        for (const char *department : {"教务处", "后勤处"}) {
            insert(QStringLiteral("apparatus"), {{QStringLiteral("field1"), QString::fromUtf8(department)}});
            insert(QStringLiteral("room"), {{QStringLiteral("office_2"), QString::fromUtf8(department)}});
        }
        insert(QStringLiteral("housestates"), {{QStringLiteral("housecode"), QStringLiteral("F1")}});
    }
    std::unique_ptr<TFrm_ini> open(Session &session) { return std::make_unique<TFrm_ini>(context(session)); }
    // Caption -> shown count, from the result grid.
    static QMap<QString, QString> shownResult(const TFrm_ini &form)
    {
        // A caption that occurred twice would overwrite its first count in the map, so the later
        // comparison of its size with lastSteps() also shows that the captions differ.
        QMap<QString, QString> shown;
        auto *grid = test::child<QTableWidget>(&form, QStringLiteral("sgResult"));
        for (int row = 0; row < grid->rowCount(); ++row)
            shown.insert(grid->item(row, 0)->text(), grid->item(row, 1)->text());
        return shown;
    }
};

TEST_F(DataInitForm, EveryRowGoesAfterTheQuestionIsAnsweredYes)
{
    auto form = open(admin);
    prompts.answer = false;
    test::click(form.get(), QStringLiteral("BitBtn5"));
    // The expected text is built after the click, on data that the answer no has left as it was.
    EXPECT_EQ(prompts.questions, QStringList{DataInitConfirmation(db)});
    EXPECT_EQ(count(QStringLiteral("select count(*) from apparatus")), 2);

    prompts.answer = true;
    test::click(form.get(), QStringLiteral("BitBtn5"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from apparatus")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from room")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from housestates")), 0);
    // A single message for the two clicks: the declined one says nothing.
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("数据初始化完成！")});
    const QMap<QString, QString> shown = shownResult(*form);
    EXPECT_EQ(shown.value(QStringLiteral("设备")), QStringLiteral("2"));
    EXPECT_EQ(shown.value(QStringLiteral("房间")), QStringLiteral("2"));
    EXPECT_EQ(shown.size(), form->lastSteps().size());
    // The form is never shown, so isVisible() would be false for any child. isVisibleTo() tells
    // whether the notice would appear once the form did.
    EXPECT_FALSE(test::child<QWidget>(form.get(), QStringLiteral("lbNotice"))->isVisibleTo(form.get()));
}

TEST_F(DataInitForm, TheDepartmentOptionTakesOnlyThatDepartmentsRows)
{
    auto form = open(admin);
    auto *departments = test::child<QComboBox>(form.get(), QStringLiteral("cbDepartment"));
    EXPECT_FALSE(departments->isEnabled());
    ASSERT_GE(departments->findText(QStringLiteral("教务处")), 0);
    // The box stays disabled until the option is ticked, although its entries are already loaded
    // and can be searched.
    test::child<QCheckBox>(form.get(), QStringLiteral("CheckBox1"))->setChecked(true);
    EXPECT_TRUE(departments->isEnabled());
    departments->setCurrentIndex(departments->findText(QStringLiteral("教务处")));
    test::click(form.get(), QStringLiteral("BitBtn5"));

    // Here the expected text is built after the department's rows have gone, so the question must
    // not depend on how many there were.
    EXPECT_EQ(prompts.questions, QStringList{DataInitConfirmation(db, QStringLiteral("教务处"))});
    EXPECT_EQ(db.scalar(QStringLiteral("select field1 from apparatus")).toString(), QStringLiteral("后勤处"));
    EXPECT_EQ(db.scalar(QStringLiteral("select office_2 from room")).toString(), QStringLiteral("后勤处"));
    // A table without a department column is left alone when one department is chosen, and the
    // grid says so in place of a count.
    EXPECT_EQ(count(QStringLiteral("select count(*) from housestates")), 1);
    const QMap<QString, QString> shown = shownResult(*form);
    EXPECT_EQ(shown.value(QStringLiteral("设备")), QStringLiteral("1"));
    EXPECT_EQ(shown.value(QStringLiteral("房屋状况记录")), QStringLiteral("未处理（无二级部门）"));
}

}  // namespace
