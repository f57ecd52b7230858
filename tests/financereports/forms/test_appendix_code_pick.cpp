// The picker button of the enterprise-managed appendix sheet driven offscreen over small code
// lists: a leaf chosen with "选  择" becomes the cell; a branch is refused with "请选择末级目录！";
// "退  出" or the title bar after a pick keeps the cell as it was; a cell without a picker opens none.
#include <QTest>
#include <QTreeWidget>

#include "CodeListForms.h"
#include "financereports/forms/AppendixCodePick.h"
#include "financereports/forms/Tfrm_cq_xzqhdm.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class AppendixCodePick : public test::CodeListForms {
protected:
    void SetUp() override
    {
        startWithLists({{u"行业代码.txt"_s, u"A.农、林、牧、渔业[门类]\n\tA01.农业[大类]\n"_s},
                        {u"组织形式.txt"_s, u"1.企业[类]\n\t110.国有企业[小类]\n"_s}});
    }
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
