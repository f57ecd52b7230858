#include "assets/equipment/forms/Frm_cxfj.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/DataModule.h"
#include "core/report/LayoutEngine.h"
#include "core/ui/forms/Widgets.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/grid/SqlGridModel.h"
#include "core/ui/preview/Frmmypreview.h"

namespace quorin::equipment {

namespace {

const QString kReportTitle = QStringLiteral("设备附件清单");
// Disposed accessories are left out everywhere; a row without a mark is not disposed.
const QString kLive = QStringLiteral("isnull(sign,'')<>'1'");

struct PrintColumn {
    const char *caption;
    const char *field;
    double width;   // mm
};

const QList<PrintColumn> &printColumns()
{
    static const QList<PrintColumn> columns{
        {"分类号", "classifyno", 22}, {"设备编号", "fixtureno", 24}, {"设备名称", "fixname", 32},
        {"附件编号", "accessoryno", 22}, {"附件名称", "name", 32},  {"数量", "num", 14},
        {"单价", "price", 20},          {"登记日期", "optiondate", 24},
    };
    return columns;
}

}  // namespace

report::ReportLayout AccessoryListLayout(const AccessoryTotals &totals)
{
    using report::Element;
    report::ReportLayout layout;
    layout.name = kReportTitle;
    const double width = layout.paper.contentWidth();
    layout.title.height = 20;
    layout.title.add(Element::label(QRectF(0, 0, width, 12), kReportTitle).withFont(16, true).aligned(Qt::AlignCenter));
    // the unit line stays empty on this list
    layout.title.add(Element::label(QRectF(0, 13, width, 6), QString()));

    layout.columnHeader.height = 8;
    layout.detail.height = 7;
    double x = 0;
    for (const PrintColumn &c : printColumns()) {
        const QRectF cell(x, 0, c.width, 8);
        layout.columnHeader.add(Element::label(cell, QString::fromUtf8(c.caption)).ruled().aligned(Qt::AlignCenter));
        layout.detail.add(Element::dbField(QRectF(x, 0, c.width, 7), QString::fromLatin1(c.field)).ruled().shrunk());
        x += c.width;
    }

    layout.summary.height = 9;
    layout.summary.add(Element::label(QRectF(0, 1, width / 2, 7),
                                      QStringLiteral("总计数量：") + report::formatValue(totals.num)));
    layout.summary.add(Element::label(QRectF(width / 2, 1, width / 2, 7),
                                      QStringLiteral("总计金额：") + report::formatValue(totals.total)));

    layout.pageFooter.height = 8;
    layout.pageFooter.add(Element::label(QRectF(0, 1, width / 2, 6), QStringLiteral("第{page}页")));
    layout.pageFooter.add(Element::label(QRectF(width / 2, 1, width / 2, 6), QStringLiteral("打印时间：{date}"))
                              .aligned(Qt::AlignRight | Qt::AlignVCenter));
    return layout;
}

TFrm_cxfj::TFrm_cxfj(TDataM1 &data, Session &, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("Frm_cxfj"));
    setWindowTitle(QStringLiteral("设备附件查询"));
    m_prompts = ui::FormPrompts::standard();
    m_preview = [this](const report::LaidOutDocument &d) { ui::TFrmmypreview::execPreview(d, this); };
    m_print = [this](const report::LaidOutDocument &d) {
        ui::TFrmmypreview printer(d, this);
        QString error;
        if (!printer.printDocument(&error) && !error.isEmpty())
            inform(error);
    };
    build();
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

    auto *buttons = new QHBoxLayout;
    QPushButton *find = ui::CommandButton(QStringLiteral("Button_query"), QStringLiteral("查询"), this);
    QPushButton *show = ui::CommandButton(QStringLiteral("Button_preview"), QStringLiteral("预览"), this);
    QPushButton *out = ui::CommandButton(QStringLiteral("Button_print"), QStringLiteral("打印"), this);
    QPushButton *exit = ui::CommandButton(QStringLiteral("Button_exit"), QStringLiteral("退出"), this);
    for (QPushButton *b : {find, show, out, exit})
        buttons->addWidget(b);
    right->addLayout(buttons);
    outer->addLayout(right, 1);

    connect(find, &QPushButton::clicked, this, &TFrm_cxfj::query);
    connect(show, &QPushButton::clicked, this, &TFrm_cxfj::preview);
    connect(out, &QPushButton::clicked, this, &TFrm_cxfj::print);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

void TFrm_cxfj::inform(const QString &text) const
{
    if (m_prompts.inform)
        m_prompts.inform(const_cast<TFrm_cxfj *>(this), text);
}

void TFrm_cxfj::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    loadEquipment();
}

void TFrm_cxfj::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        loadEquipment();
}

void TFrm_cxfj::loadEquipment()
{
    ListBox1->clear();
    try {
        const auto rows = m_data.main().rows(
            QStringLiteral("select distinct fixtureno, fixname from accessory where ") + kLive
            + QStringLiteral(" order by fixtureno, fixname"));
        for (const QVariantMap &r : rows) {
            auto *item = new QListWidgetItem(r.value(QStringLiteral("fixtureno")).toString(), ListBox1);
            item->setToolTip(r.value(QStringLiteral("fixname")).toString());
        }
    } catch (const db::DbError &e) {
        inform(e.message());
    }
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

bool TFrm_cxfj::query()
{
    QString where = QStringLiteral(" where ") + kLive;
    m_params.clear();
    if (!CheckBox1->isChecked()) {
        QListWidgetItem *chosen = ListBox1->currentItem() ? ListBox1->currentItem() : ListBox1->item(0);
        where += QStringLiteral(" and fixtureno=?");
        m_params << (chosen ? chosen->text() : QString());
    }
    m_sql = QStringLiteral("select classifyno, fixtureno, fixname, accessoryno, name, num, price, total, optiondate, "
                           "state, account, office_2 from accessory")
            + where + QStringLiteral(" order by fixtureno, accessoryno");
    try {
        m_model->setQuery(m_data.main(), m_sql, m_params);
        const QVariantMap sums = m_data.main().row(
            QStringLiteral("select sum(num) as num1, sum(total) as total from accessory") + where, m_params);
        m_totals = {sums.value(QStringLiteral("num1")).toDouble(), sums.value(QStringLiteral("total")).toDouble()};
    } catch (const db::DbError &e) {
        m_model->close();
        m_totals = {};
        inform(e.message());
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
    if (rowCount() == 0)
        return false;
    try {
        const report::ReportTable rows = report::ReportTable::fromMaps(m_data.main().rows(m_sql, m_params));
        out = report::layoutReport(AccessoryListLayout(m_totals), rows);
    } catch (const db::DbError &e) {
        inform(e.message());
        return false;
    }
    return true;
}

bool TFrm_cxfj::preview()
{
    report::LaidOutDocument doc;
    if (!document(doc))
        return false;
    if (m_preview)
        m_preview(doc);
    loadEquipment();
    return true;
}

bool TFrm_cxfj::print()
{
    report::LaidOutDocument doc;
    if (!document(doc))
        return false;
    if (m_print)
        m_print(doc);
    return true;
}

}  // namespace quorin::equipment
