/*
 * Builds and prints the detail account of fixed assets and accumulated depreciation for one kind
 * of asset and a date. The query button merely opens the filter panel; its confirm button calls
 * buildAccount(), which gathers the choices into a request, computes the rows as a scratch run and
 * points the grid's model at them. The form holds one run at a time in m_run, hands it back on the
 * next build and drops it when destroyed. buildAccount() also stores the kind and the units
 * covered, which printAccount() uses for its headings, so printing has to follow a build.
 */
#include "ledgers/depreciation/forms/Frm_zjmx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/DepartmentText.h"
#include "ledgers/depreciation/logic/DepreciationLines.h"
#include "ledgers/depreciation/logic/DetailAccount.h"
#include "statistics/logic/HoldingRules.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

const QString kDetailAccountTitle = u"固定资产及累计折旧明细帐"_s;

QRadioButton *namedRadio(const char *name, const QString &caption, QWidget *parent)
{
    auto *radio = new QRadioButton(caption, parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

}  // namespace

TFrm_zjmx::TFrm_zjmx(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_zjmx"_s);
    setWindowTitle(u"固定资产及累计折旧明细帐"_s);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *caption = new QLabel(kDetailAccountTitle, this);
    caption->setObjectName(u"Panel1"_s);
    top->addWidget(caption);
    auto *dateLabel = new QLabel(u"时间："_s, this);
    dateLabel->setObjectName(u"Label3"_s);
    zzsj = new ui::DateInput(this);
    zzsj->setObjectName(u"zzsj"_s);
    zzsj->setCaption(u"时间"_s);
    zzsj->setDate(QDate::currentDate());
    dateLabel->setBuddy(zzsj);
    top->addWidget(dateLabel);
    top->addWidget(zzsj);
    // Radio buttons exclude each other within one parent. These three belong to the form and the
    // sort buttons to Panel2, so the two choices stay independent; moving either set under the
    // other's parent would merge them.
    RadioButton1 = namedRadio("RadioButton1", u"仪器设备类"_s, this);
    RadioButton1->setChecked(true);
    RadioButton2 = namedRadio("RadioButton2", u"家具设备类"_s, this);
    RadioButton3 = namedRadio("RadioButton3", u"房屋类"_s, this);
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3})
        top->addWidget(r);
    top->addStretch();
    outer->addLayout(top);

    // the filter panel, inside the form's room above the grid
    Panel2 = new QGroupBox(this);
    Panel2->setObjectName(u"Panel2"_s);
    auto *panel = new QVBoxLayout(Panel2);
    auto *title = new QHBoxLayout;
    title->addWidget(new QLabel(u" 固定资产查询窗口"_s, Panel2), 1);
    SpeedButton1 = new QToolButton(Panel2);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    SpeedButton1->setText(u"X"_s);
    title->addWidget(SpeedButton1);
    panel->addLayout(title);
    CheckBox2 = ui::NamedCheckBox("CheckBox2", u"领用部门："_s, Panel2);
    office = ui::NamedComboBox("office", Panel2);
    CheckBox1 = ui::NamedCheckBox("CheckBox1", u"分类号："_s, Panel2);
    classifyno = ui::NamedLineEdit("classifyno", Panel2);
    CheckBox6 = ui::NamedCheckBox("CheckBox6", u"单价大于等于："_s, Panel2);
    price = ui::NamedLineEdit("price", Panel2);
    CheckBox3 = ui::NamedCheckBox("CheckBox3", u"财产名称："_s, Panel2);
    name = ui::NamedLineEdit("name", Panel2);
    CheckBox4 = ui::NamedCheckBox("CheckBox4", u"凭证号："_s, Panel2);
    voucher = ui::NamedLineEdit("voucher", Panel2);
    auto *criteria = new QGridLayout;
    ui::LayCriteria(criteria,
                    {{CheckBox2, office}, {CheckBox1, classifyno}, {CheckBox6, price}, {CheckBox3, name}, {CheckBox4, voucher}},
                    3);
    panel->addLayout(criteria);
    auto *orderRow = new QHBoxLayout;
    orderRow->addWidget(new QLabel(u"数据排序："_s, Panel2));
    RadioButton9 = namedRadio("RadioButton9", u"按登记日期、财产编号"_s, Panel2);
    RadioButton9->setChecked(true);
    RadioButton10 = namedRadio("RadioButton10", u"按分类号"_s, Panel2);
    RadioButton11 = namedRadio("RadioButton11", u"按财产编号"_s, Panel2);
    for (QRadioButton *r : {RadioButton9, RadioButton10, RadioButton11})
        orderRow->addWidget(r);
    orderRow->addStretch();
    BitBtn5 = ui::CommandButton(u"BitBtn5"_s, u"确认（&O）"_s, Panel2);
    BitBtn6 = ui::CommandButton(u"BitBtn6"_s, u"取消(&N)"_s, Panel2);
    orderRow->addWidget(BitBtn5);
    orderRow->addWidget(BitBtn6);
    panel->addLayout(orderRow);
    Panel2->hide();
    outer->addWidget(Panel2);

    DBGridEh1 = new ui::DataGrid(this);
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    // The grid is the model's parent and so deletes it, as setModel() by itself takes no ownership
    // in Qt.
    m_model = new ui::SqlGridModel(DBGridEh1);
    // Captions are matched to DetailAccountColumns() by position in the loop below, which runs
    // over the fields. Each field therefore needs a caption at its index, or at() is called out of
    // range.
    const QStringList captions{u"登帐日期"_s,        u"凭证号"_s,          u"摘要"_s,         u"财产编号"_s,
                               u"财产名称"_s,        u"金额"_s,            u"原值|借方金额"_s, u"原值|贷方金额"_s,
                               u"原值|余额"_s,       u"累计折旧|借方金额"_s, u"累计折旧|贷方金额"_s, u"累计折旧|余额"_s,
                               u"净值"_s,            u"数量"_s};
    const QStringList fields = DetailAccountColumns();
    for (int i = 0; i < fields.size(); ++i)
        m_model->setCaption(fields.at(i), captions.at(i));
    DBGridEh1->setModel(m_model);
    outer->addWidget(DBGridEh1, 1);
    setMainList(DBGridEh1);

    auto *bottom = new QHBoxLayout;
    auto *hint = new QLabel(u"请选定类别后，单击查询按钮..."_s, this);
    hint->setObjectName(u"Label1"_s);
    bottom->addWidget(hint);
    bottom->addStretch();
    BitBtn4 = ui::CommandButton(u"BitBtn4"_s, u"查询(&F)"_s, this);
    BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"打印(&P)"_s, this);
    // Stays disabled until buildAccount() has put an account in the grid.
    BitBtn2->setEnabled(false);
    BitBtn3 = ui::CommandButton(u"BitBtn3"_s, u"退出(&X)"_s, this);
    for (QPushButton *b : {BitBtn4, BitBtn2, BitBtn3})
        bottom->addWidget(b);
    outer->addLayout(bottom);

    bindField(u"zzsj"_s, zzsj);
    bindField(u"price"_s, price);
    // Opening and closing the panel just changes its visibility: the criteria typed so far are
    // kept, and nothing is computed until BitBtn5 is clicked.
    connect(BitBtn4, &QPushButton::clicked, Panel2, &QWidget::show);
    connect(BitBtn6, &QPushButton::clicked, Panel2, &QWidget::hide);
    connect(SpeedButton1, &QToolButton::clicked, Panel2, &QWidget::hide);
    connect(BitBtn5, &QPushButton::clicked, this, &TFrm_zjmx::buildAccount);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrm_zjmx::printAccount);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::close);

    QStringList departments;
    // The names are collected inside run(), so a database error is handled there and the form
    // still opens, with whatever departments were read by then.
    run([&] {
        for (const Department &d : Departments(db(), unitScopeOfVisibleUnits()))
            departments << DepartmentText(d.code, d.name);
    });
    office->addItems(departments);
    // Adding items to an empty combo box selects the first one; the index is reset so that no
    // department looks chosen before the operator picks one.
    office->setCurrentIndex(-1);
    resize(1200, 640);
}

TFrm_zjmx::~TFrm_zjmx()
{
    // The run outlives the grid's use of it, so it is dropped here, while the base class and its
    // db() still exist.
    DropScratchRun(db(), m_run);
}

// Tests the buttons in the same order as the kind in buildAccount(), with equipment as the
// fallback; a new kind has to be added in both places.
QString TFrm_zjmx::kindText() const
{
    return RadioButton2->isChecked() ? RadioButton2->text() : RadioButton3->isChecked() ? RadioButton3->text()
                                                                                          : RadioButton1->text();
}

bool TFrm_zjmx::buildAccount()
{
    DetailAccountRequest request;
    request.kind = RadioButton2->isChecked()   ? AccountKind::Furniture
                   : RadioButton3->isChecked() ? AccountKind::Buildings
                                               : AccountKind::Equipment;
    request.date = zzsj->dateText();
    // the department as listed, "code.name": its code
    request.office = ui::TextWhenChecked(CheckBox2, DepartmentCodeOf(office->currentText()).trimmed());
    request.classifyno = ui::TextWhenChecked(CheckBox1, classifyno->text().trimmed());
    request.priceFloor = ui::TextWhenChecked(CheckBox6, price->text().trimmed());
    request.name = ui::TextWhenChecked(CheckBox3, name->text().trimmed());
    request.voucher = ui::TextWhenChecked(CheckBox4, voucher->text().trimmed());
    // Date and number is the fallback order, matching the button checked at the start.
    request.order = RadioButton10->isChecked()   ? AccountOrder::ClassNumber
                    : RadioButton11->isChecked() ? AccountOrder::Number
                                                 : AccountOrder::DateAndNumber;
    const bool built = run([&] {
        // The previous run goes in as the one to replace and m_run takes the new one. If the
        // computation throws, the assignment does not happen and m_run still names the earlier
        // run.
        m_run = ComputeDetailAccount(db(), session(), unitScopeOfVisibleUnits(), request, m_run);
        const ListQuery list = RunRowsList(m_run, DetailAccountColumns());
        m_model->setQuery(db(), list.sql, list.params);
        DBGridEh1->setColumnVisible(u"dwbm"_s, false);
        // Stored at build time because the buttons can change afterwards: with an account built
        // for 家具设备类 and the choice then moved to 房屋类, the print still says 家具设备类, as the grid
        // does.
        m_kind = kindText();
        BitBtn2->setEnabled(true);
        // the cards of every unit the operator may see, the units below the current one with it:
        // the caption and the printed title say so
        m_covered = statistics::CoveredUnitsCaption(db(), session(), unitScopeOfVisibleUnits(),
                                                    statistics::UnitChoice::every());
        // The caption label has no member and is found by its object name, so the name set in the
        // constructor must stay Panel1. The heading is made from the plain title each time, so
        // repeated builds do not pile up unit texts.
        findChild<QLabel *>(u"Panel1"_s)->setText(statistics::CoveredHeading(kDetailAccountTitle, m_covered));
    });
    // the panel goes in every case, also after a refusal or an error
    Panel2->hide();
    return built;
}

bool TFrm_zjmx::printAccount()
{
    // An empty run means no account has been built, so there is nothing to print.
    if (m_run.isEmpty())
        return false;
    // The heading combines the title with the stored coverage and kind; the date beside them is
    // the day of printing, not the account's date in zzsj.
    return ui::PrintDBGridEhEx(DBGridEh1, statistics::CoveredHeading(kDetailAccountTitle, m_covered),
                               u"财产分类："_s + m_kind + u"    打印时间："_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s),
                               10, 10, {}, u"横打"_s, {}, previewHandler());
}

}  // namespace quorin::ledgers

#include "moc_Frm_zjmx.cpp"
