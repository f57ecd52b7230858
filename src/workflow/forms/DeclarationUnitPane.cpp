/*
 * Shows the list of units beside a form and turns a click into that form's chosen units. The
 * constructor sets up the list page, opens it on the session's unit and picks that unit at once.
 * Later picks come only from unitClicked, which runs pickCurrentUnit() and, if that succeeds,
 * emits unitsPicked() so that the owner can read its list again. Database work goes through the
 * form's run(), whose false result ends the step.
 */
#include "workflow/forms/DeclarationUnitPane.h"

#include <QLineEdit>

#include "core/data/Session.h"
#include "ui/forms/Form.h"
#include "ui/units/UnitListPanel.h"
#include "workflow/logic/DeclarationLists.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// Only the heading of the serial column differs from a default source.
ui::UnitListSource CodedUnits(const QString &serialCaption)
{
    ui::UnitListSource source;
    source.serialCaption = serialCaption;
    return source;
}

}  // namespace

DeclarationUnitPane::DeclarationUnitPane(ui::Form &form, QWidget *parent, const QString &serialCaption)
    : ui::UnitPane(form.db(), form.session(), parent), m_form(form)
{
    addListPage({.caption = u"树形结构"_s,
                 .pageName = u"TabSheet5"_s,
                 .serialField = u"shenh"_s,
                 .search = true,
                 .searchLabel = u"单位查询"_s,
                 .searchLabelName = u"Label1"_s,
                 .searchEdit = u"Edit1"_s,
                 .searchButton = u"Button1"_s,
                 .source = CodedUnits(serialCaption)});
    units->model()->setCaption(u"a1"_s, u"单位名称"_s);
    // the name column within the pane, so that its centred title is seen beside the serials
    units->grid()->setColumnWidth(u"a1"_s, kNameWidth);
    // A search moves the list but emits no unitsPicked(), so the owner's list stays as it is.
    connect(this, &ui::UnitPane::searchAsked, this, [this] { searchUnits(); });
    connect(this, &ui::UnitPane::unitClicked, this, [this] {
        if (pickCurrentUnit())
            emit unitsPicked();
    });
    // the operator's unit is shown and picked with the units below it, so that a level sees at once
    // what waits for its decision; a click picks another
    const Session &session = m_form.session();
    // The pick is made only when the list opened and the session names both a user and a unit. It
    // calls pickCurrentUnit() directly, without the signal: the owner is still constructing the
    // pane and cannot be connected yet, so it must do its own first read.
    if (m_form.run([this] { units->openUnit(m_form.session().CurUnitCode); }) && !session.CurUserID.isEmpty()
        && !session.CurUnitCode.isEmpty())
        pickCurrentUnit();
}

// Returns true only when a unit was found. A message is told only for a search that ran and found
// nothing.
bool DeclarationUnitPane::searchUnits()
{
    QString message;
    bool found = false;
    if (!m_form.run([&] { found = units->openByNames(searchEdit->text(), &message); }))
        return false;
    if (!found && !message.isEmpty())
        m_form.inform(message);
    return found;
}

// Writes into the chosenUnits() of the owning form, the same object its queries read afterwards.
// An empty code stops before the database is touched, and the earlier pick stays.
bool DeclarationUnitPane::pickCurrentUnit()
{
    const QString code = currentUnitCode();
    if (code.isEmpty())
        return false;
    return m_form.run([&] { PickDeclarationUnits(m_form.db(), m_form.session(), code, m_form.chosenUnits()); });
}

QString DeclarationUnitPane::currentUnitName() const
{
    return units->units().value(u"a1"_s).toString().trimmed();
}

QString DeclarationUnitPane::currentUnitCode() const
{
    return units->units().value(u"dwdm"_s).toString().trimmed();
}

}  // namespace quorin::workflow

#include "moc_DeclarationUnitPane.cpp"
