/*
 * Runs the department summary over the visible units and shows its progress in two labels and two
 * bars. The grid is filled at construction and again after a successful run, so it then lists the
 * new state. The run reports back through two callbacks, one for units and one for tables; both
 * write to widgets directly and therefore have to be called in the GUI thread.
 */
#include "summary/forms/Frm_sbhz.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "summary/logic/SummaryUnits.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

Tfrm_sbhz::Tfrm_sbhz(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_sbhz"_s);
    setWindowTitle(u"主管部门汇总"_s);
    auto *outer = new QVBoxLayout(this);

    auto *labels = new QGridLayout;
    labels->addWidget(new QLabel(u"正在处理单位："_s, this), 0, 0);
    dwname = new QLabel(this);
    dwname->setObjectName(u"dwname"_s);
    labels->addWidget(dwname, 0, 1);
    labels->addWidget(new QLabel(u"正在处理数据表："_s, this), 1, 0);
    classname = new QLabel(this);
    classname->setObjectName(u"classname"_s);
    labels->addWidget(classname, 1, 1);
    labels->setColumnStretch(1, 1);
    outer->addLayout(labels);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    m_model = new ui::SqlGridModel(DBGrid1);
    // Captions are tied to the column names of the query, so a column renamed in
    // SummaryLibraryList() has to be renamed here too.
    m_model->setCaptions({{u"a1"_s, u"单位名称"_s}, {u"dwdm"_s, u"单位编码"_s}, {u"updwdm"_s, u"上级单位编码"_s}});
    DBGrid1->setModel(m_model);
    DBGrid1->setMinimumWidth(480);
    outer->addWidget(DBGrid1, 1);
    setMainList(DBGrid1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar2 = new QProgressBar(this);
    ProgressBar2->setObjectName(u"ProgressBar2"_s);
    for (QProgressBar *bar : {ProgressBar1, ProgressBar2}) {
        bar->setValue(0);
        outer->addWidget(bar);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Button1 = ui::NamedButton(u"Button1"_s, u"汇   总"_s, this);
    Button2 = ui::NamedButton(u"Button2"_s, u"取    消"_s, this);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    outer->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &Tfrm_sbhz::summarise);
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);

    // Comes last because it needs the model created above.
    openLibrary();
}

void Tfrm_sbhz::openLibrary()
{
    run([&] {
        // The visible units are asked for at each call, so a refill follows the scope of that
        // moment.
        const ListQuery list = SummaryLibraryList(unitScopeOfVisibleUnits());
        m_model->setQuery(db(), list.sql, list.params);
    });
}

bool Tfrm_sbhz::summarise()
{
    DepartmentSummaryProgress progress;
    progress.unit = [this](const QString &name, int place, int count) {
        dwname->setText(name);
        // The maximum goes first, because QProgressBar ignores a value outside its range: with an
        // old maximum of 5, place 8 of 10 would be dropped.
        ProgressBar1->setMaximum(count);
        ProgressBar1->setValue(place);
        // Lets the window redraw during the long call. User input is held back until later, so
        // neither button can act in the middle of the run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    progress.table = [this](const QString &table, int place, int count) {
        classname->setText(table);
        ProgressBar2->setMaximum(count);
        ProgressBar2->setValue(place);
    };
    // Enabled again before the result is tested, so the user can try once more after a failure.
    Button1->setEnabled(false);
    const bool done = run([&] { RunDepartmentSummary(db(), unitScopeOfVisibleUnits(), progress); });
    Button1->setEnabled(true);
    if (!done)
        return false;
    openLibrary();
    inform(DepartmentSummaryDoneText());
    return true;
}

}  // namespace quorin::summary

#include "moc_Frm_sbhz.cpp"
