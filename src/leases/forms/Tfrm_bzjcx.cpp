/*
 * Looks up lease documents by owning unit and ticked criteria, and lists the deposits received and
 * refunded. A click in the unit tree puts the unit's name in the hidden Label2; filter() reads
 * that label with the criteria, and query() fetches the matching documents. The documents are kept
 * whole in m_documents, while the grid gets a copy with zero amounts left blank. Printing works
 * from the kept documents, so it needs an earlier query that found something.
 */
#include "leases/forms/Tfrm_bzjcx.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "leases/logic/DepositQuery.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/RowsGridModel.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;

// The list's columns: field and caption; the amounts show two decimals and no zero.
const QList<std::pair<QString, QString>> &DepositColumns()
{
    // The order here is the grid's column order. The field names are also the keys query() reads
    // from each document, so a misspelt one would give an empty column.
    static const QList<std::pair<QString, QString>> columns{
        {u"djh"_s, u"单据号"_s},         {u"djdate"_s, u"单据日期"_s},   {u"jsrq"_s, u"结算日期"_s},
        {u"zrbm"_s, u"产权单位"_s},      {u"czkh"_s, u"承租客户"_s},     {u"hth"_s, u"合同号"_s},
        {u"bzjprice"_s, u"收保证金"_s},  {u"tbzjprice"_s, u"退保证金"_s}, {u"bz"_s, u"备注"_s},
    };
    return columns;
}

// Decides both which columns get two decimals and which zeros query() blanks, so a new amount
// column has to be added here as well.
bool IsDepositAmount(const QString &field)
{
    return field == u"bzjprice"_s || field == u"tbzjprice"_s;
}

}  // namespace

Tfrm_bzjcx::Tfrm_bzjcx(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent)
{
    setObjectName(u"frm_bzjcx"_s);
    setWindowTitle(u"保证金查询"_s);

    TreeView1 = new ui::UnitCheckTree(this);
    TreeView1->setObjectName(u"TreeView1"_s);
    // Units are picked by a click on the node, handled in chooseUnit(), not by ticking.
    TreeView1->setCheckable(false);
    TreeView1->setHeaderHidden(true);
    // room for a unit's name beside its code
    TreeView1->setMinimumWidth(TreeView1->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 20);
    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);
    // The label is a hidden store: chooseUnit() writes the name and filter() reads it back. It
    // stays empty until a unit is clicked.
    Label2->hide();

    auto *criteria = new QGridLayout;
    CheckBox2 = ui::NamedCheckBox("CheckBox2", u"单据号"_s, this);
    djh = ui::NamedLineEdit("djh", this);
    CheckBox3 = ui::NamedCheckBox("CheckBox3", u"资产名称"_s, this);
    name = ui::NamedLineEdit("name", this);
    CheckBox1 = ui::NamedCheckBox("CheckBox1", u"单据日期"_s, this);
    const ui::PeriodRow dates = ui::PeriodRangeRow(this, QDate::currentDate(), QDate::currentDate(), {}, u"至"_s,
                                                   {u"单据日期"_s, u"单据日期"_s});
    startdate = dates.start;
    enddate = dates.end;
    QWidget *period = ui::PeriodField(this, dates.row);
    CheckBox4 = ui::NamedCheckBox("CheckBox4", u"交款日期"_s, this);
    DateTimePicker1 = ui::NamedDateInput("DateTimePicker1", this, u"交款日期"_s);
    ui::LayCriteria(criteria, {{CheckBox2, djh}, {CheckBox3, name}, {CheckBox1, period}, {CheckBox4, DateTimePicker1}}, 2);

    auto *buttons = new QHBoxLayout;
    QPushButton *queryButton = ui::CommandButton(u"Button1"_s, u"查  询"_s, this);
    QPushButton *printButton = ui::CommandButton(u"Button2"_s, u"打印浏览"_s, this);
    QPushButton *quit = ui::CommandButton(u"Button3"_s, u"退  出"_s, this);
    buttons->addStretch(1);
    for (QPushButton *b : {queryButton, printButton, quit})
        buttons->addWidget(b);

    DBGridEh1 = new ui::DataGrid(this);
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid is the model's parent, so the model lives and is deleted with it.
    m_model = new ui::RowsGridModel(DBGridEh1);
    // Captions and decimals are set by field name before there are rows; query() then supplies the
    // rows under the same names.
    for (const auto &column : DepositColumns()) {
        m_model->setCaption(column.first, column.second);
        if (IsDepositAmount(column.first))
            m_model->setDecimals(column.first, 2);
    }
    DBGridEh1->setModel(m_model);
    setMainList(DBGridEh1);

    auto *right = new QVBoxLayout;
    right->addLayout(criteria);
    right->addLayout(buttons);
    right->addWidget(DBGridEh1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(TreeView1, 1);
    layout->addWidget(Label2);
    layout->addLayout(right, 4);

    // the grid's columns side by side
    resize(1060, 600);
    for (const auto &bound : {std::pair{u"startdate"_s, static_cast<QWidget *>(startdate)},
                              std::pair{u"enddate"_s, static_cast<QWidget *>(enddate)},
                              std::pair{u"DateTimePicker1"_s, static_cast<QWidget *>(DateTimePicker1)}})
        bindField(bound.first, bound.second);
    connect(TreeView1, &QTreeWidget::itemClicked, this, &Tfrm_bzjcx::chooseUnit);
    connect(queryButton, &QPushButton::clicked, this, &Tfrm_bzjcx::query);
    connect(printButton, &QPushButton::clicked, this, &Tfrm_bzjcx::previewList);
    connect(quit, &QPushButton::clicked, this, &Tfrm_bzjcx::reject);

    // the current unit (or the own units) with the units below it
    run([this] { TreeView1->setUnits(UnitRecordTree(db(), session(), session().CurUnitCode)); });
}

void Tfrm_bzjcx::chooseUnit(QTreeWidgetItem *item)
{
    // The slot can be handed no item, and then the unit chosen before stays.
    if (!item)
        return;
    const QString code = item->data(0, ui::UnitCheckTree::CodeRole).toString();
    // the unit's own name, as the documents name their owning unit (no level code after it)
    run([&] { Label2->setText(KnownUnitName(db(), code).value_or(QString()).left(100)); });
}

// Turns the criteria into plain texts. Each typed criterion goes through TextWhenChecked() with
// its own box, and the unit's name is passed without a box.
DepositFilter Tfrm_bzjcx::filter() const
{
    DepositFilter f;
    f.unitName = Label2->text();
    f.djh = ui::TextWhenChecked(CheckBox2, djh->text());
    f.name = ui::TextWhenChecked(CheckBox3, name->text());
    // Both ends of the period hang on CheckBox1, so the range is applied or left out as a whole.
    f.fromDate = ui::TextWhenChecked(CheckBox1, startdate->dateText());
    f.toDate = ui::TextWhenChecked(CheckBox1, enddate->dateText());
    f.settledOn = ui::TextWhenChecked(CheckBox4, DateTimePicker1->dateText());
    return f;
}

void Tfrm_bzjcx::query()
{
    QList<QVariantMap> documents;
    const DepositFilter f = filter();
    // When the query fails, the earlier documents, the grid and m_queried stay as they were.
    if (!run([&] { documents = DepositDocuments(db(), unitScopeOfVisibleUnits(), f); }))
        return;
    // The fetched rows replace the kept ones only after success, so the grid and the printed list
    // are built from the same result.
    m_documents = documents;
    m_queried = true;
    QStringList fields;
    for (const auto &column : DepositColumns())
        fields << column.first;
    QList<QVariantList> rows;
    for (const QVariantMap &document : m_documents) {
        QVariantList row;
        for (const QString &field : fields) {
            // A zero amount becomes an empty cell: 0 shows nothing, while 1500 is passed on
            // unchanged. A null or non-numeric value in an amount column also reads as 0 and is
            // blanked. Other columns keep their values, and m_documents keeps the zeros.
            const QVariant value = document.value(field);
            row << (IsDepositAmount(field) && value.toDouble() == 0 ? QVariant() : value);
        }
        // Cells are added in the order of fields, which is what lets setRows() match them to their
        // columns.
        rows << row;
    }
    m_model->setRows(fields, rows);
    for (const QString &field : fields)
        if (IsDepositAmount(field))
            m_model->setDecimals(field, 2);
}

void Tfrm_bzjcx::previewList()
{
    // nothing before a query, nor for a query that found nothing
    if (!m_queried || m_documents.isEmpty())
        return;
    // The documents go to the print as fetched, without the blanking done for the grid.
    preview(DepositListDocument(m_documents, DepositFilterLine(filter())), true);
}

}  // namespace quorin::leases

#include "moc_Tfrm_bzjcx.cpp"
