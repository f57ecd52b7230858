#include "assets/buildings/forms/Frm_fwk.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/Units.h"
#include "report/LayoutEngine.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::buildings {

namespace {

const QDate kFwkFirstDate(1999, 12, 25);

// The grid's columns in order; glclass and account are known but hidden.
const QList<QPair<QString, QString>> &fwkGridColumns()
{
    static const QList<QPair<QString, QString>> columns{
        {QStringLiteral("code"), QStringLiteral("房屋编号")},         {QStringLiteral("name"), QStringLiteral("房屋名称")},
        {QStringLiteral("structure"), QStringLiteral("房屋结构")},    {QStringLiteral("buildyear"), QStringLiteral("建筑年代")},
        {QStringLiteral("office"), QStringLiteral("使用部门")},       {QStringLiteral("floor"), QStringLiteral("楼层数")},
        {QStringLiteral("engrossarea"), QStringLiteral("占地面积")},  {QStringLiteral("buildarea"), QStringLiteral("建筑面积")},
        {QStringLiteral("usearea"), QStringLiteral("使用面积")},      {QStringLiteral("uses"), QStringLiteral("用途")},
        {QStringLiteral("outlaysource"), QStringLiteral("经费来源")}, {QStringLiteral("housecard"), QStringLiteral("房产证号")},
        {QStringLiteral("voucher"), QStringLiteral("凭证号")},        {QStringLiteral("accountdate"), QStringLiteral("竣工日期")},
        {QStringLiteral("optiondate"), QStringLiteral("登记日期")},   {QStringLiteral("dutyman"), QStringLiteral("责任人")},
        {QStringLiteral("total"), QStringLiteral("造价")},            {QStringLiteral("optioner"), QStringLiteral("录入员")},
        {QStringLiteral("abstract"), QStringLiteral("摘要")},         {QStringLiteral("zd2"), QStringLiteral("合同编号")},
        {QStringLiteral("zd3"), QStringLiteral("合同金额")},
    };
    return columns;
}

}  // namespace

TFrm_fwk::TFrm_fwk(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_fwk"));
    setWindowTitle(QStringLiteral("房屋及室外构筑物管理卡"));
    build();
}

void TFrm_fwk::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("房屋及构筑物管理卡"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignCenter);
    outer->addWidget(heading);

    auto radio = [this](const char *name, const QString &text, QWidget *parent) {
        auto *button = new QRadioButton(text, parent);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    auto *kinds = new QGroupBox(QStringLiteral("选择打印类型："), this);
    auto *kindRow = new QHBoxLayout(kinds);
    RadioButton3 = radio("RadioButton3", QStringLiteral("房屋"), kinds);
    RadioButton4 = radio("RadioButton4", QStringLiteral("室外构筑物"), kinds);
    RadioButton3->setChecked(true);
    kindRow->addWidget(RadioButton3);
    kindRow->addWidget(RadioButton4);
    kindRow->addStretch(1);
    outer->addWidget(kinds);

    auto *criteria = new QGridLayout;
    RadioButton1 = radio("RadioButton1", QStringLiteral("按登记时间"), this);
    RadioButton2 = radio("RadioButton2", QStringLiteral("按房屋及构筑物编号"), this);
    RadioButton1->setChecked(true);
    startdate = ui::NamedDateEdit("startdate", this);
    enddate = ui::NamedDateEdit("enddate", this);
    startdate->setDate(kFwkFirstDate);
    enddate->setDate(QDate::currentDate());
    startcode = ui::NamedLineEdit("startcode", this);
    endcode = ui::NamedLineEdit("endcode", this);
    auto range = [this](QWidget *from, QWidget *to) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("从"), this));
        row->addWidget(from, 1);
        row->addWidget(new QLabel(QStringLiteral("到"), this));
        row->addWidget(to, 1);
        return row;
    };
    criteria->addWidget(RadioButton1, 0, 0);
    criteria->addLayout(range(startdate, enddate), 0, 1);
    criteria->addWidget(RadioButton2, 1, 0);
    criteria->addLayout(range(startcode, endcode), 1, 1);
    outer->addLayout(criteria);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new ui::SqlGridModel(DBGrid1);
    QHash<QString, QString> captions{{QStringLiteral("glclass"), QStringLiteral("管理级别")},
                                     {QStringLiteral("account"), QStringLiteral("报帐部门")}};
    for (const auto &c : fwkGridColumns())
        captions.insert(c.first, c.second);
    m_model->setCaptions(captions);
    DBGrid1->setModel(m_model);
    outer->addWidget(DBGrid1, 1);
    setMainList(DBGrid1);

    auto *buttons = new QHBoxLayout;
    BitBtn5 = ui::NamedButton(QStringLiteral("BitBtn5"), QStringLiteral("查询(&S)"), this);
    BitBtn4 = ui::NamedButton(QStringLiteral("BitBtn4"), QStringLiteral("预览"), this);
    BitBtn3 = ui::NamedButton(QStringLiteral("BitBtn3"), QStringLiteral("打印"), this);
    BitBtn6 = ui::NamedButton(QStringLiteral("BitBtn6"), QStringLiteral("预览(卡&2)"), this);
    BitBtn2 = ui::NamedButton(QStringLiteral("BitBtn2"), QStringLiteral("打印(卡2)"), this);
    BitBtn1 = ui::NamedButton(QStringLiteral("BitBtn1"), QStringLiteral("退出(&X)"), this);
    buttons->addStretch(1);
    for (QPushButton *b : {BitBtn5, BitBtn4, BitBtn3, BitBtn6, BitBtn2, BitBtn1}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // the stub's commands are kept but not offered
    BitBtn6->setVisible(false);
    BitBtn2->setVisible(false);
    outer->addLayout(buttons);

    connect(BitBtn5, &QPushButton::clicked, this, &TFrm_fwk::query);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrm_fwk::previewCards);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrm_fwk::printCards);
    connect(BitBtn6, &QPushButton::clicked, this, &TFrm_fwk::previewStubs);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrm_fwk::printStubs);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
}

bool TFrm_fwk::query()
{
    m_model->close();
    BuildingCardSelection selection;
    selection.kind = RadioButton4->isChecked() ? BuildingCardKind::Structure : BuildingCardKind::Building;
    selection.byCode = RadioButton2->isChecked();
    selection.startDate = ui::DateText(startdate);
    selection.endDate = ui::DateText(enddate);
    selection.startCode = startcode->text();
    selection.endCode = endcode->text();
    const bool listed = run([&] {
        const ListQuery cards = BuildingCardRows(session(), unitScopeOfVisibleUnits(), selection);
        m_model->setQuery(db(), cards.sql, cards.params);
    });
    if (!listed) {
        m_model->close();
        return false;
    }
    // the rows listed are of this kind: they print on its layout whatever is chosen afterwards
    m_queriedKind = selection.kind;
    QStringList shown;
    for (const auto &c : fwkGridColumns())
        shown << c.first;
    DBGrid1->showOnlyFields(shown);
    return true;
}

int TFrm_fwk::rowCount() const
{
    return m_model->isOpen() ? m_model->totalRowCount() : 0;
}

bool TFrm_fwk::hasRows() const
{
    return rowCount() > 0;
}

bool TFrm_fwk::showCards(bool stub, bool toPrinter)
{
    // the unit line is set whenever the unit prints its name, and then kept
    QString &line = stub ? m_stubUnitLine : m_cardUnitLine;
    const QString unitLine = PrintedUnitLine(db());
    if (!unitLine.isEmpty())
        line = unitLine;
    if (!hasRows())
        return false;
    const report::ReportLayout layout = stub ? BuildingCardStubLayout(line) : BuildingCardLayout(m_queriedKind, line);
    const ui::GridModelRows rows(m_model);
    const report::LaidOutDocument document = report::layoutReport(layout, rows);
    if (toPrinter)
        return print(document);
    preview(document, true);
    return true;
}

bool TFrm_fwk::previewCards()
{
    return showCards(false, false);
}

bool TFrm_fwk::printCards()
{
    return showCards(false, true);
}

bool TFrm_fwk::previewStubs()
{
    return showCards(true, false);
}

bool TFrm_fwk::printStubs()
{
    return showCards(true, true);
}

}  // namespace quorin::buildings
