/*
 * Lists the accessories of one main equipment number, or of all of them when the box is ticked, in
 * the grid of the query base class. query() keeps the whole result in m_list, and document() lays
 * out the print from that same m_list, so preview and print follow the last query and not the
 * number now chosen in the list box. The numbers are read again when the form is shown or
 * activated, and after a preview.
 */
#include "assets/equipment/forms/Frm_cxfj.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::equipment {

namespace {

// The accessories' columns; the account and the second-level unit are hidden once listed.
const assets::ListColumns &accessoryColumns()
{
    static const assets::ListColumns columns{
        {QStringLiteral("classifyno"), QStringLiteral("分类号")},
        {QStringLiteral("fixtureno"), QStringLiteral("设备编号")},
        {QStringLiteral("fixname"), QStringLiteral("设备名称")},
        {QStringLiteral("accessoryno"), QStringLiteral("附件编号")},
        {QStringLiteral("name"), QStringLiteral("附件名称")},
        {QStringLiteral("num"), QStringLiteral("数量")},
        {QStringLiteral("price"), QStringLiteral("单价")},
        {QStringLiteral("total"), QStringLiteral("金额")},
        {QStringLiteral("optiondate"), QStringLiteral("录入时间")},
        {QStringLiteral("state"), QStringLiteral("现状")},
        {QStringLiteral("account"), QStringLiteral("报帐")},
        {QStringLiteral("office_2"), QStringLiteral("二级单位")},
    };
    return columns;
}

}  // namespace

TFrm_cxfj::TFrm_cxfj(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, QStringLiteral("Frm_cxfj"), QStringLiteral("设备附件查询"))
{
    // the query covers the whole database: every unit the operator may see
    setReach(assets::ListReach::VisibleUnits);
    // The widgets must exist before the refresh hook is set, because its loadEquipment() writes to
    // ListBox1, which is null until then.
    build();
    ui::RefreshWhenShownOrActivated(this, [this] { loadEquipment(); });
}

void TFrm_cxfj::build()
{
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("选择主设备"), this));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    left->addWidget(ListBox1, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("查询全部"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    left->addWidget(CheckBox1);
    outer->addLayout(left);

    auto *right = new QVBoxLayout;
    buildList(accessoryColumns(), this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    right->addWidget(DBGrid1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(commandButton(QStringLiteral("Button_query"), QStringLiteral("查询"), [this] { query(); }));
    buttons->addWidget(commandButton(QStringLiteral("Button_preview"), QStringLiteral("预览"), [this] { previewList(); }));
    buttons->addWidget(commandButton(QStringLiteral("Button_print"), QStringLiteral("打印"), [this] { printList(); }));
    buttons->addWidget(commandButton(QStringLiteral("Button_exit"), QStringLiteral("退出"), [this] { close(); }));
    right->addLayout(buttons);
    outer->addLayout(right, 1);
}

void TFrm_cxfj::loadEquipment()
{
    ListBox1->clear();
    QList<MainEquipment> equipment;
    // The list box is already empty here, so a failed read leaves it empty instead of keeping old
    // numbers.
    run([&] { equipment = EquipmentWithAccessories(db(), unitScopeOfVisibleUnits()); });
    for (const MainEquipment &e : equipment) {
        auto *item = new QListWidgetItem(e.fixtureno, ListBox1);
        item->setToolTip(e.fixname);
    }
    // Each refill moves the choice back to row 0, whatever number was current before.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

bool TFrm_cxfj::query()
{
    // No value means every equipment. With the box unticked the value is always set, even to an
    // empty text when the list has no entry, so an empty list is never taken as a wish for
    // everything.
    std::optional<QString> chosen;
    if (!CheckBox1->isChecked()) {
        QListWidgetItem *item = ListBox1->currentItem() ? ListBox1->currentItem() : ListBox1->item(0);
        chosen = item ? item->text() : QString();
    }
    // The scope comes from openList(), so m_list is filled inside the callback; the grid gets only
    // the rows, while the totals and the print need the whole result.
    const bool listed = openList([&](const UnitScope &scope) {
        m_list = QueryAccessories(db(), scope, chosen);
        return m_list.rows;
    });
    // A failed query also drops the earlier result, so totals() cannot go on answering for a list
    // that did not open.
    if (!listed) {
        m_list = {};
        return false;
    }
    DBGrid1->setColumnVisible(QStringLiteral("account"), false);
    DBGrid1->setColumnVisible(QStringLiteral("office_2"), false);
    return true;
}

bool TFrm_cxfj::document(report::LaidOutDocument &out)
{
    return rowCount() > 0 && run([&] { out = AccessoryListReport(db(), m_list); });
}

bool TFrm_cxfj::previewList()
{
    report::LaidOutDocument doc;
    if (!document(doc))
        return false;
    showDocument(doc, Output::ModalPreview);
    loadEquipment();
    return true;
}

bool TFrm_cxfj::printList()
{
    report::LaidOutDocument doc;
    if (!document(doc))
        return false;
    showDocument(doc, Output::Printer);
    return true;
}

}  // namespace quorin::equipment

#include "moc_Frm_cxfj.cpp"
