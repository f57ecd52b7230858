#include "assets/equipment/forms/Frm_cxfj.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::equipment {

TFrm_cxfj::TFrm_cxfj(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_cxfj"));
    setWindowTitle(QStringLiteral("设备附件查询"));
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
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new ui::SqlGridModel(DBGrid1);
    m_model->setCaptions({{QStringLiteral("classifyno"), QStringLiteral("分类号")},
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
                          {QStringLiteral("office_2"), QStringLiteral("二级单位")}});
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    right->addWidget(DBGrid1, 1);
    setMainList(DBGrid1);

    auto *buttons = new QHBoxLayout;
    QPushButton *find = ui::NamedButton(QStringLiteral("Button_query"), QStringLiteral("查询"), this);
    QPushButton *show = ui::NamedButton(QStringLiteral("Button_preview"), QStringLiteral("预览"), this);
    QPushButton *out = ui::NamedButton(QStringLiteral("Button_print"), QStringLiteral("打印"), this);
    QPushButton *exit = ui::NamedButton(QStringLiteral("Button_exit"), QStringLiteral("退出"), this);
    for (QPushButton *b : {find, show, out, exit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    right->addLayout(buttons);
    outer->addLayout(right, 1);

    connect(find, &QPushButton::clicked, this, &TFrm_cxfj::query);
    connect(show, &QPushButton::clicked, this, &TFrm_cxfj::previewList);
    connect(out, &QPushButton::clicked, this, &TFrm_cxfj::printList);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

void TFrm_cxfj::loadEquipment()
{
    ListBox1->clear();
    QList<MainEquipment> equipment;
    run([&] { equipment = EquipmentWithAccessories(db(), unitScopeOfVisibleUnits()); });
    for (const MainEquipment &e : equipment) {
        auto *item = new QListWidgetItem(e.fixtureno, ListBox1);
        item->setToolTip(e.fixname);
    }
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

bool TFrm_cxfj::query()
{
    std::optional<QString> chosen;
    if (!CheckBox1->isChecked()) {
        QListWidgetItem *item = ListBox1->currentItem() ? ListBox1->currentItem() : ListBox1->item(0);
        chosen = item ? item->text() : QString();
    }
    const bool listed = run([&] {
        m_list = QueryAccessories(db(), unitScopeOfVisibleUnits(), chosen);
        m_model->setQuery(db(), m_list.rows.sql, m_list.rows.params);
    });
    if (!listed) {
        m_model->close();
        m_list = {};
        return false;
    }
    DBGrid1->setColumnVisible(QStringLiteral("account"), false);
    DBGrid1->setColumnVisible(QStringLiteral("office_2"), false);
    return true;
}

int TFrm_cxfj::rowCount() const
{
    return m_model->isOpen() ? m_model->totalRowCount() : 0;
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
    preview(doc, true);
    loadEquipment();
    return true;
}

bool TFrm_cxfj::printList()
{
    report::LaidOutDocument doc;
    if (!document(doc))
        return false;
    print(doc);
    return true;
}

}  // namespace quorin::equipment
