#pragma once
// The unit panel on the left of the asset-use query forms: the unit list (上级, 下级 and the grid
// DBGrid3), the unit search ("单位查询", the search text and "回车"), and the selection the
// highlighted unit makes: the unit highlighted (clicked, or the one the list opens, searches or
// walks to) with the units below it become the window's selection list (its run of lsh), which
// every query of the form reads; a list that highlights none selects none. The forms differ in a
// few points, given as the panel's variant; a form connects unitsSelected to what it shows for the
// unit selected.

#include <QWidget>

#include "assetuse/logic/UnitSelection.h"
#include "ui/forms/FormContext.h"
#include "ui/units/UnitListPanel.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorin::assetuse {

struct UnitPanelVariant {
    QString title = QStringLiteral("树形显示");
    QString searchEdit = QStringLiteral("Edit2");
    QString searchCaption = QStringLiteral("单位查询");   // the label before the search text
    QString serialField = QStringLiteral("a9");       // the ordinal shown in the list
    QString serialCaption = QStringLiteral("序号");
    bool opensOwnCover = false;             // at opening the own unit's cover, not the current unit's row
    bool searchesCodeOrWholeText = false;   // the search text whole, in a unit's code or name
    bool marksUnitsWithChildren = false;    // red: a unit with units below it (else a summary unit)
    bool enterSearches = false;             // Enter in the search text presses "回车"
    SelectionDepth depth = SelectionDepth::Descendants;

    // The paid-use, income and document forms: the current unit, the name search, the whole subtree.
    static UnitPanelVariant queryForms() { return {}; }
    // The evaluation query: the own unit first, "双击查询", Enter searches.
    static UnitPanelVariant evaluations();
    // The public resources: the own unit first, the search of code or name, units with units below
    // them in red, a click selecting the unit with its direct children.
    static UnitPanelVariant publicResources();
};

class UnitSelectionPanel : public QWidget {
    Q_OBJECT
public:
    // The session and the window's choice of units (ui::Form::chosenUnits) must outlive the panel;
    // refusals and failures are told through the form's prompts.
    UnitSelectionPanel(const db::Database &db, const Session &session, ScratchRun &chosen, const UnitPanelVariant &variant,
                       const ui::FormPrompts &prompts, QWidget *parent = nullptr);

    // Fills the unit list as the form opens, for the session's current unit.
    void openList();
    // "回车": lists the units the search text finds.
    void searchUnits();
    // The window's selection becomes the highlighted unit and the units below it, or nothing when
    // none is highlighted. False (the selection as it was) when the database fails.
    bool selectCurrentUnit();

    ui::UnitListPanel *list() const { return m_list; }
    QLineEdit *searchEdit() const { return m_search; }
    QPushButton *searchButton() const { return m_searchButton; }
    // The dwdm of the current unit of the list; empty when none.
    QString currentUnitCode() const;

signals:
    // The window's selection list was rebuilt for the highlighted unit (empty: for none).
    void unitsSelected(const QString &unitCode);

private:
    const db::Database &m_db;
    const Session &m_session;
    ScratchRun &m_chosen;
    UnitPanelVariant m_variant;
    ui::FormPrompts m_prompts;
    ui::UnitListPanel *m_list = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_searchButton = nullptr;

    void markUnitsWithChildren();
};

}  // namespace quorin::assetuse
