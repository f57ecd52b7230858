/*
 * Parses the line-based text of a grid layout into a GridTemplate, taken from the program's
 * resources or from a file on disk, and can cut or extend the result to a given number of rows.
 * Parsing is a single pass in which each position is checked against the size read so far, so the
 * size statement has to come before those that name columns or cells. A faulty statement throws a
 * Refusal, so a caller gets a complete template or none.
 */
#include "report/GridTemplate.h"

#include <QFile>

#include "core/data/Refusal.h"

namespace quorin::report {

namespace {

// A layout is a few hundred lines; anything far larger is no layout of ours.
constexpr qsizetype kMaxTemplateBytes = 4 * 1024 * 1024;
constexpr int kMaxGridSide = 2000;

QString TemplateFileName(const QString &path)
{
    QString name = path;
    // Resource paths know only "/", while callers may pass a path written with "\".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

[[noreturn]] void Refuse(const QString &name, int line, const QString &why)
{
    throw Refusal(QStringLiteral("表样文件“%1”第%2行有误：%3").arg(name).arg(line).arg(why));
}

// Reads "C,R" with the column as x and the row as y. The point is overwritten even when a number
// fails to parse, so callers test the result before using it.
bool ReadPoint(const QString &text, QPoint &point)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool okColumn = false;
    bool okRow = false;
    point = QPoint(parts[0].toInt(&okColumn), parts[1].toInt(&okRow));
    return okColumn && okRow;
}

// An invalid colour means the name is unknown, which the parser turns into a refusal. Silver has
// to give exactly kLabelCellColour, because isLabelCell compares for equality.
QColor ReadColour(const QString &text)
{
    if (text == QLatin1String("silver"))
        return kLabelCellColour;
    if (text == QLatin1String("green"))
        return kValueCellColour;
    if (text == QLatin1String("white"))
        return QColor(Qt::white);
    if (text == QLatin1String("yellow"))
        return QColor(0xFF, 0xFF, 0xE0);
    if (text.size() == 7 && text.startsWith(QLatin1Char('#')))
        return QColor::fromString(text);
    return {};
}

}  // namespace

QColor GridTemplate::background(int column, int row) const
{
    // Searched from the back, so the first hit is the block painted last: a green block listed
    // after a silver one that covers it answers green.
    for (auto it = colours.crbegin(); it != colours.crend(); ++it)
        if (it->first.contains(column, row))
            return it->second;
    return {};
}

GridTemplate ParseGridTemplate(const QByteArray &content, const QString &name)
{
    if (content.size() > kMaxTemplateBytes)
        throw Refusal(QStringLiteral("表样文件“%1”过大，不是本系统的表样。").arg(name));
    GridTemplate grid;
    grid.name = name;
    const QStringList lines = QString::fromUtf8(content).split(QLatin1Char('\n'));
    // Reads the grid's size at the moment of the call; before a size statement it is 0 by 0 and no
    // position passes.
    const auto inside = [&](const QPoint &p) {
        return p.x() >= 0 && p.y() >= 0 && p.x() < grid.columns && p.y() < grid.rows;
    };
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Files with CRLF line ends would otherwise carry the "\r" into the last text of a line.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Blank and comment lines may be indented, but a statement may not: a leading space leaves
        // its word empty and it is refused.
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        const int number = i + 1;
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QString word = line.left(space < 0 ? line.size() : space);
        const QString rest = space < 0 ? QString() : line.mid(space + 1);
        // Missing arguments are harmless below: value() then gives an empty string, whose toInt
        // reports failure.
        const QStringList args = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (word == QLatin1String("size") || word == QLatin1String("fixed")) {
            bool okC = false;
            bool okR = false;
            const int c = args.value(0).toInt(&okC);
            const int r = args.value(1).toInt(&okR);
            if (args.size() != 2 || !okC || !okR || c < 0 || r < 0 || c > kMaxGridSide || r > kMaxGridSide)
                Refuse(name, number, QStringLiteral("行列数不正确"));
            if (word == QLatin1String("size")) {
                grid.columns = c;
                grid.rows = r;
            } else {
                // A fixed statement ahead of size is measured against 0 by 0, so only "fixed 0 0"
                // would pass there.
                if (c > grid.columns || r > grid.rows)
                    Refuse(name, number, QStringLiteral("固定行列超出表格"));
                grid.fixedColumns = c;
                grid.fixedRows = r;
            }
        } else if (word == QLatin1String("width")) {
            bool okC = false;
            bool okW = false;
            const int c = args.value(0).toInt(&okC);
            const int w = args.value(1).toInt(&okW);
            if (args.size() != 2 || !okC || !okW || c < 0 || c >= grid.columns || w < 0 || w > 4000)
                Refuse(name, number, QStringLiteral("列宽不正确"));
            grid.widths.insert(c, w);
        } else if (word == QLatin1String("colour") || word == QLatin1String("span")) {
            const bool colour = word == QLatin1String("colour");
            // A colour statement has its name in front, so its corners are arguments 1 and 2;
            // those of a span are 0 and 1.
            const int first = colour ? 1 : 0;
            QPoint from;
            QPoint to;
            // The argument count is tested first, which keeps the indexing after it in range.
            if (args.size() != first + 2 || !ReadPoint(args[first], from) || !ReadPoint(args[first + 1], to)
                || !inside(from) || !inside(to) || to.x() < from.x() || to.y() < from.y())
                Refuse(name, number, QStringLiteral("单元格区域不正确"));
            // Both corners belong to the block: "1,2 3,4" covers three columns and three rows.
            const QRect block(from, to);
            if (colour) {
                const QColor c = ReadColour(args[0]);
                if (!c.isValid())
                    Refuse(name, number, QStringLiteral("颜色“%1”不可识别").arg(args[0]));
                grid.colours.append({block, c});
            } else {
                grid.spans.append(block);
            }
        } else if (word == QLatin1String("cell")) {
            // The text is cut from rest, not from args, so repeated spaces and bars inside it
            // survive. Without a text an empty one is stored, which clears an earlier text of the
            // cell.
            const qsizetype gap = rest.indexOf(QLatin1Char(' '));
            QPoint at;
            if (!ReadPoint(rest.left(gap < 0 ? rest.size() : gap), at) || !inside(at))
                Refuse(name, number, QStringLiteral("单元格位置不正确"));
            grid.texts.insert(at, gap < 0 ? QString() : rest.mid(gap + 1));
        } else if (word == QLatin1String("row")) {
            bool okR = false;
            bool okC = false;
            // This statement names the row before the column, the reverse of the "C,R" pairs,
            // hence the swap into QPoint(c, r).
            const int r = args.value(0).toInt(&okR);
            const int c = args.value(1).toInt(&okC);
            if (!okR || !okC || !inside(QPoint(c, r)))
                Refuse(name, number, QStringLiteral("行位置不正确"));
            // Finds the second space: in "4 1 A|B" the spaces stand at 1 and 3, so the texts begin
            // at 4. Row, column and texts are to be parted by single spaces.
            const qsizetype start = rest.indexOf(QLatin1Char(' '), rest.indexOf(QLatin1Char(' ')) + 1);
            const QStringList cells = start < 0 ? QStringList{QString()} : rest.mid(start + 1).split(QLatin1Char('|'));
            // Empty parts count towards the width too: "A||" takes three columns.
            if (c + cells.size() > grid.columns)
                Refuse(name, number, QStringLiteral("本行文字超出表格列数"));
            // An empty part leaves its cell as it was, so "A||C" from column 1 sets columns 1 and
            // 3 and does not touch 2.
            for (int k = 0; k < cells.size(); ++k)
                if (!cells[k].isEmpty())
                    grid.texts.insert(QPoint(c + k, r), cells[k]);
        } else {
            Refuse(name, number, QStringLiteral("不可识别的语句“%1”").arg(word.left(20)));
        }
    }
    return grid;
}

bool GridTemplateExists(const QString &path)
{
    return QFile::exists(QStringLiteral(":/") + TemplateFileName(path));
}

GridTemplate LoadGridTemplate(const QString &path)
{
    const QString name = TemplateFileName(path);
    QFile file(QStringLiteral(":/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal(QStringLiteral("表样文件“%1”不存在或无法读取").arg(name));
    // Reading one byte past the limit is enough for the parser to see that the file is too large,
    // without loading the rest.
    return ParseGridTemplate(file.read(kMaxTemplateBytes + 1), name);
}

GridTemplate LoadGridTemplateFile(const QString &file, const QString &name)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw Refusal(QStringLiteral("表样文件“%1”不存在或无法读取").arg(name));
    return ParseGridTemplate(in.read(kMaxTemplateBytes + 1), name);
}

void KeepRows(GridTemplate &grid, int rows)
{
    // Raising the row count has nothing to drop; the added rows start without texts, blocks or
    // colours.
    if (rows < grid.rows) {
        for (auto it = grid.texts.begin(); it != grid.texts.end();)
            it = it.key().y() >= rows ? grid.texts.erase(it) : std::next(it);
        const QRect kept(0, 0, grid.columns, rows);
        QList<QRect> spans;
        // A merged block has to lie wholly inside. Cut to 10 rows, a span over rows 8 to 11 goes,
        // while a colour block over the same rows shrinks to 8 and 9.
        for (const QRect &span : std::as_const(grid.spans))
            if (kept.contains(span))
                spans << span;
        grid.spans = spans;
        QList<QPair<QRect, QColor>> colours;
        // Blocks that do not meet the kept area intersect to an invalid rectangle and drop out.
        // The order of the others stays, as background() depends on it.
        for (const auto &[block, colour] : std::as_const(grid.colours))
            if (const QRect inside = block.intersected(kept); inside.isValid())
                colours.append({inside, colour});
        grid.colours = colours;
    }
    grid.rows = rows;
}

}  // namespace quorin::report
