#include "leases/forms/Tfrm_fzjsjqkb.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/util/CurrentPeriod.h"
#include "leases/forms/RowList.h"
#include "leases/logic/RentCollectionTable.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

namespace {

// The unit clicked last in the form's unit list: chosen for the rest of the program's run.
QString &CollectionTableUnit()
{
    static QString code;
    return code;
}

}  // namespace

Tfrm_fzjsjqkb::Tfrm_fzjsjqkb(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_fzjsjqkb"_s);
    setWindowTitle(u"房屋租赁及租金收缴情况表"_s);
    auto *outer = new QHBoxLayout(this);

    // left: the unit list
    auto *side = new QTabWidget(this);
    side->setObjectName(u"PageControl1"_s);
    auto *treePage = new QWidget(side);
    auto *treeLayout = new QVBoxLayout(treePage);
    units = new ui::UnitListPanel(db(), session(), treePage);
    units->setSerialField(u"shenh"_s);
    units->grid()->setObjectName(u"DBGrid3"_s);
    units->model()->setCaption(u"a1"_s, u"单位名称"_s);
    treeLayout->addWidget(units, 1);
    side->addTab(treePage, u"树形结构"_s);
    outer->addWidget(side);

    // right: the period, the date basis, the commands and the lines
    auto *right = new QVBoxLayout;
    auto *period = new QHBoxLayout;
    QStringList years;
    for (int year : YearsUpTo(2000))
        years << QString::number(year);
    ComboBox1 = ui::NamedChoiceBox("ComboBox1", this, years);
    ComboBox1->setCurrentText(QString::number(QDate::currentDate().year()));
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << u"%1"_s.arg(month, 2, 10, QLatin1Char('0'));
    ComboBox2 = ui::NamedChoiceBox("ComboBox2", this, months);
    rajkqx = new QRadioButton(u"按交款期限"_s, this);
    rajkqx->setObjectName(u"rajkqx"_s);
    rajkqx->setChecked(true);
    RadioButton1 = new QRadioButton(u"按结算日期"_s, this);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    period->addWidget(new QLabel(u"年"_s, this));
    period->addWidget(ComboBox1);
    period->addWidget(new QLabel(u"月"_s, this));
    period->addWidget(ComboBox2);
    period->addWidget(new QLabel(u"金额单位：元"_s, this));
    period->addWidget(rajkqx);
    period->addWidget(RadioButton1);
    period->addStretch(1);
    right->addLayout(period);

    auto *commands = new QHBoxLayout;
    Button1 = ui::CommandButton(u"Button1"_s, u"统  计"_s, this);
    Button2 = ui::CommandButton(u"Button2"_s, u"打印浏览"_s, this);
    Button3 = ui::CommandButton(u"Button3"_s, u"退   出"_s, this);
    for (QPushButton *button : {Button1, Button2, Button3})
        commands->addWidget(button);
    commands->addStretch(1);
    right->addLayout(commands);

    m_list = new RowList("DBGridEh1",
                         {{u"address"_s, u"地  址"_s},
                          {u"czkh"_s, u"承租客户"_s},
                          {u"hth"_s, u"合同号"_s},
                          {u"czqq"_s, u"承租期限"_s},
                          {u"sqzfw"_s, u"面积（平方米）"_s},
                          {u"sysy"_s, u"年初欠款数"_s},
                          {u"sbys"_s, u"本年应收租金|本月数"_s},
                          {u"slj"_s, u"本年应收租金|累计数"_s},
                          {u"ssbys"_s, u"本年已收租金|本月数"_s},
                          {u"sslj"_s, u"本年已收租金|累计数"_s},
                          {u"hjlj"_s, u"年末未收"_s}},
                         this);
    DBGridEh1 = m_list->grid();
    const QStringList summed{u"sysy"_s, u"sbys"_s, u"slj"_s, u"ssbys"_s, u"sslj"_s, u"hjlj"_s};
    m_list->setFigures(QStringList{u"sqzfw"_s} + summed, 2);
    DBGridEh1->setSumFields(summed);
    DBGridEh1->setFooterCaption(u"address"_s, u"      合  计:"_s);
    right->addWidget(DBGridEh1, 1);
    outer->addLayout(right, 1);
    setMainList(DBGridEh1);

    connect(units->grid(), &QAbstractItemView::clicked, this, &Tfrm_fzjsjqkb::chooseUnit);
    connect(Button1, &QPushButton::clicked, this, [this] { count(); });
    connect(Button2, &QPushButton::clicked, this, &Tfrm_fzjsjqkb::previewTable);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);

    run([this] { units->openUnit(session().CurUnitCode); });
}

Tfrm_fzjsjqkb::~Tfrm_fzjsjqkb()
{
    DropScratchRun(db(), m_run);
    delete m_list;
}

void Tfrm_fzjsjqkb::chooseUnit()
{
    CollectionTableUnit() = units->currentUnitCode();
}

bool Tfrm_fzjsjqkb::count()
{
    RentCollectionRequest request;
    request.unitCode = CollectionTableUnit();
    request.year = ComboBox1->currentText().toInt();
    request.month = ComboBox2->currentText().toInt();
    request.basis = RadioButton1->isChecked() ? DateBasis::Settlement : DateBasis::Deadline;
    RentCollectionTable table;
    if (!run([&] { table = RunRentCollectionTable(db(), session(), unitScopeOfVisibleUnits(), request, m_run); }))
        return false;
    m_run = table.run;
    m_unitName = table.unitName;
    m_monthText = table.monthText;
    m_list->show(table.lines);
    inform(u"统计完成！"_s);
    return true;
}

void Tfrm_fzjsjqkb::previewTable()
{
    RentCollectionTable table;
    table.unitName = m_unitName;
    table.monthText = m_monthText;
    table.lines = m_list->listed();
    preview(RentCollectionDocument(table));
}

}  // namespace quorin::leases

#include "moc_Tfrm_fzjsjqkb.cpp"
