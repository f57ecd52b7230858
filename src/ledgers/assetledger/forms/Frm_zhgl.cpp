#include "ledgers/assetledger/forms/Frm_zhgl.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assets/common/logic/Departments.h"
#include "core/data/Session.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {
const QString kRootText = u"单位部门分布表"_s;
}

Tfrm_zhgl::Tfrm_zhgl(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_zhgl"_s);
    setWindowTitle(u"资产台账"_s);
    build();
    fillTree();
    resize(1280, 760);
}

Tfrm_zhgl::~Tfrm_zhgl()
{
    EndAssetLedgers(db(), m_ledgers);
}

void Tfrm_zhgl::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    ToolButton7 = ui::CommandButton(u"ToolButton7"_s, u"查询"_s, this);
    ToolButton6 = ui::CommandButton(u"ToolButton6"_s, u"退出"_s, this);
    tools->addWidget(ToolButton7);
    tools->addWidget(ToolButton6);
    tools->addStretch(1);
    outer->addLayout(tools);

    auto *splitter = new QSplitter(this);
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new QTreeWidget(left);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    leftLayout->addWidget(TreeView1, 1);
    auto *dateRow = new QHBoxLayout;
    auto *dateLabel = new QLabel(u"截止日期："_s, left);
    rq = new ui::DateInput(left);
    rq->setObjectName(u"rq"_s);
    rq->setDate(QDate::currentDate());
    dateLabel->setBuddy(rq);
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(rq, 1);
    leftLayout->addLayout(dateRow);
    CheckBox2 = ui::NamedCheckBox("CheckBox2", u"更新已使用年限"_s, left);
    CheckBox2->setChecked(true);
    leftLayout->addWidget(CheckBox2);
    auto *orders = new QGroupBox(left);
    auto *orderLayout = new QVBoxLayout(orders);
    auto radio = [&](const char *name, const QString &caption) {
        auto *b = new QRadioButton(caption, orders);
        b->setObjectName(QString::fromLatin1(name));
        orderLayout->addWidget(b);
        return b;
    };
    rb1 = radio("rb1", u"按分类号"_s);
    rb3 = radio("rb3", u"按金额排序"_s);
    rb2 = radio("rb2", u"按购入日期排序"_s);
    rb4 = radio("rb4", u"按使用部门排序"_s);
    rb5 = radio("rb5", u"按资产编号排序"_s);
    rb1->setChecked(true);
    leftLayout->addWidget(orders);

    TabbedNotebook1 = new QTabWidget(splitter);
    TabbedNotebook1->setObjectName(u"TabbedNotebook1"_s);
    const char *gridNames[] = {"DBGrid4", "DBGrid6", "DBGrid2", "DBGrid3", "DBGrid7", "DBGrid1", "DBGrid5"};
    const char *panelNames[] = {"Panel4", "Panel5", "Panel6", "Panel7", "Panel8", "Panel9", "Panel10"};
    for (int i = 0; i < kAssetLedgerCount; ++i) {
        const auto kind = static_cast<AssetLedgerKind>(i);
        auto *page = new QWidget(TabbedNotebook1);
        auto *pageLayout = new QVBoxLayout(page);
        auto *grid = new ui::DataGrid(page);
        grid->setObjectName(QString::fromLatin1(gridNames[i]));
        auto *model = new ui::SqlGridModel(grid);
        const QStringList fields = AssetLedgerFields(kind);
        const QStringList captions = AssetLedgerCaptions(kind);
        for (int f = 0; f < fields.size(); ++f)
            model->setCaption(fields.at(f), captions.at(f));
        grid->setModel(model);
        auto *panel = new QLabel(page);
        panel->setObjectName(QString::fromLatin1(panelNames[i]));
        pageLayout->addWidget(grid, 1);
        pageLayout->addWidget(panel);
        TabbedNotebook1->addTab(page, AssetLedgerTabCaption(kind));
        grids << grid;
        panels << panel;
        m_models << model;
    }
    splitter->setStretchFactor(1, 1);
    outer->addWidget(splitter, 1);
    setMainList(grids.first());

    bindField(u"rq"_s, rq);
    connect(ToolButton7, &QPushButton::clicked, this, &Tfrm_zhgl::ToolButton7Click);
    connect(ToolButton6, &QPushButton::clicked, this, &QDialog::close);
}

void Tfrm_zhgl::fillTree()
{
    auto *root = new QTreeWidgetItem(TreeView1, {kRootText});
    m_unitName = session().CurUnitName.isEmpty() ? session().UnitName : session().CurUnitName;
    auto *unit = new QTreeWidgetItem(root, {m_unitName});
    run([&] {
        for (const QString &department : assets::DepartmentTexts(db(), session().CurUnitCode, u"."_s))
            new QTreeWidgetItem(unit, {department});
    });
    TreeView1->expandAll();
}

bool Tfrm_zhgl::ToolButton7Click()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node) {
        inform(u"请先选择部门！"_s);
        return false;
    }
    if (node->text(0) == kRootText && !node->parent())
        return false;
    AssetLedgerRequest request;
    request.nodeText = node->text(0);
    request.unitName = m_unitName;
    request.yearsInUse = CheckBox2->isChecked();
    request.order = rb2->isChecked()   ? AssetLedgerOrder::ByDate
                    : rb3->isChecked() ? AssetLedgerOrder::ByAmount
                    : rb4->isChecked() ? AssetLedgerOrder::ByDepartment
                    : rb5->isChecked() ? AssetLedgerOrder::ByNumber
                                       : AssetLedgerOrder::ByClass;
    for (QLabel *panel : panels) {
        panel->setText(u"正在提取数据,请稍等......"_s);
        panel->repaint();
    }
    return run([&] {
        request.cutoff = QDate::fromString(rq->checkedDateText(true), u"yyyy-MM-dd"_s);
        BuildAssetLedgers(db(), session(), unitScope(), request, m_ledgers);
        for (int i = 0; i < kAssetLedgerCount; ++i) {
            const ListQuery list = AssetLedgerRows(m_ledgers.runs[i], static_cast<AssetLedgerKind>(i));
            m_models[i]->setQuery(db(), list.sql, list.params);
            grids[i]->setColumnVisible(u"dwbm"_s, false);
            panels[i]->setText(m_ledgers.panels[i]);
        }
    });
}

}  // namespace quorin::ledgers

#include "moc_Frm_zhgl.cpp"
