/*
 * Joins the unit list, the search line and the window's selection into one panel. Opening and
 * searching both refill the list through its apply call, and the variant decides which query each
 * of them uses. When the list reports a chosen unit, selectCurrentUnit rebuilds the selection in
 * the database first and emits unitsSelected afterwards, so a listener that queries the selection
 * finds it already rebuilt. The constructor does not call openList, so whoever owns the panel has
 * to call it to fill the list.
 */
#include "assetuse/forms/UnitSelectionPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "ui/grid/DataGrid.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

UnitPanelVariant UnitPanelVariant::evaluations()
{
    UnitPanelVariant v;
    v.title = u"双击查询"_s;
    v.opensOwnCover = true;
    v.enterSearches = true;
    return v;
}

UnitPanelVariant UnitPanelVariant::publicResources()
{
    UnitPanelVariant v;
    v.searchEdit = u"select_dw"_s;
    v.searchCaption = u"模糊查找"_s;
    v.opensOwnCover = true;
    v.searchesCodeOrWholeText = true;
    v.marksUnitsWithChildren = true;
    v.enterSearches = true;
    v.depth = SelectionDepth::Children;
    return v;
}

namespace {

// Translates the variant into the settings the list takes at construction. With
// marksUnitsWithChildren the summary field is emptied, because the red marks then come from
// markUnitsWithChildren and not from the rows themselves.
ui::UnitListSource SourceOf(const UnitPanelVariant &variant)
{
    ui::UnitListSource source;
    source.serialCaption = variant.serialCaption;
    // the panel's units are chosen by a click; a double click chooses as the click does
    source.doubleClickDrillsDown = false;
    if (variant.marksUnitsWithChildren)
        source.summaryField.clear();
    return source;
}

}  // namespace

UnitSelectionPanel::UnitSelectionPanel(const db::Database &db, const Session &session, ScratchRun &chosen,
                                       const UnitPanelVariant &variant, const ui::FormPrompts &prompts, QWidget *parent)
    : QWidget(parent), m_db(db), m_session(session), m_chosen(chosen), m_variant(variant), m_prompts(prompts)
{
    m_list = new ui::UnitListPanel(db, session, SourceOf(variant), this);
    m_list->setObjectName(u"UnitSelectionPanel"_s);
    m_list->setSerialField(variant.serialField);
    // the ordinal is a short number: the unit's name gets the width of the narrow panel
    m_list->grid()->setColumnWidth(variant.serialField,
                                   m_list->grid()->fontMetrics().horizontalAdvance(variant.serialCaption) + 24);
    m_list->titleLabel()->setText(variant.title);
    m_list->titleLabel()->setStyleSheet(u"color: red"_s);

    auto *searchLabel = new QLabel(variant.searchCaption, this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(variant.searchEdit);
    searchLabel->setBuddy(m_search);
    m_searchButton = new QPushButton(u"回车"_s, this);
    m_searchButton->setObjectName(u"Button7"_s);
    // In a dialog Qt would otherwise let Enter press this button, even for a variant that leaves
    // enterSearches off.
    m_searchButton->setAutoDefault(false);

    auto *search = new QHBoxLayout;
    search->addWidget(searchLabel);
    search->addWidget(m_search, 1);
    search->addWidget(m_searchButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(search);
    layout->addWidget(m_list, 1);

    connect(m_searchButton, &QPushButton::clicked, this, &UnitSelectionPanel::searchUnits);
    if (variant.enterSearches)
        connect(m_search, &QLineEdit::returnPressed, this, &UnitSelectionPanel::searchUnits);
    // the unit highlighted is the one selected, however it came to be highlighted; a double click
    // highlights no other unit than its first click
    connect(m_list, &ui::UnitListPanel::unitChosen, this, [this] { selectCurrentUnit(); });
    // The marks are read again each time the list reports unitsReopened, so they follow the units
    // it lists after a search or a walk.
    if (variant.marksUnitsWithChildren)
        connect(m_list, &ui::UnitListPanel::unitsReopened, this, &UnitSelectionPanel::markUnitsWithChildren);
}

void UnitSelectionPanel::openList()
{
    if (m_variant.opensOwnCover)
        m_list->apply([](SharedQuery &units, const Session &session) {
            OpenOwnCover(units, session);
            return true;
        });
    else
        m_list->apply([](SharedQuery &units, const Session &session) {
            OpenUnitRecord(units, session, session.CurUnitCode);
            return true;
        });
}

// The search only refills the list. The selection follows when the list reports its new
// highlighted unit, so nothing is selected here directly.
void UnitSelectionPanel::searchUnits()
{
    const QString text = m_search->text();
    if (m_variant.searchesCodeOrWholeText) {
        m_list->apply([text](SharedQuery &units, const Session &session) {
            OpenUnitsByCodeOrName(units, session, text);
            return true;
        });
        return;
    }
    QString refusal;
    const bool listed = m_list->apply([text, &refusal](SharedQuery &units, const Session &session) {
        return OpenUnitsByNames(units, session, text, &refusal);
    });
    // Only a search turned down with a reason is told here; a false result without a text stays
    // silent at this point.
    if (!listed && !refusal.isEmpty())
        m_prompts.inform(window(), refusal);
}

QString UnitSelectionPanel::currentUnitCode() const
{
    // The code is trimmed so that blanks padding the stored value do not reach the selection.
    return m_list->units().hasCurrentRow() ? m_list->units().value(u"dwdm"_s).toString().trimmed() : QString();
}

// An empty code, from a list without a current row, is passed on as well, so that the old
// selection does not linger behind a list that highlights nothing. On a database error the method
// returns before the signal, and the form keeps showing what belongs to the former selection.
bool UnitSelectionPanel::selectCurrentUnit()
{
    const QString code = currentUnitCode();
    try {
        SelectClickedUnit(m_db, m_session, code, m_variant.depth, m_chosen);
    } catch (const db::DbError &e) {
        m_prompts.error(window(), e.message());
        return false;
    }
    emit unitsSelected(code);
    return true;
}

// A failed read is reported and leaves the marks unset; the list itself stays usable.
void UnitSelectionPanel::markUnitsWithChildren()
{
    try {
        m_list->model()->setMarkedCodes(u"a7"_s, UnitsWithChildren(m_db, m_session));
    } catch (const db::DbError &e) {
        m_prompts.error(window(), e.message());
    }
}

}  // namespace quorin::assetuse

#include "moc_UnitSelectionPanel.cpp"
