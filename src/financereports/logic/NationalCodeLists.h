#pragma once
// The national code lists installed with the program under lsexcel/产权参数/ beside it: the
// administrative regions, the finance relationships, the industry codes and the organisation
// forms. Each file is a tree in the tree view's plain-text format (a line per node, the depth in
// leading TABs) whose node texts are code "." name "[" suffix and one closing character, as
// "110101.东城区[市辖区]". The files come from elsewhere: they are read within a budget.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/data/Units.h"
#include "core/util/ReadBudget.h"

namespace quorin::financereports {

// The kinds a caller asks the picker for.
inline const QString kRegionAddressKind = QStringLiteral("行政区划地址");   // a region and a typed address
inline const QString kRegionKind = QStringLiteral("行政区划");
inline const QString kFinanceRelationKind = QStringLiteral("财政关系");
inline const QString kIndustryKind = QStringLiteral("行业代码");
inline const QString kOrganisationFormKind = QStringLiteral("组织形式");

// The file of a kind relative to the program folder ("lsexcel/产权参数/行政区划.txt"); empty for
// a text that names no kind.
QString CodeListFile(const QString &kind);

// What a code list may hold: far more than the national lists (some four thousand regions),
// little enough that a damaged file costs no more than a moment.
ReadLimits CodeListLimits();

// The tree of a code list's bytes, counted against the budget; a limit passed is refused
// (Refusal) with the budget's sentence naming the file.
QList<UnitTreeNode> ParseCodeList(const QByteArray &bytes, ReadBudget &budget);

// The tree of the kind's file in the program folder; none for a text that names no kind. A file
// that is missing or cannot be read is refused with a message naming it.
QList<UnitTreeNode> ReadCodeList(const QString &kind);

// One entry of a list as the picker hands it back.
struct CodeEntry {
    QString code;     // the text before the first "."
    QString name;     // NodeName
    QString suffix;   // up to 100 characters after the first "[", without the closing one
    // code, four blanks, name: what the caller reads as the pick
    QString result() const { return code + QStringLiteral("    ") + name; }
};

// The name of a node text: of the first 100 characters after the first ".", the part before the
// first "["; empty when that part holds no "[".
QString CodeNodeName(const QString &text);
CodeEntry CodeEntryOfNode(const QString &text);

// The place name of a node given the texts of its path from the top (its own last): the names of
// its ancestors from the top down and its own, joined without separators, for a node of depth 0
// to 3; none for a deeper node, which leaves the place as it was.
std::optional<QString> PlaceName(const QStringList &path);

}  // namespace quorin::financereports
