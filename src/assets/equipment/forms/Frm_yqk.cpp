#include "assets/equipment/forms/Frm_yqk.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assets/equipment/logic/AcceptanceLists.h"
#include "assets/equipment/logic/Lookups.h"
#include "core/data/Units.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::equipment {

namespace {

const QString kYqkTitle = QStringLiteral("设备验收清单和卡片");
const QDate kAcceptanceFrom(1998, 1, 1);

// The grid's columns in order; the rest of the card's columns stay hidden.
const QList<QPair<QString, QString>> &gridColumns()
{
    static const QList<QPair<QString, QString>> columns{
        {QStringLiteral("fixtureno"), QStringLiteral("设备编号")}, {QStringLiteral("classifyno"), QStringLiteral("分类号")},
        {QStringLiteral("name"), QStringLiteral("设备名称")},      {QStringLiteral("office"), QStringLiteral("使用部门")},
        {QStringLiteral("num"), QStringLiteral("数量")},           {QStringLiteral("units"), QStringLiteral("计量单位")},
        {QStringLiteral("price"), QStringLiteral("单价")},         {QStringLiteral("optiondate"), QStringLiteral("登记日期")},
        {QStringLiteral("voucher"), QStringLiteral("凭证号")},     {QStringLiteral("invoice"), QStringLiteral("发票号")},
        {QStringLiteral("usedirection"), QStringLiteral("使用方向")}, {QStringLiteral("factory"), QStringLiteral("厂家")},
        {QStringLiteral("buydate"), QStringLiteral("购买日期")},   {QStringLiteral("state"), QStringLiteral("现状")},
        {QStringLiteral("username"), QStringLiteral("购置人")},    {QStringLiteral("account"), QStringLiteral("验收人")},
        {QStringLiteral("dutyman"), QStringLiteral("保管人")},     {QStringLiteral("optioner"), QStringLiteral("录入人")},
        {QStringLiteral("abstract"), QStringLiteral("摘要")},      {QStringLiteral("specify"), QStringLiteral("型号")},
        {QStringLiteral("specs"), QStringLiteral("规格")},         {QStringLiteral("class6"), QStringLiteral("对应6类")},
        {QStringLiteral("accountdate"), QStringLiteral("启用日期")},
    };
    return columns;
}

const QHash<QString, QString> &hiddenCaptions()
{
    static const QHash<QString, QString> captions{{QStringLiteral("code"), QStringLiteral("名称代号")},
                                                  {QStringLiteral("glclass"), QStringLiteral("管理级别")},
                                                  {QStringLiteral("officeno"), QStringLiteral("使用单位")},
                                                  {QStringLiteral("depotno"), QStringLiteral("仓库名称")}};
    return captions;
}

}  // namespace

TFrm_yqk::TFrm_yqk(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_yqk"));
    setWindowTitle(kYqkTitle);
    build();
    setResultOpen(false);
    ui::RefreshWhenShownOrActivated(this, [this] { loadDepartments(); });
}

void TFrm_yqk::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *criteria = new QGridLayout;
    auto radio = [this](const char *name, const QString &text) {
        auto *button = new QRadioButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    RadioButton1 = radio("RadioButton1", QStringLiteral("按登记时间"));
    RadioButton2 = radio("RadioButton2", QStringLiteral("按部门"));
    RadioButton3 = radio("RadioButton3", QStringLiteral("按分类号"));
    RadioButton4 = radio("RadioButton4", QStringLiteral("按设备编号"));
    RadioButton1->setChecked(true);
    startdate = ui::NamedDateEdit("startdate", this);
    enddate = ui::NamedDateEdit("enddate", this);
    startdate->setDate(kAcceptanceFrom);
    enddate->setDate(QDate::currentDate());
    office = ui::NamedComboBox("office", this);
    classifyno = ui::NamedLineEdit("classifyno", this);
    startfixno = ui::NamedLineEdit("startfixno", this);
    endfixno = ui::NamedLineEdit("endfixno", this);
    auto range = [this](QWidget *from, QWidget *to) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("从"), this));
        row->addWidget(from);
        row->addWidget(new QLabel(QStringLiteral("到"), this));
        row->addWidget(to);
        return row;
    };
    criteria->addWidget(RadioButton1, 0, 0);
    criteria->addLayout(range(startdate, enddate), 0, 1);
    criteria->addWidget(RadioButton2, 1, 0);
    criteria->addWidget(office, 1, 1);
    criteria->addWidget(RadioButton3, 2, 0);
    criteria->addWidget(classifyno, 2, 1);
    criteria->addWidget(RadioButton4, 3, 0);
    criteria->addLayout(range(startfixno, endfixno), 3, 1);
    outer->addLayout(criteria);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new ui::SqlGridModel(DBGrid1);
    QHash<QString, QString> captions = hiddenCaptions();
    for (const auto &c : gridColumns())
        captions.insert(c.first, c.second);
    m_model->setCaptions(captions);
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    outer->addWidget(DBGrid1, 1);
    setMainList(DBGrid1);

    auto *buttons = new QHBoxLayout;
    Button_query = ui::NamedButton(QStringLiteral("Button_query"), QStringLiteral("查询(&S)"), this);
    Button_list = ui::NamedButton(QStringLiteral("Button_list"), QStringLiteral("打印验收单"), this);
    Button_label = ui::NamedButton(QStringLiteral("Button_label"), QStringLiteral("打印(标签)"), this);
    Button_card1 = ui::NamedButton(QStringLiteral("Button_card1"), QStringLiteral("打印(卡1)"), this);
    Button_card2 = ui::NamedButton(QStringLiteral("Button_card2"), QStringLiteral("打印(卡2)"), this);
    QPushButton *exit = ui::NamedButton(QStringLiteral("Button_exit"), QStringLiteral("退出(&X)"), this);
    for (QPushButton *b : {Button_query, Button_list, Button_label, Button_card1, Button_card2, exit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    connect(Button_query, &QPushButton::clicked, this, &TFrm_yqk::query);
    connect(Button_list, &QPushButton::clicked, this, &TFrm_yqk::printAcceptanceList);
    connect(Button_label, &QPushButton::clicked, this, &TFrm_yqk::printLabels);
    connect(Button_card1, &QPushButton::clicked, this, &TFrm_yqk::printCard1);
    connect(Button_card2, &QPushButton::clicked, this, &TFrm_yqk::printCard2);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

void TFrm_yqk::loadDepartments()
{
    QStringList entries;
    run([&] { entries = EveryDepartment(db(), QStringLiteral(".")); });
    office->clear();
    office->addItems(entries);
    office->setCurrentIndex(-1);
    office->setEditText(QString());
}

bool TFrm_yqk::query()
{
    setResultOpen(false);
    AcceptanceSelection selection;
    selection.criterion = RadioButton2->isChecked()   ? AcceptanceCriterion::Department
                          : RadioButton3->isChecked() ? AcceptanceCriterion::ClassNumber
                          : RadioButton4->isChecked() ? AcceptanceCriterion::CardNumbers
                                                      : AcceptanceCriterion::RegistrationDates;
    selection.startDate = ui::DateText(startdate);
    selection.endDate = ui::DateText(enddate);
    selection.department = office->currentText();
    selection.classNumber = classifyno->text();
    selection.firstNumber = startfixno->text();
    selection.lastNumber = endfixno->text();
    const bool listed = run([&] {
        const ListQuery cards = AcceptanceCards(db(), unitScopeOfVisibleUnits(), selection);
        m_model->setQuery(db(), cards.sql, cards.params);
    });
    if (!listed) {
        m_model->close();
        return false;
    }
    QStringList shown;
    for (const auto &c : gridColumns())
        shown << c.first;
    DBGrid1->showOnlyFields(shown);
    setResultOpen(true);
    return true;
}

void TFrm_yqk::setResultOpen(bool open)
{
    if (!open)
        m_model->close();
    Button_label->setEnabled(open);
    Button_list->setEnabled(open && hasRows());
}

bool TFrm_yqk::isResultOpen() const
{
    return m_model->isOpen();
}

int TFrm_yqk::rowCount() const
{
    return isResultOpen() ? m_model->totalRowCount() : 0;
}

bool TFrm_yqk::hasRows() const
{
    return rowCount() > 0;
}

void TFrm_yqk::refreshUnitLabel()
{
    // an unnamed unit keeps the label read before
    const QString label = PrintedUnitLine(db());
    if (!label.isEmpty())
        m_unitLabel = label;
}

bool TFrm_yqk::previewLayout(const report::ReportLayout &layout)
{
    const ui::GridModelRows rows(m_model);
    preview(report::layoutReport(layout, rows));
    return true;
}

bool TFrm_yqk::printAcceptanceList()
{
    if (!Button_list->isEnabled())
        return false;
    refreshUnitLabel();
    return previewLayout(AcceptanceListLayout(m_unitLabel));
}

bool TFrm_yqk::printLabels()
{
    if (!Button_label->isEnabled())
        return false;
    return previewLayout(LabelSheetLayout());
}

bool TFrm_yqk::printCard1()
{
    if (!hasRows())
        return false;
    refreshUnitLabel();
    return previewLayout(EquipmentCardLayout1(m_unitLabel));
}

bool TFrm_yqk::printCard2()
{
    if (!hasRows())
        return false;
    refreshUnitLabel();
    // every card's accessories are read before the layout, so a failure shows no half-made cards
    QStringList numbers;
    const ui::GridModelRows rows(m_model);
    for (int row = 0; row < rows.rowCount(); ++row)
        numbers << rows.value(row, QStringLiteral("fixtureno")).toString();
    QHash<QString, AccessorySums> sums;
    if (!run([&] { sums = ReadAccessorySums(db(), unitScopeOfVisibleUnits(), numbers); }))
        return false;
    return previewLayout(EquipmentCardLayout2(m_unitLabel, [sums](const QString &number) { return sums.value(number); }));
}

}  // namespace quorin::equipment
