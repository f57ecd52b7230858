/*
 * Produces the account of intangible assets for the current unit. runAccount gathers the criteria,
 * has the account computed into the scratch run m_run and opens the list on its rows; preview and
 * print then lay out those rows with the ticked columns, under a heading made from the criteria
 * and the status bar's total. The column boxes steer both the list and the printed page. The
 * scratch run lives as long as the form and is dropped by the destructor, which must come while
 * the database is still open.
 */
#include "assets/intangible/forms/Frm_wxmx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assets/intangible/logic/IntangibleAccount.h"
#include "assets/intangible/logic/IntangibleRegister.h"
#include "core/data/Session.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

TFrm_wxmx::TFrm_wxmx(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, u"Frm_wxmx"_s, u"无形资产财产账"_s)
{
    setReach(assets::ListReach::CurrentUnit);
    build();
    resize(1100, 660);
    ui::RefreshWhenShownOrActivated(this, [this] { refillLists(); });
}

TFrm_wxmx::~TFrm_wxmx()
{
    DropScratchRun(db(), m_run);
}

void TFrm_wxmx::build()
{
    auto *outer = new QVBoxLayout(this);
    addAccountHead(outer, u"无 形 资 产 财 产 账"_s);

    auto *body = new QHBoxLayout;
    auto *middle = new QVBoxLayout;
    middle->addWidget(buildList(IntangibleAccountListColumns(), this), 1);
    middle->addWidget(buildColumnChecks());
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    middle->addWidget(StatusBar1);
    body->addLayout(middle, 1);

    // Filled in by buildAccountCriteria, which therefore has to run before anything is given panel
    // as its parent.
    QWidget *panel = nullptr;
    QVBoxLayout *side = buildAccountCriteria(*this, panel, u"二级部门"_s, u"无形资产类型"_s);
    RadioButton1 = new QRadioButton(u"按编号排序"_s, panel);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    // An auto-exclusive radio button standing alone cannot be unticked by a click. Without that it
    // works as an on-off switch, so the order by number can be turned off again.
    RadioButton1->setAutoExclusive(false);
    addPeriod(side, panel, DateTimePicker1, DateTimePicker2);
    side->addWidget(RadioButton1);
    addTools(side, {
        {u"btnRun"_s, u"统计(&T)"_s, [this] { runAccount(); }},
        {u"btnPreview"_s, u"预览(&V)"_s, [this] { previewAccount(); }},
        {u"btnPrint"_s, u"打印(&P)"_s, [this] { printAccount(); }},
        {u"btnExcel"_s, u"导出Excel"_s, [this] { askAndExportList(u"无形资产财产账"_s); }},
        {u"btnExit"_s, u"退出(&X)"_s, [this] { close(); }},
    }, panel);
    body->addWidget(panel);
    outer->addLayout(body, 1);

    // Comes last, as the choosers and the date boxes must already exist when their names are
    // bound.
    for (QWidget *w : std::initializer_list<QWidget *>{ComboBox1, ComboBox2, DateTimePicker1, DateTimePicker2})
        bindField(w->objectName(), w);
}

QWidget *TFrm_wxmx::buildColumnChecks()
{
    auto *box = new QWidget(this);
    box->setObjectName(u"Panel_columns"_s);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    const assets::ListColumns columns = IntangibleAccountListColumns();
    for (int i = 0; i < columns.size(); ++i) {
        const QString field = columns.at(i).field;
        const QString caption = field == u"classifyno"_s ? u"分 类 号"_s : columns.at(i).caption;
        auto *check = new QCheckBox(caption, box);
        check->setObjectName(u"CheckBox_"_s + field);
        // Ticked before the signal is connected, so building the boxes does not touch the list.
        check->setChecked(true);
        // a column is shown in the list and printed while its box is ticked
        connect(check, &QCheckBox::toggled, this, [this, field](bool on) { DBGrid1->setColumnVisible(field, on); });
        // Seven boxes to a row: the one at index 9 goes to row 1, column 2, both counted from 0.
        grid->addWidget(check, i / 7, i % 7);
        columnChecks << check;
    }
    return box;
}

// Boxes and field names are matched by position alone, so IntangibleAccountListColumns, which the
// boxes are built from, and IntangibleAccountFields must keep the same order and length.
QStringList TFrm_wxmx::chosenFields() const
{
    QStringList fields;
    const QStringList all = IntangibleAccountFields();
    for (int i = 0; i < columnChecks.size(); ++i) {
        if (columnChecks.at(i)->isChecked())
            fields << all.at(i);
    }
    return fields;
}

void TFrm_wxmx::refillLists()
{
    QStringList departments;
    QStringList types;
    run([&] {
        departments = LoadIntangibleChoices(db()).secondLevel;
        types = IntangibleTypes(db());
    });
    // Read before the chooser is filled again, which may change its text. A type that is no longer
    // in the list gives -1 from findText, and so no choice; the department, by contrast, starts
    // empty after each refill.
    const QString type = ComboBox2->currentText();
    ui::FillChooser(ComboBox1, departments);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    ui::FillChooser(ComboBox2, types);
    ComboBox2->setCurrentIndex(ComboBox2->findText(type));
}

bool TFrm_wxmx::runAccount()
{
    IntangibleAccountRequest request;
    request.byDepartment = CheckBox1->isChecked();
    request.department = ComboBox1->currentText();
    request.byType = CheckBox2->isChecked();
    request.type = ComboBox2->currentText();
    request.byPeriod = CheckBox3->isChecked();
    request.startDate = ui::DateText(DateTimePicker1);
    request.endDate = ui::DateText(DateTimePicker2);
    request.byNumber = RadioButton1->isChecked();
    // Stays in scope until the method returns, so the notice covers the whole computation on the
    // failing path as well.
    ui::TjfmNotice notice(u"正在生成无形资产明细帐"_s, this);
    double total = 0;
    if (!openList([&](const UnitScope &scope) {
            // Must come before the rows are asked for, since they are read from the run that is
            // filled here. On failure the method returns early, and the status bar keeps its
            // earlier text.
            total = RunIntangibleAccount(db(), session(), scope, request, m_run);
            return IntangibleAccountRows(m_run);
        }))
        return false;
    // The ticks are applied once more to the newly opened list, so a column switched off before
    // the run stays hidden.
    const QStringList chosen = chosenFields();
    for (const QString &field : IntangibleAccountFields())
        DBGrid1->setColumnVisible(field, chosen.contains(field));
    StatusBar1->setText(IntangibleAccountStatusText(total));
    return true;
}

// The department and the period enter the heading just when their boxes are ticked. The total is
// taken from the status bar, where runAccount puts it, so that label's text is part of the printed
// page.
bool TFrm_wxmx::showAccount(Output output)
{
    AccountHeading heading;
    heading.unitLine = unitLine(m_unitLine);
    if (CheckBox1->isChecked())
        heading.departmentLine = u"部门:"_s + ComboBox1->currentText();
    if (CheckBox3->isChecked())
        heading.dateLine = u"时间："_s + ui::DateText(DateTimePicker1) + u"至"_s + ui::DateText(DateTimePicker2);
    heading.totalLine = StatusBar1->text();
    QList<PrintedColumn> columns;
    if (!run([&] { columns = PrintedAccountColumns(db(), chosenFields()); }))
        return false;
    return showRows(IntangibleAccountLayout(columns, heading), output);
}

bool TFrm_wxmx::previewAccount()
{
    return showAccount(Output::Preview);
}

bool TFrm_wxmx::printAccount()
{
    return showAccount(Output::Printer);
}

bool TFrm_wxmx::exportAccount(const QString &path)
{
    return exportList(path, false);
}

}  // namespace quorin::intangible

#include "moc_Frm_wxmx.cpp"
