#pragma once
// The inventory cover "预算单位清产核资报表" (fm, one row): the unit's name, the people responsible,
// its codes and kind, kept by the cover form, printed and exported as the comma-separated cover
// sheet of a spreadsheet (GBK, CRLF). The code trees of the institution classes (codetable1) and of
// the regions (codetable2, under the installation's root: the province's region code and name) and
// the department codes (codetable3) are offered as pick lists.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::inventory {

void DeclareCoverTables(db::SchemaRegistry &schema);

// The thirteen columns of fm in table order: dwmc, duty, optioner, phone, code, xzls, bmbz,
// officecode, officestate, officelevel, officezip, qt, type.
QStringList CoverColumns();
using CoverValues = QHash<QString, QString>;

// The stored cover; empty texts when there is none.
CoverValues ReadCover(const db::Database &db);
// Saves the cover: refused, naming the missing choice, without a unit nature ("officestate") or a
// budget level ("officelevel"); each text within its column. Inserts the row when fm is empty,
// else updates it. One transaction.
void SaveCover(const db::Database &db, const CoverValues &typed);

// The 25 lines of the exported cover, each ended by CR LF, in GBK. A value holding a comma, a
// quote or a line break is quoted (its quotes doubled), so every line keeps its nine cells.
QByteArray CoverExportText(const CoverValues &values);
// Writes the export to the file, replacing it only when the whole was written; refused with the
// reason otherwise.
void ExportCover(const QString &path, const CoverValues &values);

// The printed cover, A4 landscape.
report::LaidOutDocument CoverDocument(const CoverValues &values);

// A node of a code tree: its text and its children, sorted by text.
struct CodeTreeNode {
    QString text;
    QList<CodeTreeNode> children;
};
// Adds the path of texts below the top-level nodes, each level found among the children of the
// node reached (by its exact text) or added as the last child; the nodes already there stay as
// they are. An empty path adds nothing.
void AddTreePath(QList<CodeTreeNode> &roots, const QStringList &path);
// Sorts every level by text.
void SortTree(QList<CodeTreeNode> &roots);
// The institution classes (code1, code2 and name when not empty) and the regions (the root, code2,
// name of the rows whose code3 is not empty), each sorted.
QList<CodeTreeNode> InstitutionClassTree(const db::Database &db);
QList<CodeTreeNode> RegionTree(const db::Database &db, const QString &rootText);
// The region root of the installation (qmr.ini "设置"/"行政区划根"), "000000 全国" when not set.
QString RegionRootText();
// What a double-click on a node copies: the first six characters of its text.
QString NodeCode(const QString &nodeText);
// The department codes: code1, name.
ListQuery DepartmentCodeList();

}  // namespace quorin::inventory
