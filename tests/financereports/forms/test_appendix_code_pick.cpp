// The picker button of the enterprise-managed appendix sheet driven offscreen over small code
// lists: a leaf chosen with "选  择" becomes the cell; a branch is refused with "请选择末级目录！";
// "退  出" or the title bar after a pick keeps the cell as it was; a cell without a picker opens none.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "../FinanceReportsDb.h"
#include "FormDriver.h"
#include "core/settings/Settings.h"
#include "financereports/forms/AppendixCodePick.h"
#include "financereports/forms/Tfrm_cq_xzqhdm.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class AppendixCodePick : public test::FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        previous = ProgramDir();
        SetProgramDir(home.path());
        QDir().mkpath(home.filePath(u"lsexcel/产权参数"_s));
        write(u"行业代码.txt"_s, u"A.农、林、牧、渔业[门类]\n\tA01.农业[大类]\n"_s);
        write(u"组织形式.txt"_s, u"1.企业[类]\n\t110.国有企业[小类]\n"_s);
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        SetProgramDir(previous);
    }
    void write(const QString &name, const QString &text)
    {
        QFile file(home.filePath(u"lsexcel/产权参数/"_s + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    static void clickNode(Tfrm_cq_xzqhdm &form, const QString &code)
    {
        const auto found = form.TreeView1->findItems(code + u"."_s, Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << code.toStdString();
        QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {}, form.TreeView1->visualItemRect(found.first()).center());
    }

    QTemporaryDir home;
    QString previous;
};

TEST_F(AppendixCodePick, OnlyAChoiceChangesTheCell)
{
    struct Case {
        const char *what;
        int row;
        std::function<void(AppendixCodePick &, Tfrm_cq_xzqhdm &)> drive;
        QString cell;
        QStringList messages;
    };
    const QList<Case> cases = {
        {"an industry chosen", 14,
         [](AppendixCodePick &t, Tfrm_cq_xzqhdm &p) {
             clickNode(p, u"A01"_s);
             t.click(&p, "BitBtn1");
         },
         u"A01    农业"_s, {}},
        {"an organisation form chosen", 12,
         [](AppendixCodePick &t, Tfrm_cq_xzqhdm &p) {
             clickNode(p, u"110"_s);
             t.click(&p, "BitBtn1");
         },
         u"110    国有企业"_s, {}},
        {"a branch, then 退出", 8,
         [](AppendixCodePick &t, Tfrm_cq_xzqhdm &p) {
             clickNode(p, u"1"_s);
             t.click(&p, "BitBtn1");
             t.click(&p, "BitBtn2");
         },
         u"旧值"_s, {u"请选择末级目录！"_s}},
        {"a leaf, then the title bar", 14,
         [](AppendixCodePick &, Tfrm_cq_xzqhdm &p) {
             clickNode(p, u"A01"_s);
             p.close();
         },
         u"旧值"_s, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        op.messages.clear();
        const QString cell = PickAppendixCell(context(), nullptr, 5, k.row, u"旧值"_s, [&](Tfrm_cq_xzqhdm &picker) {
            picker.show();
            picker.TreeView1->expandAll();
            k.drive(*this, picker);
        });
        EXPECT_EQ(cell, k.cell);
        EXPECT_EQ(op.messages, k.messages);
    }

    bool shown = false;
    EXPECT_EQ(PickAppendixCell(context(), nullptr, 5, 13, u"旧值"_s, [&](Tfrm_cq_xzqhdm &) { shown = true; }), u"旧值"_s);
    EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace quorin::financereports
