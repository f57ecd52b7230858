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

Tfrm_fjcx::Tfrm_fjcx(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("frm_fjcx"));
    setWindowTitle(QStringLiteral("房间综合查询"));
    auto *outer = new QVBoxLayout(this);
    conditionPanel = new assets::QueryConditionPanel(this, kRoomFieldsTable, RoomConditionRules(), QString(), this);
    outer->addWidget(conditionPanel);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new ui::SqlGridModel(DBGrid1);
    SetRoomListCaptions(m_model);
    DBGrid1->setModel(m_model);
    outer->addWidget(DBGrid1, 1);
    setMainList(DBGrid1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *go = ui::CommandButton(QStringLiteral("btnRun"), QStringLiteral("查询 [&S]"), this);
    QPushButton *previewButton = ui::CommandButton(QStringLiteral("btnPreview"), QStringLiteral("预览 [&V]"), this);
    QPushButton *printButton = ui::CommandButton(QStringLiteral("btnPrint"), QStringLiteral("打印 [&P]"), this);
    QPushButton *exit = ui::CommandButton(QStringLiteral("btnExit"), QStringLiteral("退出 [&X]"), this);
    for (QPushButton *b : {go, previewButton, printButton, exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(go, &QPushButton::clicked, this, &Tfrm_fjcx::runQuery);
    connect(previewButton, &QPushButton::clicked, this, &Tfrm_fjcx::previewList);
    connect(printButton, &QPushButton::clicked, this, &Tfrm_fjcx::printList);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

bool Tfrm_fjcx::runQuery()
{
    ListQuery list;
    if (!run([&] { list = RoomCombinedList(unitScopeOfVisibleUnits(), conditionPanel->conditions()); })) {
        m_model->close();
        m_lastRun = {};
        return false;
    }
    const bool unchanged = m_model->isOpen() && list.sql == m_lastRun.sql && list.params == m_lastRun.params;
    if (!OpenComposedList(this, m_model, list, m_lastRun))
        return false;
    if (!unchanged)
        m_conditionLabel = conditionPanel->conditions().label();
    return true;
}

bool Tfrm_fjcx::previewList()
{
    return ShowRoomList(this, m_model, true, m_conditionLabel, false);
}

bool Tfrm_fjcx::printList()
{
    return ShowRoomList(this, m_model, true, m_conditionLabel, true);
}

}  // namespace quorin::buildings
