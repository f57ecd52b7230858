/*
 * Repairs the class codes of the equipment cards against the package's code table and shows what
 * came of it. The repair button starts the one slot that does the work: it opens the code source,
 * hands it with db() and the scope of the visible units to RepairClassCodes, and fills the list
 * and the outcome line from the result.
 */
#include "dalvent/forms/Tfrm_sjzl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/db/Database.h"
#include "dalvent/logic/CodeRepair.h"
#include "dalvent/logic/PackageDb.h"
#include "ui/forms/Widgets.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

Tfrm_sjzl::Tfrm_sjzl(const ui::FormContext &context, DalventData &data, QWidget *parent)
    : DalventForm(context, data, parent)
{
    setObjectName(u"frm_sjzl"_s);
    setWindowTitle(u"资产分类号修错"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"未能修改分类号的卡片编号："_s, this));
    unrepairedCards = named(new QPlainTextEdit(this), u"unrepairedCards"_s);
    unrepairedCards->setReadOnly(true);
    layout->addWidget(unrepairedCards, 1);
    outcome = named(new QLabel(this), u"outcome"_s);
    layout->addWidget(outcome);
    // the package password is a setting, never shown
    layout->addWidget(new QLabel(u"默认密码为：（见系统设置）"_s, this));
    auto *buttons = new QHBoxLayout;
    repairButton = ui::CommandButton(u"repairButton"_s, u"数据处理"_s, this);
    exitButton = ui::CommandButton(u"exitButton"_s, u"退出"_s, this);
    buttons->addStretch(1);
    buttons->addWidget(repairButton);
    buttons->addWidget(exitButton);
    layout->addLayout(buttons);
    connect(repairButton, &QPushButton::clicked, this, &Tfrm_sjzl::repairCodes);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_sjzl::repairCodes()
{
    // Emptied before the run, so that a failed one does not leave the card numbers of an earlier
    // run on show.
    unrepairedCards->clear();
    // Declared outside the lambda because the lines after run() still read it; it is shown only
    // when run() returns true.
    CodeRepairResult result;
    if (!run([&] {
            // Opened inside run(), so a code source that fails to open ends the same way as a
            // failing repair.
            const db::Database codes = OpenPackage(CodeSource(), CodeTables());
            result = RepairClassCodes(db(), codes, unitScopeOfVisibleUnits());
        }))
        return;
    unrepairedCards->setPlainText(result.unrepaired.join(u'\n'));
    // The third figure is the size of the list shown above, so the two agree: three unrepaired
    // cards give three lines and 未能修改3张.
    outcome->setText(u"共%1张设备卡片，修改分类号%2张，未能修改%3张。"_s.arg(result.cards).arg(result.repaired).arg(
        result.unrepaired.size()));
}

}  // namespace quorin::dalvent

#include "moc_Tfrm_sjzl.cpp"
