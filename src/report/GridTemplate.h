#pragma once
// A grid template: the layout a report grid is loaded from (its size, fixed rows and columns,
// column widths, the text of every cell, merged blocks and each cell's background colour). The
// report windows keep their headings and line captions in these files, shipped with the program,
// and write their figures into the value cells by (column, row). A silver cell is a label cell:
// no loader writes a figure into it.
//
// The file is UTF-8 text, one statement per line ("#" starts a comment line):
//   size C R               columns and rows
//   fixed C R              fixed (heading) columns and rows
//   width C PX             a column's width in pixels
//   colour NAME C1,R1 C2,R2  background of a block: silver, green, white, yellow or #rrggbb
//   span C1,R1 C2,R2       a merged block
//   cell C,R TEXT          one cell's text (the rest of the line)
//   row R C TEXT|TEXT|...  texts of row R from column C on, "|" between cells

#include <QColor>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace quorin::report {

// The background of label cells and of value cells (the light green of the old layouts).
inline const QColor kLabelCellColour{0xC0, 0xC0, 0xC0};
inline const QColor kValueCellColour{0x9B, 0xE3, 0x9D};

struct GridTemplate {
    QString name;   // the file it came from, for messages
    int columns = 0;
    int rows = 0;
    int fixedColumns = 0;
    int fixedRows = 0;
    QHash<int, int> widths;                // column -> pixels
    QHash<QPoint, QString> texts;          // (column, row) -> text
    QList<QPair<QRect, QColor>> colours;   // later blocks paint over earlier ones
    QList<QRect> spans;

    QString text(int column, int row) const { return texts.value(QPoint(column, row)); }
    // The cell's background, invalid where the layout gives none.
    QColor background(int column, int row) const;
    bool isLabelCell(int column, int row) const { return background(column, row) == kLabelCellColour; }
};

// Reads a template's text; refuses (Refusal) with a Chinese message naming the file when a line
// is no statement, a position lies outside the grid, or the file is larger than a layout can be.
GridTemplate ParseGridTemplate(const QByteArray &content, const QString &name);

// The template shipped with the program under `path` ("lsexcel/grd/2013zcfzb.grd"; "\" or "/"),
// refused with "表样文件“…”不存在或无法读取" when there is none.
GridTemplate LoadGridTemplate(const QString &path);
bool GridTemplateExists(const QString &path);
// A template installed on disk rather than shipped (a file of the program folder the site puts
// there): read within the size a layout can be, named in messages by `name`; refused with
// "表样文件“…”不存在或无法读取" when the file cannot be read.
GridTemplate LoadGridTemplateFile(const QString &file, const QString &name);

// Gives the layout `rows` rows. Cutting it drops what lay below its new last row: texts, merged
// blocks that reach below it, and colour blocks that end up empty (the others are cut to it).
void KeepRows(GridTemplate &grid, int rows);

}  // namespace quorin::report
