/*
 * Two forms work on the same sheet of cells: one computes and saves the own unit's table, the
 * other only looks up tables already saved, unit by unit. The first remembers in m_loaded the
 * stored table and the end date it was read for, and passes it along with each save, so every
 * successful read, count or save has to keep that pair current. In both forms the database work
 * goes through run(), and a false result ends the step before its results are used.
 */
#include "quickreports/forms/ManagementStatisticsForm.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "quickreports/logic/ManagementStatistics.h"
#include "statistics/logic/ElevenClassTables.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

Tfrm_gyzcgl::Tfrm_gyzcgl(const ui::FormContext &context, QWidget *parent) : ManagementCellsForm(context, parent)
{
    setObjectName(u"frm_gyzcgl"_s);
    setWindowTitle(u"国有资产管理信息统计表"_s);
    QBoxLayout *outer = buildCells();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *compute = ui::CommandButton(u"Button1"_s, u"统        计"_s, this);
    QPushButton *show = ui::CommandButton(u"Button2"_s, u"预      览"_s, this);
    QPushButton *save = ui::CommandButton(u"Button3"_s, u"保     存"_s, this);
    QPushButton *exit = ui::CommandButton(u"Button4"_s, u"退     出"_s, this);
    for (QPushButton *b : {compute, show, save, exit})
        buttons->addWidget(b);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    connect(compute, &QPushButton::clicked, this, &Tfrm_gyzcgl::computeStatistics);
    connect(show, &QPushButton::clicked, this, &Tfrm_gyzcgl::previewReport);
    connect(save, &QPushButton::clicked, this, &Tfrm_gyzcgl::saveTable);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    resize(1010, 659);

    ClearCells();
    statistics::OwnUnitCover own;
    // When the cover cannot be read the form still opens, but without a unit name and with
    // m_loaded empty. The first save then finds a different end date and calls loadSaved() itself.
    if (!run([&] { own = statistics::ReadOwnUnitCover(db()); }))
        return;
    if (own.upperCode.trimmed().isEmpty()) {
        inform(statistics::MissingUpperCodeText());
        openCommand(u"单位基本信息"_s);
        // what was entered there is what the page and a save use
        run([&] { own = statistics::ReadOwnUnitCover(db()); });
    }
    m_unitName = own.name;
    loadSaved();
}

bool Tfrm_gyzcgl::loadSaved()
{
    // The date is taken once and stored beside the cells read for it, so the pair matches even if
    // the picker moves later. m_loaded is assigned only after a successful read; a failure leaves
    // the earlier pair in place.
    const QString end = ui::DateText(enddate);
    std::optional<QStringList> saved;
    if (!run([&] { saved = OwnManagementCells(db(), unitScopeOfVisibleUnits(), end); }))
        return false;
    m_loaded = {end, saved};
    return true;
}

bool Tfrm_gyzcgl::computeStatistics()
{
    // Starts from the texts on the screen because only some of the cells are computed; the typed
    // ones have to go through the list and come back. The screen is written only after the run
    // succeeded, so a failure loses nothing that was typed.
    QStringList cells = cellTexts();
    const QString start = ui::DateText(stratdate);
    const QString end = ui::DateText(enddate);
    // Declared before the run and kept to the end of the function, so it also spans the
    // loadSaved() call.
    ui::TjfmNotice shown(u"正在统计国有资产管理信息统计表"_s, this);
    if (!run([&] { ComputeManagementCells(db(), session(), unitScopeOfVisibleUnits(), start, end, cells); }))
        return false;
    setCellTexts(cells);
    // the table of this end date is what a save will replace
    return loadSaved();
}

bool Tfrm_gyzcgl::previewReport()
{
    return previewCells(m_unitName);
}

bool Tfrm_gyzcgl::saveTable()
{
    ManagementSave request{cellTexts(), ui::DateText(stratdate), ui::DateText(enddate), false, {}};
    // a table of an end date the form has not read yet: the one stored now is the one the question names
    if (m_loaded.end != request.end && !loadSaved())
        return false;
    // With an unchanged end date this is the table as last read, which may be older than the
    // database. The check below, in contrast, asks the database at the moment of saving.
    request.loaded = m_loaded.cells;
    bool saved = false;
    if (!run([&] { saved = ManagementTableSaved(db(), request.end); }))
        return false;
    if (saved) {
        if (!confirm(ui::Question::Change, ManagementReplaceQuestion()))
            return false;
        // Set only after the user agreed; without a stored table the request goes out with replace
        // still false.
        request.replace = true;
    }
    ManagementSaved outcome = ManagementSaved::Kept;
    std::optional<QStringList> stored;
    if (!run([&] { outcome = SaveManagementTable(db(), unitScopeOfVisibleUnits(), request, &stored); }))
        return false;
    // Kept is also the initial value of outcome. It ends the save without a notice and leaves
    // m_loaded as it was.
    if (outcome == ManagementSaved::Kept)
        return false;
    // What was just stored becomes the starting point of the next save, so saving twice for one
    // end date needs no new read in between.
    m_loaded = {request.end, stored};
    inform(ManagementSavedText(outcome));
    return true;
}

Tfrm_hzgyzcgl::Tfrm_hzgyzcgl(const ui::FormContext &context, QWidget *parent) : ManagementCellsForm(context, parent)
{
    setObjectName(u"frm_hzgyzcgl"_s);
    setWindowTitle(u"国有资产管理信息统计表"_s);
    QBoxLayout *outer = buildCells();
    // the unit tree beside the cells
    QWidget *cells = outer->itemAt(outer->count() - 1)->widget();
    // This only takes the sheet out of the layout; the splitter becomes its parent when it is
    // added there, and then fills the place it had.
    outer->removeWidget(cells);
    TreeView1 = new ui::UnitCheckTree(this);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setCheckable(false);
    auto *body = new QSplitter(this);
    body->addWidget(TreeView1);
    body->addWidget(cells);
    body->setStretchFactor(1, 1);
    body->setSizes({240, 900});
    outer->addWidget(body, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *show = ui::CommandButton(u"Button2"_s, u"预      览"_s, this);
    QPushButton *exit = ui::CommandButton(u"Button4"_s, u"退     出"_s, this);
    buttons->addWidget(show);
    buttons->addWidget(exit);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TreeView1Click(item); });
    connect(show, &QPushButton::clicked, this, &Tfrm_hzgyzcgl::previewReport);
    connect(exit, &QPushButton::clicked, this, &Tfrm_hzgyzcgl::askToClose);
    resize(1200, 659);

    ClearCells();
    run([&] { TreeView1->setUnits(UnitRecordTree(db(), session(), session().CurUnitCode)); });
}

bool Tfrm_hzgyzcgl::TreeView1Click(QTreeWidgetItem *item)
{
    // A missing item and one without a code are treated alike: the notice appears, and cells and
    // unit name stay untouched.
    const QString code = item ? item->data(0, ui::UnitCheckTree::CodeRole).toString().trimmed() : QString();
    if (code.isEmpty()) {
        inform(u"请导入下级单位或部门数据"_s);
        return false;
    }
    const QString end = ui::DateText(enddate);
    std::optional<QStringList> saved;
    QString name;
    // Table and name are read in one run, so a single failure check covers both.
    const bool read = run([&] {
        saved = SavedManagementCells(db(), unitScopeOfVisibleUnits(), code, end);
        name = UnitNameOf(db(), code);
    });
    // another unit's figures never stay on the screen
    ClearCells();
    if (!read)
        return false;
    // When no name is found, it is cut from the tree text: "001.Office[2]" loses everything up to
    // the first dot, giving "Office[2]", then everything from the bracket on, giving "Office".
    m_unitName = name.isEmpty() ? item->text(0).section(u'.', 1).section(u'[', 0, 0).trimmed() : name;
    // The name has already moved to the clicked unit, so a preview now prints the cleared cells
    // under that unit's name.
    if (!saved) {
        inform(u"%1没有截止日期为%2的国有资产管理信息统计表。"_s.arg(m_unitName, end));
        return false;
    }
    setCellTexts(*saved);
    return true;
}

bool Tfrm_hzgyzcgl::previewReport()
{
    return previewCells(m_unitName);
}

void Tfrm_hzgyzcgl::askToClose()
{
    if (confirm(ui::Question::Change, u"退出吗？"_s))
        close();
}

}  // namespace quorin::quickreports

#include "moc_ManagementStatisticsForm.cpp"
