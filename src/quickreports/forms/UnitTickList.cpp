/*
 * Fills a list with unit entries to tick and reads the ticked ones back as unit codes. No code is
 * stored with an entry; it is taken from the text again, so the texts must stay readable for
 * UnitCodeOfNodeText().
 */
#include "quickreports/forms/UnitTickList.h"

#include <QListWidget>

#include "core/data/Units.h"

namespace quorin::quickreports {

void ListUnitsToTick(QListWidget *list, const QStringList &items)
{
    list->clear();
    for (const QString &text : items) {
        auto *entry = new QListWidgetItem(text, list);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // The flag alone shows no box; Qt draws one only once a check state is set.
        entry->setCheckState(Qt::Unchecked);
    }
}

void InvertTicks(QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *entry = list->item(i);
        entry->setCheckState(entry->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

QStringList TickedUnitCodes(const QListWidget *list)
{
    QStringList ticked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ticked << UnitCodeOfNodeText(list->item(i)->text());
    return ticked;
}

}  // namespace quorin::quickreports
