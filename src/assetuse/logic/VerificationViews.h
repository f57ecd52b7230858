#pragma once
// The two read-only views of the outside asset-verification system's database: its unit tree,
// one unit's declaration lines and declared items, and the sum of a unit with its whole subtree.
//
// The outside database is data, never code: every statement is the program's own with the unit
// codes bound, the owner ("gyqcuser", else "dbo") is one of those two fixed names, a table is read
// only when the catalogue shows it as a plain table (a view would run the outside code), rows are read
// under a read budget and checked (a code or name too long, an amount that is no number, a line
// or half that is no integer), and a row that does not fit refuses the whole step, leaving what
// the view shows as it was. Sums are made here from the checked figures, as the outside
// database holds none of this system's functions.

#include <functional>

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
class TDataM1;
}

namespace quorin::assetuse {

// What differs between the institutions' view and the administrative units' view.
struct VerificationLayout {
    int reportType = 1;                  // F_RPTTYPE: 1 public institutions, 0 administrative units
    QString commandName;                 // the form's name
    QString caption;
    QStringList pageCaptions;            // declaration page, item page
    int leftLines = 28;                  // lines 1..leftLines left, the next as many right: the
                                         // declaration sheet's halves (Declarations.h)
    QStringList leftLabels, rightLabels; // grid rows 4 on
    QList<int> greyLines;                // lines that never carry values, drawn filled
    bool preview = true;                 // "打印预览" previews the grid

    static constexpr int kFirstRow = 4;  // grid row of the first line of each half
    static constexpr int kColumns = 22;
    int gridRows() const { return leftLines + kFirstRow; }
    // The grid row and half (0 left, 1 right) a line number goes to, as on the declaration screen;
    // row -1 when outside the view.
    struct Place { int row = -1; int half = 0; };
    Place placeOfLine(int line) const;
};

const VerificationLayout &InstitutionVerificationLayout();
const VerificationLayout &AdministrativeVerificationLayout();

struct VerificationUnit {
    QString code, name;
};

// The unit a tree node's text "code.name" names: the code before the first ".", the name after
// it (at most 100 characters); the whole text is the code when there is no ".".
VerificationUnit UnitOfNodeText(const QString &text);
QString NodeTextOf(const VerificationUnit &unit);

// The item grid's texts of the loss type and the handling type.
QString PalTypeText(const QString &code);
QString DplTypeText(const QString &code);

struct VerificationDeclaration {
    // line number -> the nine amounts as shown (shortest decimal text; empty when none stored)
    QHash<int, QStringList> lines;
    QList<QStringList> items;   // the item grid's eight texts per item
};

inline constexpr int kVerificationAmounts = 9;

// What one step of the verification views reads at most: the rows of a statement and the items of
// a declaration, the units a subtree walk lists; and how many unit codes one statement names.
struct VerificationReadLimits {
    int rows = 200000;
    int units = 100000;
    int codesPerStatement = 500;
};

class VerificationSource {
public:
    static constexpr int kMaxText = 200;   // characters of one text column
    explicit VerificationSource(db::Database database, VerificationReadLimits limits = {})
        : m_db(std::move(database)), m_limits(limits) {}
    // The connection of the settings' verification role ("gzhs"). Refuses with
    // "请确定是否安装了资产核实系统" when it is not configured or cannot be opened.
    static VerificationSource open(TDataM1 &data);

    // The top of the unit tree: the first unit in the order of F_END, F_JS (the one row read), none
    // when the table is empty. Refuses with "请确定是否安装了资产核实系统" when the table is missing under both owners.
    QList<VerificationUnit> topUnit() const;
    // Leaves the operator's barred units out of the tree and of the sums (with what is reached only
    // through them, as in the unit trees).
    void leaveOut(const QStringList &barredUnits) { m_barred = QSet<QString>(barredUnits.cbegin(), barredUnits.cend()); }
    // The units whose parent is `code`, in the order the database returns them.
    QList<VerificationUnit> children(const QString &code) const;
    // `code` and, depth first, every unit below it, each once (a parent chain that loops back
    // lists its units once and ends).
    QStringList subtree(const QString &code) const;

    VerificationDeclaration declaration(const VerificationLayout &layout, const QString &code) const;
    // The chosen unit with its whole subtree: lines summed by line number, items of all units.
    VerificationDeclaration subtreeDeclaration(const VerificationLayout &layout, const QString &code) const;

    // The owner that answered last ("gyqcuser" or "dbo").
    QString owner() const { return m_owner; }

private:
    db::Database m_db;
    VerificationReadLimits m_limits;
    mutable QString m_owner = QStringLiteral("gyqcuser");
    QSet<QString> m_barred;
    mutable QHash<QString, QString> m_tableOwner;   // table -> the owner it stands under as a plain table
    // The owner ("gyqcuser", else "dbo") under which `table` is a plain table, looked up in the
    // catalogue before any statement names it: a view or any other kind of object would run the
    // outside system's code, so it is refused naming the table. Refuses with
    // "请确定是否安装了资产核实系统" when neither owner has the table.
    QString ownerOf(const QString &table) const;
    // Runs `sql` on `table` with "{owner}" replaced by the table's owner; hands each row (at most
    // the rows limit) to `row`. A failing statement reaches the caller.
    void read(const QString &table, const QString &sql, const QVariantList &params,
              const std::function<void(const QSqlRecord &)> &row) const;
    QList<VerificationUnit> units(const QString &sql, const QVariantList &params) const;
    void addLines(const VerificationLayout &layout, const QStringList &codes, QHash<int, QList<double>> *sums,
                  VerificationDeclaration *shown) const;
    void addItems(const VerificationLayout &layout, const QStringList &codes, VerificationDeclaration *into) const;
};

// The declaration grid's texts: four heading rows, then one row per line of each half (label,
// line number, nine amounts; the right half from column 11), as the view shows and exports them.
QList<QStringList> DeclarationGrid(const VerificationLayout &layout, const VerificationDeclaration &declaration);
// The item grid's texts: the heading row, then one row per item.
QList<QStringList> ItemGrid(const VerificationDeclaration &declaration);
// The declaration grid laid out as a printed table (the institutions' "打印预览").
report::LaidOutDocument DeclarationDocument(const VerificationLayout &layout, const QString &unitName,
                                            const QList<QStringList> &grid);

// Writes the grid's texts as a CSV file (UTF-8, cells quoted where they need it) through a
// temporary file renamed over the target, so a failed write leaves the old file whole. Refuses
// with a message naming the file when it cannot be written. UTF-8 with its byte-order mark.
void WriteGridCsv(const QString &path, const QList<QStringList> &rows);

}  // namespace quorin::assetuse
