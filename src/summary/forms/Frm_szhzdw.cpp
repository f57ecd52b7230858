/*
 * Lets the operator collect units from the library into a list and save that list. m_chosen is the
 * working copy: the move buttons change it in memory and showChosen rebuilds both list boxes from
 * it, so a list row is always an index into m_chosen. m_loaded keeps the state last read or saved
 * and goes along with the next save. The database is written by save() alone.
 */
#include "summary/forms/Frm_szhzdw.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

Tfrm_szhzdw::Tfrm_szhzdw(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_szhzdw"_s);
    setWindowTitle(u"汇总单位设置"_s);
    auto *outer = new QVBoxLayout(this);
    auto *sides = new QHBoxLayout;
    outer->addLayout(sides, 1);

    auto *all = new QGroupBox(u"全部单位列表"_s, this);
    all->setObjectName(u"GroupBox1"_s);
    auto *allLayout = new QVBoxLayout(all);
    units = new ui::UnitListPanel(db(), session(), all);
    units->upButton()->setObjectName(u"BitBtn6"_s);
    units->downButton()->setObjectName(u"BitBtn7"_s);
    allLayout->addWidget(units);
    sides->addWidget(all, 1);
    // the unit's name alone; its codes stay hidden
    connect(units, &ui::UnitListPanel::unitsReopened, this, [this] { units->grid()->showOnlyFields({u"a1"_s}); });

    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    Button1 = ui::NamedButton(u"Button1"_s, u"-->"_s, this);
    Button2 = ui::NamedButton(u"Button2"_s, u"-->>"_s, this);
    Button3 = ui::NamedButton(u"Button3"_s, u"<<--"_s, this);
    Button4 = ui::NamedButton(u"Button4"_s, u"<--"_s, this);
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        moves->addWidget(b);
    moves->addStretch(1);
    sides->addLayout(moves);

    auto *chosenBox = new QGroupBox(u"汇总单位列表"_s, this);
    auto *chosenLayout = new QVBoxLayout(chosenBox);
    ListBox1 = new QListWidget(chosenBox);
    ListBox1->setObjectName(u"ListBox1"_s);
    ListBox2 = new QListWidget(chosenBox);
    ListBox2->setObjectName(u"ListBox2"_s);
    // Filled in step with ListBox1, so the same row number gives a name and its code.
    ListBox2->hide();
    chosenLayout->addWidget(ListBox1);
    chosenLayout->addWidget(ListBox2);
    sides->addWidget(chosenBox, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Button5 = ui::NamedButton(u"Button5"_s, u"保  存"_s, this);
    Button6 = ui::NamedButton(u"Button6"_s, u"退  出"_s, this);
    buttons->addWidget(Button5);
    buttons->addWidget(Button6);
    outer->addLayout(buttons);
    setMainList(units->grid());

    connect(Button1, &QPushButton::clicked, this, &Tfrm_szhzdw::addCurrentUnit);
    connect(Button2, &QPushButton::clicked, this, &Tfrm_szhzdw::addListedUnits);
    connect(Button3, &QPushButton::clicked, this, &Tfrm_szhzdw::clearChosen);
    connect(Button4, &QPushButton::clicked, this, &Tfrm_szhzdw::removeSelectedUnit);
    connect(Button5, &QPushButton::clicked, this, &Tfrm_szhzdw::save);
    connect(Button6, &QPushButton::clicked, this, &QDialog::close);

    run([&] {
        // unitsReopened is already connected here, so the names-only column choice can take effect
        // from the first opening on.
        units->openUnit(QString());
        m_chosen = SavedSummaryUnits(db(), unitScopeOfVisibleUnits());
        // The starting point for the first save; from then on m_chosen may drift away from it.
        m_loaded = m_chosen;
    });
    showChosen();
}

void Tfrm_szhzdw::showChosen()
{
    // Read before clear(), which resets the current row to -1.
    const int at = ListBox1->currentRow();
    ListBox1->clear();
    ListBox2->clear();
    for (const ChosenSummaryUnit &u : m_chosen) {
        ListBox1->addItem(u.name);
        ListBox2->addItem(u.code);
    }
    // Keeps the selection near its old place. With three units and row 2 removed, row 2 is bounded
    // to 1, the new last one; with no earlier selection, -1 becomes 0.
    if (!m_chosen.isEmpty())
        ListBox1->setCurrentRow(qBound(0, at, int(m_chosen.size()) - 1));
}

void Tfrm_szhzdw::addCurrentUnit()
{
    const SharedQuery &q = units->units();
    if (!q.hasCurrentRow())
        return;
    // Code first, then name: a7 is shown through ListBox2 and a1 through ListBox1. Both are
    // trimmed here and in addListedUnits, so the same unit gives the same texts on either path.
    const ChosenSummaryUnit unit{q.value(u"a7"_s).toString().trimmed(), q.value(u"a1"_s).toString().trimmed()};
    if (!AddSummaryUnit(m_chosen, unit)) {
        inform(SummaryUnitPresentText());
        return;
    }
    showChosen();
    // Overrides the position showChosen kept, so the last entry is selected.
    ListBox1->setCurrentRow(int(m_chosen.size()) - 1);
}

// Goes through the listed rows and ignores the result of AddSummaryUnit, so a refused unit is
// passed over without the message addCurrentUnit gives.
void Tfrm_szhzdw::addListedUnits()
{
    const SharedQuery &q = units->units();
    for (int row = 0; row < q.rowCount(); ++row)
        AddSummaryUnit(m_chosen,
                       ChosenSummaryUnit{q.valueAt(row, u"a7"_s).toString().trimmed(), q.valueAt(row, u"a1"_s).toString().trimmed()});
    showChosen();
}

// Empties the working copy; the saved list stays as it is until save().
void Tfrm_szhzdw::clearChosen()
{
    m_chosen.clear();
    showChosen();
}

void Tfrm_szhzdw::removeSelectedUnit()
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    // Falls back to the current row when nothing is selected. An empty list gives -1, which the
    // check below turns into no action.
    const int at = selected.isEmpty() ? ListBox1->currentRow() : ListBox1->indexFromItem(selected.first()).row();
    if (at < 0 || at >= m_chosen.size())
        return;
    m_chosen.removeAt(at);
    showChosen();
}

bool Tfrm_szhzdw::save()
{
    // The returned list becomes the basis of the next save. If saving fails, the assignment isn't
    // reached and m_loaded still holds the earlier state.
    return run([&] { m_loaded = SaveSummaryUnits(db(), unitScopeOfVisibleUnits(), m_chosen, m_loaded); });
}

}  // namespace quorin::summary

#include "moc_Frm_szhzdw.cpp"
