/*
 * Filters transfer records by the ticked criteria, lists them in a grid and prints them as slips.
 * query() builds m_query from the filter fields and runQuery() fills the grid from it. A deletion
 * runs that same m_query again and the slips are laid out from it too, so changed filter fields
 * have no effect until the next query(). The department choosers are refilled when the form is
 * shown or activated and after a preview, which also empties them.
 */
#include "assets/equipment/forms/Frm_dbd.h"

#include <QCheckBox>
#include <QComboBox>
#include "ui/forms/DateInput.h"
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assets/equipment/logic/Lookups.h"
#include "assets/equipment/logic/TransferSlips.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::equipment {

namespace {

const QString kDbdTitle = QStringLiteral("固定资产调拨单");
const QDate kDbdFirstDate(1998, 1, 1);

}  // namespace

TFrm_dbd::TFrm_dbd(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_dbd"));
    setWindowTitle(kDbdTitle);
    build();
    ui::RefreshWhenShownOrActivated(this, [this] { loadDepartments(); });
}

void TFrm_dbd::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *filters = new QGridLayout;
    RadioButton1 = new QRadioButton(QStringLiteral("仪器设备类"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("家具类"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton1->setChecked(true);
    auto check = [this](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    CheckBox1 = check("CheckBox1", QStringLiteral("设备编号："));
    code = ui::NamedLineEdit("code", this);
    CheckBox2 = check("CheckBox2", QStringLiteral("调出单位："));
    dcdw = ui::NamedComboBox("dcdw", this);
    CheckBox3 = check("CheckBox3", QStringLiteral("调入单位："));
    drdw = ui::NamedComboBox("drdw", this);
    CheckBox4 = check("CheckBox4", QStringLiteral("调拨时间："));
    const ui::PeriodRow period = ui::PeriodRangeRow(this, kDbdFirstDate, kDbdFirstDate, {}, QStringLiteral("至"),
                                                    {QStringLiteral("调拨起始时间"), QStringLiteral("调拨终止时间")});
    startdate = period.start;
    enddate = period.end;
    filters->addWidget(RadioButton1, 0, 0);
    filters->addWidget(RadioButton2, 0, 1);
    filters->addWidget(CheckBox1, 1, 0);
    filters->addWidget(code, 1, 1);
    filters->addWidget(CheckBox2, 2, 0);
    filters->addWidget(dcdw, 2, 1);
    filters->addWidget(CheckBox3, 3, 0);
    filters->addWidget(drdw, 3, 1);
    filters->addWidget(CheckBox4, 4, 0);
    filters->addLayout(period.row, 4, 1);
    filters->addWidget(new QLabel(QStringLiteral("--可查询,在组合查询中经过划转的数据。"), this), 5, 0, 1, 2);
    outer->addLayout(filters);

    // This label stays hidden and belongs to no layout. It only holds the slips' title, which
    // slips() writes and then reads back for the document.
    QRLabel_title = new QLabel(kDbdTitle, this);
    QRLabel_title->setObjectName(QStringLiteral("QRLabel_title"));
    QRLabel_title->hide();

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new ui::SqlGridModel(DBGrid1);
    m_model->setCaptions({{QStringLiteral("outoffice"), QStringLiteral("调出单位")},
                          {QStringLiteral("inoffice"), QStringLiteral("调入单位")},
                          {QStringLiteral("classifyno"), QStringLiteral("分类号")},
                          {QStringLiteral("code"), QStringLiteral("编号")},
                          {QStringLiteral("name"), QStringLiteral("名称")},
                          {QStringLiteral("specify"), QStringLiteral("规格")},
                          {QStringLiteral("num"), QStringLiteral("数量")},
                          {QStringLiteral("units"), QStringLiteral("单位")},
                          {QStringLiteral("price"), QStringLiteral("单价")},
                          {QStringLiteral("total"), QStringLiteral("金额")},
                          {QStringLiteral("sj"), QStringLiteral("调拨时间")}});
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Key presses go to the grid that has the focus, not to the form, so the form has to watch the
    // grid to catch the Delete key.
    DBGrid1->installEventFilter(this);
    outer->addWidget(DBGrid1, 1);
    setMainList(DBGrid1);

    auto *buttons = new QHBoxLayout;
    QPushButton *find = ui::NamedButton(QStringLiteral("Button_query"), QStringLiteral("查询 [&S]"), this);
    QPushButton *show = ui::NamedButton(QStringLiteral("Button_preview"), QStringLiteral("预览[&V]"), this);
    QPushButton *out = ui::NamedButton(QStringLiteral("Button_print"), QStringLiteral("打印 [&P]"), this);
    QPushButton *exit = ui::NamedButton(QStringLiteral("Button_exit"), QStringLiteral("退出 [&X]"), this);
    for (QPushButton *b : {find, show, out, exit}) {
        // Push buttons in a QDialog are auto-default, so without this Enter in the number field
        // would press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    connect(find, &QPushButton::clicked, this, &TFrm_dbd::query);
    connect(show, &QPushButton::clicked, this, &TFrm_dbd::previewSlips);
    connect(out, &QPushButton::clicked, this, &TFrm_dbd::printSlips);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

void TFrm_dbd::loadDepartments()
{
    QStringList entries;
    run([&] { entries = EveryDepartment(db()); });
    for (QComboBox *box : {dcdw, drdw}) {
        box->clear();
        box->addItems(entries);
        // Adding items to an empty combo box makes the first one current. Without this reset a
        // newly ticked department filter would silently start on the first department of the list.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

bool TFrm_dbd::query()
{
    // Only ticked criteria are set. With CheckBox1 and CheckBox4 ticked, number and dates are
    // filled in and both departments stay as a new TransferFilter has them. A ticked box beside an
    // empty field still sets its criterion, with the empty text.
    TransferFilter filter;
    filter.furniture = RadioButton2->isChecked();
    if (CheckBox1->isChecked())
        filter.number = code->text();
    if (CheckBox2->isChecked())
        filter.outDepartment = dcdw->currentText();
    if (CheckBox3->isChecked())
        filter.inDepartment = drdw->currentText();
    if (CheckBox4->isChecked())
        filter.dates = std::make_pair(ui::DateText(startdate), ui::DateText(enddate));
    // m_query is replaced only once the new query has been built. If that fails, runQuery() is
    // skipped, and the grid and m_query still belong together.
    return run([&] { m_query = TransferRecords(unitScopeOfVisibleUnits(), filter); }) && runQuery();
}

bool TFrm_dbd::runQuery()
{
    if (!run([this] { m_model->setQuery(db(), m_query.sql, m_query.params); })) {
        // Closing the model makes rowCount() answer 0 and slips() use an empty query, so nothing
        // can be deleted or printed from a list that failed to load.
        m_model->close();
        return false;
    }
    // The id is hidden but must stay in the result, because deleteCurrent() reads it to name the
    // record.
    DBGrid1->setColumnVisible(QStringLiteral("id"), false);
    return true;
}

int TFrm_dbd::rowCount() const
{
    return m_model->isOpen() ? m_model->totalRowCount() : 0;
}

bool TFrm_dbd::eventFilter(QObject *watched, QEvent *event)
{
    // The key is consumed even when nothing gets deleted, for example because no row is current or
    // the operator declined; the grid itself never handles Delete.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        deleteCurrent();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

bool TFrm_dbd::deleteCurrent()
{
    const int row = DBGrid1->currentRow();
    if (rowCount() == 0 || row < 0 || row >= m_model->rowCount())
        return false;
    if (!confirm(ui::Question::Remove, QStringLiteral("确定要删除这条调拨记录吗？")))
        return false;
    // The row noted before the question still holds here: when the message box closes, the form's
    // refresh touches the department choosers, not the grid.
    const int id = m_model->rawValue(row, QStringLiteral("id")).toInt();
    // The list is read again only after a successful deletion. The result covers both steps, so
    // false can also mean that the record is gone but the list could not be read again.
    return run([&] { DeleteTransferRecord(db(), unitScopeOfVisibleUnits(), id); }) && runQuery();
}

// Hands the query, not the grid's rows, to TransferSlips(). The title goes into the label first
// because the document takes its text from there.
bool TFrm_dbd::slips(report::LaidOutDocument &document)
{
    // before any query the slips are empty
    const ListQuery listed = m_model->isOpen() ? m_query : ListQuery();
    return run([&] {
        QRLabel_title->setText(TransferSlipTitle(db(), session().CurUnitCode));
        document = TransferSlips(db(), listed, QRLabel_title->text());
    });
}

bool TFrm_dbd::previewSlips()
{
    report::LaidOutDocument document;
    if (!slips(document))
        return false;
    // The modal preview holds this method until it is closed; only then are the department
    // choosers refilled.
    preview(document, true);
    loadDepartments();
    return true;
}

bool TFrm_dbd::printSlips()
{
    report::LaidOutDocument document;
    return slips(document) && print(document);
}

}  // namespace quorin::equipment

#include "moc_Frm_dbd.cpp"
