#pragma once
// The base of a register's disposal query form: the list of the disposals its query opens, their
// totals on the status line, the undo of the chosen disposal ("恢复原状", asked with the question
// naming it), and the detail table (previewed or printed) and write-off slips of the list shown.
//
// The register gives how a disposal is asked about and undone; each query hands the base the list,
// the totals text and the two prints of its criteria, so that the prints always cover the list
// shown.

#include <QLabel>
#include <QPointer>
#include <functional>

#include "assets/common/forms/QueryFormBase.h"
#include "report/LaidOutDocument.h"

namespace quorin::assets {

struct DisposalQueryDesign {
    QString idColumn = QStringLiteral("id");   // the list's column holding the disposal's row key
    // The undo's question naming the disposal; empty when it is gone.
    std::function<QString(const db::Database &db, int id)> undoQuestion;
    // Undoes the disposal in one transaction (refused as the register's logic says).
    std::function<void(const db::Database &db, const Session &session, int id)> undo;
};

class DisposalQueryFormBase : public QueryFormBase {
    Q_OBJECT
public:
    bool previewTable();   // the detail table of the list shown, previewed
    bool printTable();     // printed
    bool undo();           // "恢复原状" of the chosen disposal

protected:
    DisposalQueryFormBase(const ui::FormContext &context, QWidget *parent, const QString &objectName, const QString &title,
                          DisposalQueryDesign design);

    // A print of the listed disposals, for the scope of the units the operator may see.
    using DisposalPrint = std::function<report::LaidOutDocument(const UnitScope &scope)>;
    struct DisposalPrints {
        DisposalPrint detailTable;
        DisposalPrint writeOffSlips;
    };
    // Opens the list of the disposals of `units` (the unit chosen, or the units ticked), then shows
    // the totals on the status line and keeps the prints for the list shown; false (the status line
    // as it was) when the list or the totals failed.
    bool openDisposals(const ListSource &list, const std::function<QString(const UnitScope &scope)> &totalsText, QLabel *status,
                       DisposalPrints prints, const QStringList &units);
    // The disposals listed are those of the units the list chose: another unit highlighted there
    // empties the list and its totals.
    void followDisposalUnits(ui::UnitListPanel *list);
    // The write-off slips of the list shown, previewed; nothing when nothing is listed.
    bool previewWriteOffSlips() { return showPrint(true, false); }
    // The row key of the chosen disposal; 0 when none is chosen.
    int chosenDisposal() const;
    // Empties the list and its totals on the status line (a new search shows the result).
    void closeDisposals();

private:
    DisposalQueryDesign m_design;
    DisposalPrints m_prints;   // of the list shown
    QPointer<QLabel> m_status;   // where the totals of the list shown stand

    bool showPrint(bool slips, bool toPrinter);
};

}  // namespace quorin::assets
