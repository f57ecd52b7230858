#include "assets/equipment/forms/Frm_sbdxcx.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "assets/equipment/logic/ChangeRecord.h"
#include "assets/equipment/logic/EquipmentQuery.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::equipment {

namespace {

const QString kQueryTitle = QStringLiteral("设备单项查询");

}  // namespace

TFrm_sbdxcx::TFrm_sbdxcx(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_sbdxcx"));
    setWindowTitle(kQueryTitle);
    build();
}

void TFrm_sbdxcx::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(SingleQueryCriteria());
    Edit1 = ui::NamedLineEdit("Edit1", this);
    DateTimePicker1 = ui::NamedDateEdit("DateTimePicker1", this);
    DateTimePicker2 = ui::NamedDateEdit("DateTimePicker2", this);
    DateTimePicker1->setDate(QDate(QDate::currentDate().year(), 1, 1));
    QPushButton *find = ui::NamedButton(QStringLiteral("Button1"), QStringLiteral("查 询"), this);
    row->addWidget(new QLabel(QStringLiteral("查询条件："), this));
    row->addWidget(ComboBox1);
    row->addWidget(Edit1, 1);
    row->addWidget(DateTimePicker1);
    row->addWidget(DateTimePicker2);
    row->addWidget(find);
    outer->addLayout(row);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new ui::SqlGridModel(DBGrid1);
    m_model->setCaptions({{QStringLiteral("classifyno"), QStringLiteral("分类号")},
                          {QStringLiteral("fixtureno"), QStringLiteral("设备编号")},
                          {QStringLiteral("name"), QStringLiteral("设备名称")},
                          {QStringLiteral("specify"), QStringLiteral("型号")},
                          {QStringLiteral("specs"), QStringLiteral("规格")},
                          {QStringLiteral("units"), QStringLiteral("计量单位")},
                          {QStringLiteral("price"), QStringLiteral("单价")},
                          {QStringLiteral("office"), QStringLiteral("使用部门")},
                          {QStringLiteral("dutyman"), QStringLiteral("保管人")},
                          {QStringLiteral("state"), QStringLiteral("现状")},
                          {QStringLiteral("field2"), QStringLiteral("存放地点")},
                          {QStringLiteral("optiondate"), QStringLiteral("登记日期")}});
    m_model->setHint(QStringLiteral("price"), QStringLiteral("num"));
    m_model->setDecimals(QStringLiteral("price"), 2);
    DBGrid1->setModel(m_model);
    DBGrid1->setSumFields({QStringLiteral("price")});
    outer->addWidget(DBGrid1, 1);
    setMainList(DBGrid1);

    auto *bottom = new QHBoxLayout;
    Label_count = new QLabel(this);
    Label_count->setObjectName(QStringLiteral("Label_count"));
    bottom->addWidget(Label_count, 1);
    QPushButton *printButton = ui::NamedButton(QStringLiteral("Button2"), QStringLiteral("打 印"), this);
    QPushButton *exportButton = ui::NamedButton(QStringLiteral("Button3"), QStringLiteral("导 出"), this);
    QPushButton *exit = ui::NamedButton(QStringLiteral("Button4"), QStringLiteral("退 出"), this);
    // Enter in the value queries and never presses a button
    for (QPushButton *b : {find, printButton, exportButton, exit}) {
        b->setAutoDefault(false);
        if (b != find)
            bottom->addWidget(b);
    }
    outer->addLayout(bottom);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFrm_sbdxcx::showDateRange);
    connect(Edit1, &QLineEdit::returnPressed, this, &TFrm_sbdxcx::query);
    connect(find, &QPushButton::clicked, this, &TFrm_sbdxcx::query);
    connect(printButton, &QPushButton::clicked, this, &TFrm_sbdxcx::printList);
    connect(exportButton, &QPushButton::clicked, this, [this] {
        const QString path = ui::AskExcelSavePath(this, kQueryTitle + QStringLiteral(".xlsx"));
        if (!path.isEmpty())
            exportTo(path);
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    showDateRange();
}

void TFrm_sbdxcx::showDateRange()
{
    const bool dates = IsDateCriterion(ComboBox1->currentIndex());
    Edit1->setVisible(!dates);
    DateTimePicker1->setVisible(dates);
    DateTimePicker2->setVisible(dates);
}

bool TFrm_sbdxcx::query()
{
    const SingleQuerySelection selection{ComboBox1->currentIndex(), Edit1->text(), ui::DateText(DateTimePicker1),
                                         ui::DateText(DateTimePicker2)};
    if (!run([&] {
            const ListQuery cards = SingleQueryCards(unitScopeOfVisibleUnits(), selection);
            m_model->setQuery(db(), cards.sql, cards.params);
        }))
        return false;
    DBGrid1->refreshSums();
    Label_count->setText(QStringLiteral("共 %1 条记录，金额合计：%2").arg(rowCount()).arg(NumberText(totalValue())));
    return true;
}

int TFrm_sbdxcx::rowCount() const
{
    return m_model->isOpen() ? m_model->totalRowCount() : 0;
}

double TFrm_sbdxcx::totalValue()
{
    if (!m_model->isOpen())
        return 0;
    return m_model->columnSum(m_model->fieldIndex(QStringLiteral("price"))).toDouble();
}

bool TFrm_sbdxcx::printList()
{
    if (!m_model->isOpen()) {
        inform(report::noRecordsMessage());
        return false;
    }
    return ui::PrintDBGrid(DBGrid1, kQueryTitle, Label_count->text(), previewHandler());
}

bool TFrm_sbdxcx::exportTo(const QString &path)
{
    QString error;
    if (ui::ExportGridToExcel(DBGrid1, path, {}, &error)) {
        inform(ui::SavedFileText(path));
        return true;
    }
    inform(error.isEmpty() ? report::noRecordsMessage() : error);
    return false;
}

}  // namespace quorin::equipment
