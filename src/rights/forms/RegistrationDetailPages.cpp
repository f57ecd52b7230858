/*
 * Builds the detail grids on the registration form's list pages and runs the tool window that
 * previews or exports them. When the form reports that a unit was shown or cleared, the pages
 * object turns the unit's level code, the year and the list kind into one request, opens the grids
 * from it and keeps it. The print window holds a pointer to that kept request, so it prints what
 * the grids were opened with, even if the year box has changed since. Closing the lists empties
 * the request, which in turn stops printing and the certificate.
 */
#include "rights/forms/RegistrationDetailPages.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "core/data/DataModule.h"
#include "core/db/Failures.h"
#include "report/LaidOutDocument.h"
#include "rights/forms/Tfrm_cqdj.h"
#include "rights/logic/RegistrationPrints.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/TabOrder.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::rights {

using namespace Qt::StringLiterals;

namespace {

const QString kNoUnit = u"没有单位信息"_s;

}  // namespace

// The request behind loaded is read at each run and not copied, so it must outlive the window; it
// is a member of RegistrationDetailPages, which changes it as units are opened and closed.
RegistrationPrintWindow::RegistrationPrintWindow(Tfrm_cqdj &form, const RegistrationListRequest *loaded,
                                                 QWidget *parent)
    : QDialog(parent, Qt::Tool), m_form(form), m_loaded(loaded)
{
    setObjectName(u"RegistrationPrintWindow"_s);
    setWindowTitle(u"报表操作"_s);
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(u"操作方式"_s, this);
    group->setObjectName(u"RadioGroup1"_s);
    auto *choices = new QVBoxLayout(group);
    // The order must match the enum Operation, because operation() casts a button's index to it:
    // the third button, index 2, is ExportCurrent.
    const QStringList captions = {u"打印预览当前页"_s, u"打印预览单位所有页"_s, u"导Excel(当前页)"_s,
                                  u"导Excel(所有页)"_s};
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto *choice = new QRadioButton(captions.at(i), group);
        choice->setObjectName(u"RadioButton%1"_s.arg(i + 1));
        choices->addWidget(choice);
        m_choices << choice;
    }
    layout->addWidget(group);
    auto *buttons = new QHBoxLayout;
    auto *run = new QPushButton(u"确  定"_s, this);
    run->setObjectName(u"Button6"_s);
    auto *certificate = new QPushButton(u"产权证"_s, this);
    certificate->setObjectName(u"BitBtn1"_s);
    auto *cancel = new QPushButton(u"取  消"_s, this);
    cancel->setObjectName(u"Button5"_s);
    // Without auto-default, pressing Enter in the dialog does not trigger one of these buttons.
    for (QPushButton *b : {run, certificate, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    ui::SetTabOrderOnFirstShow(this);
    // This needs m_choices filled, since reset() takes the first button of the list.
    reset();
    connect(run, &QPushButton::clicked, this, &RegistrationPrintWindow::runChosen);
    connect(certificate, &QPushButton::clicked, this, &RegistrationPrintWindow::showCertificate);
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
}

void RegistrationPrintWindow::reset()
{
    m_choices.first()->setChecked(true);
}

// The search starts at index 1, and PreviewCurrent is the answer when none of the later buttons is
// checked, so the result is a valid Operation even with no choice made.
RegistrationPrintWindow::Operation RegistrationPrintWindow::operation() const
{
    for (qsizetype i = 1; i < m_choices.size(); ++i)
        if (m_choices.at(i)->isChecked())
            return Operation(i);
    return Operation::PreviewCurrent;
}

void RegistrationPrintWindow::runChosen()
{
    // the lists print as they were loaded with the sheet: its unit, year and list kind
    if (m_form.selectedUnit().isEmpty() || m_loaded->levelCode.isEmpty()) {
        m_form.inform(kNoUnit);
        return;
    }
    // Year, level code and list kind come from the kept request, while the unit's name comes from
    // the sheet's box e1.
    RegistrationPrintRequest request;
    request.year = m_loaded->year;
    request.levelCode = m_loaded->levelCode;
    request.viewMode = m_loaded->viewMode;
    request.unitName = m_form.sheetUnitName();
    // The choice is read once and used twice: its "all" half widens the page list, its "preview"
    // half selects the output. ExportAll, for example, asks for all pages and then skips the
    // preview branch.
    const Operation op = operation();
    const QList<int> pages =
        RegistrationPrintPages(m_form.currentPage(), op == Operation::PreviewAll || op == Operation::ExportAll);
    const UnitScope scope = m_form.unitScopeOfVisibleUnits();
    if (op == Operation::PreviewCurrent || op == Operation::PreviewAll) {
        report::LaidOutDocument set;
        if (m_form.run([&] { set = RegistrationPrintSet(m_form.db(), scope, request, pages); }))
            m_form.preview(set, true);
        return;
    }
    // a cancelled file dialog writes nothing
    const QString path = ui::AskExcelSavePath(this, request.unitName.trimmed());
    if (path.isEmpty())
        return;
    // The message that names the saved file appears only when run reports success.
    if (m_form.run([&] { WriteRegistrationWorkbook(m_form.db(), scope, request, pages, path); }))
        m_form.inform(ui::SavedFileText(path));
}

void RegistrationPrintWindow::showCertificate()
{
    const QVariantMap unit = m_form.selectedUnit();
    // the year the sheet and the lists were loaded for, as the lists print
    const QString year = m_loaded->year;
    // The kept request has an empty year after closeLists(), so there is no certificate while the
    // lists are closed, even if a unit is highlighted.
    if (unit.isEmpty() || year.isEmpty())
        return;
    // An empty optional after a successful run means there is no certificate to show, and the
    // method then ends without a message; a failed run returns earlier.
    std::optional<report::LaidOutDocument> certificate;
    const UnitScope scope = m_form.unitScopeOfVisibleUnits();
    if (!m_form.run([&] {
            certificate = RegistrationCertificate(m_form.db(), scope, unit.value(u"a7"_s).toString().trimmed(),
                                                  unit.value(u"a1"_s).toString().trimmed(), year);
        }))
        return;
    if (certificate)
        m_form.preview(*certificate, true);
}

// The form must have built its pages and tool bar before this runs, as the grids go into the
// layouts of its pages and ToolButton16 is connected here. The form owns this object as its
// QObject parent.
RegistrationDetailPages::RegistrationDetailPages(Tfrm_cqdj &form) : QObject(&form), m_form(form)
{
    // The address of the list element is kept in m_lists, so the elements must stay in place as
    // long as this object lives.
    for (const RegistrationList &list : RegistrationLists()) {
        QWidget *page = form.page(list.page);
        auto *grid = new ui::DataGrid(page);
        grid->setObjectName(list.grid);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        auto *model = new ui::SqlGridModel(grid);
        grid->setModel(model);
        QHash<QString, QString> captions;
        QStringList shown;
        for (const auto &[field, caption] : list.leading) {
            captions.insert(field, caption);
            shown << field;
        }
        // Columns of the design follow the leading ones, which fixes the order of shown. A column
        // without a caption gets no entry there and so is left out of the grid.
        for (const annualworkbench::ListColumn &c : list.design.columns) {
            if (c.caption.isEmpty())
                continue;
            captions.insert(c.field, c.caption);
            shown << c.field;
        }
        model->setCaptions(captions);
        grid->setFrozenColumns(list.frozen);
        // the footer counts the rows where the list asks for it; a sum of the figures would count
        // every row twice, once as itself and once in its unit's subtotals
        if (!list.countField.isEmpty())
            grid->setCountField(list.countField);
        page->layout()->addWidget(grid);
        m_lists << ListView{&list, grid, model, shown};
    }
    // The window is made once and reused. It receives the address of m_loaded, so later
    // assignments to that member reach it without another call.
    m_print = new RegistrationPrintWindow(form, &m_loaded, &form);
    m_print->hide();
    // The signal comes after a load and after a clearing alike; openDetailLists() tells the two
    // apart by looking at the selected unit.
    connect(&form, &Tfrm_cqdj::unitShown, this, &RegistrationDetailPages::openDetailLists);
    connect(form.ToolButton16, &QToolButton::clicked, this, &RegistrationDetailPages::showPrintWindow);
}

// An unknown key gives a null pointer, so callers have to test the result.
ui::DataGrid *RegistrationDetailPages::grid(const QString &key) const
{
    for (const ListView &l : m_lists)
        if (l.list->key == key)
            return l.grid;
    return nullptr;
}

void RegistrationDetailPages::closeLists()
{
    // Emptying the request together with the grids keeps the print window in step: its test for an
    // empty level code then refuses to print.
    m_loaded = RegistrationListRequest();
    for (const ListView &l : std::as_const(m_lists))
        l.model->close();
}

void RegistrationDetailPages::openDetailLists()
{
    const QVariantMap unit = m_form.selectedUnit();
    const QString level = unit.value(u"xx_1"_s).toString().trimmed();
    // no unit (or one without a level code) would stand for every unit
    if (unit.isEmpty() || level.isEmpty()) {
        closeLists();
        return;
    }
    RegistrationListRequest request;
    request.year = m_form.year().trimmed();
    request.levelCode = level;
    request.viewMode = m_form.listKind();
    try {
        // The queries for all lists are prepared in one call and looked up by the list's key, so a
        // failure here happens before any grid has been changed.
        const QHash<QString, ListQuery> queries =
            RegistrationListQueries(m_form.db(), m_form.unitScopeOfVisibleUnits(), request);
        for (const ListView &l : std::as_const(m_lists)) {
            const ListQuery q = queries.value(l.list->key);
            l.model->setQuery(m_form.db(), q.sql, q.params);
            // the leading columns and the list's own; the row's identity, level and kind stay hidden
            l.grid->showOnlyFields(l.shown);
            // A column may have a caption and still be marked hidden. Such a field is in shown, so
            // it has to be hidden after showOnlyFields().
            for (const annualworkbench::ListColumn &c : l.list->design.columns)
                if (c.hidden)
                    l.grid->setColumnVisible(c.field, false);
        }
        // The request is kept only once every list has opened. If the third list fails, for
        // example, the first two already hold the new unit's rows, and the handler closes them all
        // rather than leave a mix of units.
        m_loaded = request;
    } catch (const db::DbError &e) {
        closeLists();
        m_form.showError(e.message());
    }
}

void RegistrationDetailPages::showPrintWindow()
{
    // The window is kept between uses, so the choice is put back to the first one at each opening;
    // raise() brings it forward when it was already open.
    m_print->reset();
    m_print->show();
    m_print->raise();
}

}  // namespace quorin::rights
