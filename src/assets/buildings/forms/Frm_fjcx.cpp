/*
 * Runs a combined search over rooms and hands the result to the room list report. The panel
 * composes the conditions, runQuery() passes them to RoomCombinedList through the base class's
 * openComposedList(), and previewList() and printList() work on the list that is open. They share
 * m_conditionLabel, the description saved by the run, so a run has to come first for the report to
 * carry one.
 */
#include "assets/buildings/forms/Frm_fjcx.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "assets/buildings/forms/QueryFormSupport.h"
#include "assets/buildings/logic/BuildingQueries.h"
#include "assets/common/forms/QueryConditionPanel.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::buildings {

Tfrm_fjcx::Tfrm_fjcx(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, QStringLiteral("frm_fjcx"), QStringLiteral("房间综合查询"))
{
    // the query covers the whole database: every unit the operator may see
    setReach(assets::ListReach::VisibleUnits);
    auto *outer = new QVBoxLayout(this);
    conditionPanel = new assets::QueryConditionPanel(this, kRoomFieldsTable, RoomConditionRules(), QString(), this);
    outer->addWidget(conditionPanel);

    // buildList() has to come before the next line, which hides a column of the grid it sets up.
    outer->addWidget(buildList(RoomListColumns(), this), 1);
    DBGrid1->setColumnVisible(QStringLiteral("dwbm"), false);   // read for the printed unit alone

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(commandButton(QStringLiteral("btnRun"), QStringLiteral("查询 [&S]"), [this] { runQuery(); }));
    buttons->addWidget(commandButton(QStringLiteral("btnPreview"), QStringLiteral("预览 [&V]"), [this] { previewList(); }));
    buttons->addWidget(commandButton(QStringLiteral("btnPrint"), QStringLiteral("打印 [&P]"), [this] { printList(); }));
    buttons->addWidget(commandButton(QStringLiteral("btnExit"), QStringLiteral("退出 [&X]"), [this] { close(); }));
    outer->addLayout(buttons);
}

bool Tfrm_fjcx::runQuery()
{
    bool reread = false;
    if (!openComposedList([&](const UnitScope &scope) { return RoomCombinedList(scope, conditionPanel->conditions()); }, &reread))
        return false;
    // The label changes together with the rows. Conditions edited after a run stay out of the
    // report until another run has read rows for them.
    if (reread)
        m_conditionLabel = conditionPanel->conditions().label();
    return true;
}

bool Tfrm_fjcx::previewList()
{
    return ShowRoomList(this, listModel(), true, m_conditionLabel, false);
}

bool Tfrm_fjcx::printList()
{
    return ShowRoomList(this, listModel(), true, m_conditionLabel, true);
}

}  // namespace quorin::buildings

#include "moc_Frm_fjcx.cpp"
