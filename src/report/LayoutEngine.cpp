/*
 * Turns a report layout and its data rows into positioned items on pages. One Engine works on a
 * single output document: run() walks the rows, opens and closes groups as their keys change, and
 * sends bands through place(), which breaks pages and moves the cursor m_y. The emit methods
 * append items to the page that m_page names, so m_page must be right before anything is emitted.
 * Page footers and the total page count depend on the finished pages, so they come last, in that
 * order.
 */
#include "report/LayoutEngine.h"

#include <QHash>

namespace quorin::report {

namespace {

// Rows [first, last] that a band's totals cover; first < 0 means none.
struct Scope {
    int first = -1;
    int last = -1;
    // Both ends are inclusive: rows 3 to 5 count as 3.
    int count() const { return first < 0 ? 0 : last - first + 1; }
};

// Slack for comparing summed band heights, so that a band that fits exactly is not pushed to a new
// page by floating-point rounding.
constexpr double kEpsilon = 0.001;   // mm

// Good for one run(): the document, page rows and pending counts are appended to and never
// cleared. Layout and data are held by reference and must outlive the run.
class Engine {
public:
    Engine(const ReportLayout &layout, const ReportData &data, const QDateTime &printedAt)
        : m_layout(layout), m_data(data), m_printedAt(printedAt), m_pageSize(layout.paper.sizeMm())
    {
    }

    LaidOutDocument run();

private:
    const ReportLayout &m_layout;
    const ReportData &m_data;
    QDateTime m_printedAt;
    QSizeF m_pageSize;
    LaidOutDocument m_doc;
    // Runs parallel to m_doc.pages; startPage() appends to both, so one page index serves both
    // lists.
    QList<Scope> m_pageRows;          // detail rows printed on each page
    // Positions stay valid because items are appended to a page, never inserted or removed.
    QList<QPair<int, int>> m_pendingPageCount;   // (page, item) holding {pages}
    // Column index by field name, filled on first use; a negative index is kept too, so an unknown
    // field is looked up once.
    QHash<QString, int> m_columns;
    double m_y = 0;
    double m_bodyTop = 0;             // where the first band under the headers starts
    int m_row = -1;                   // the data row the page headers see
    int m_page = -1;                  // the page being filled

    double bottom() const;
    void startPage();
    void place(const Band &band, int row, Scope scope, double keepWith = 0);
    void emitBand(const Band &band, double top, int row, Scope scope);
    void emitElement(const Element &element, const QPointF &origin, int row, Scope scope);
    void emitText(const Element &element, const QRectF &rect, const QString &text, bool needsPageCount);
    void emitDigits(const Element &element, const QRectF &rect, const QVariant &amount);
    void emitFrame(const QRectF &rect, Qt::Edges sides, const Pen &pen);
    void emitLine(const QPointF &from, const QPointF &to, const Pen &pen);
    QVariant fieldValue(int row, const QString &field);
    QVariant valueOf(const Element &element, int row);
    QVariant aggregate(const Element &element, Scope scope);
    QString literal(const QString &text) const;
    QString groupKey(const Group &group, int row);
    void placeFooters();
};

// The lowest point body bands may reach. Footer room is reserved on the last page even when its
// footer is left out there, since no page is known to be the last while bands are being placed. A
// 297 mm page with a 10 mm margin and a 12 mm footer gives 275.
double Engine::bottom() const
{
    const double footer = m_layout.pageFooter.printed() ? m_layout.pageFooter.height : 0;
    return m_pageSize.height() - m_layout.paper.margins.bottom() - footer;
}

void Engine::startPage()
{
    m_doc.pages.append(LaidOutPage());
    m_pageRows.append(Scope());
    m_page = int(m_doc.pages.size()) - 1;
    m_y = m_layout.paper.margins.top();
    const bool first = m_page == 0;
    const int row = m_row;
    // Headers get an empty scope, so a sum or count in them comes out as 0.
    const Scope none;
    auto header = [&](const Band &band) {
        if (!band.printed())
            return;
        emitBand(band, m_y, row, none);
        m_y += band.height;
    };
    if (!first || m_layout.pageHeaderOnFirstPage)
        header(m_layout.pageHeader);
    if (first)
        header(m_layout.title);
    header(m_layout.columnHeader);
    // Taken after the headers; place() compares m_y with it to tell whether the page has any body
    // yet.
    m_bodyTop = m_y;
}

// Puts a band at the cursor, first breaking the page if the band and keepWith below it do not fit.
// With bottom() at 275 and the cursor at 266, a 6 mm group header alone would fit, but with
// keepWith 5 it needs 277 and moves on. The newPage flag has no effect at the top of a body, which
// avoids a page of headers alone.
void Engine::place(const Band &band, int row, Scope scope, double keepWith)
{
    if (!band.printed())
        return;
    // a band too tall for an empty page is printed there anyway (cut at the page bottom)
    const bool pageHasBody = m_y > m_bodyTop + kEpsilon;
    if (pageHasBody && (band.newPage || m_y + band.height + keepWith > bottom() + kEpsilon)) {
        // Set before startPage(), whose headers read their fields from this row.
        m_row = row;
        startPage();
    }
    emitBand(band, m_y, row, scope);
    m_y += band.height;
}

// Leaves m_y alone, so the page footers can be drawn at a fixed height; callers stacking bands
// advance it themselves.
void Engine::emitBand(const Band &band, double top, int row, Scope scope)
{
    const QPointF origin(m_layout.paper.margins.left(), top);
    for (const Element &element : band.elements)
        emitElement(element, origin, row, scope);
}

void Engine::emitElement(const Element &element, const QPointF &origin, int row, Scope scope)
{
    const QRectF rect = element.rect.translated(origin);
    switch (element.kind) {
    case Element::Kind::Line:
        // The rectangle's diagonal is the line: zero height makes it horizontal, zero width
        // vertical.
        emitLine(rect.topLeft(), rect.bottomRight(), element.pen);
        return;
    case Element::Kind::Image: {
        LaidOutItem item;
        item.kind = LaidOutItem::Kind::Image;
        item.rect = rect;
        item.image = element.image;
        m_doc.pages[m_page].items.append(item);
        emitFrame(rect, element.frame, element.pen);
        return;
    }
    case Element::Kind::Digits:
        // Returns early because emitDigits() draws the frame itself.
        emitDigits(element, rect, element.aggregate == Element::Aggregate::None ? valueOf(element, row)
                                                                                 : aggregate(element, scope));
        return;
    case Element::Kind::Text:
        break;
    }
    // An aggregate wins over an expression or field, and fixed text is used when none of them is
    // set. Placeholders are filled in fixed text alone, so a data value containing {pages} prints
    // as it stands.
    if (element.aggregate != Element::Aggregate::None)
        emitText(element, rect, formatValue(aggregate(element, scope), element.decimals), false);
    else if (element.expression || !element.field.isEmpty())
        emitText(element, rect, formatValue(valueOf(element, row), element.decimals), false);
    else
        emitText(element, rect, literal(element.text), element.text.contains(QLatin1String("{pages}")));
    emitFrame(rect, element.frame, element.pen);
}

void Engine::emitText(const Element &element, const QRectF &rect, const QString &text, bool needsPageCount)
{
    LaidOutItem item;
    item.rect = rect;
    item.text = text;
    item.family = element.family;
    item.fontSize = element.fontSize;
    item.bold = element.bold;
    item.alignment = element.alignment;
    item.wordWrap = element.wordWrap;
    item.autoShrink = element.autoShrink;
    item.color = element.color;
    QList<LaidOutItem> &items = m_doc.pages[m_page].items;
    // Recorded before the append, when the list size is the index the new item is about to get.
    if (needsPageCount)
        m_pendingPageCount.append({m_page, int(items.size())});
    items.append(item);
}

// Splits the rectangle into equal boxes with one text each and rules between them. With placeHeads
// the boxes carry the place names and the amount is ignored.
void Engine::emitDigits(const Element &element, const QRectF &rect, const QVariant &amount)
{
    const int boxes = qMax(1, element.boxes);
    const QStringList cells = element.placeHeads ? placeNames(boxes) : digitBoxTexts(amount, boxes, element.leading);
    if (!element.placeHeads && digitBoxesOverflow(amount, boxes)) {
        const QString notice = QStringLiteral("第%1页：金额%2超出%3位数字格，未能打印。")
                                   .arg(m_page + 1)
                                   .arg(formatValue(amount, 2))
                                   .arg(boxes);
        // The text includes page and amount, so the same amount overflowing twice on one page is
        // reported once.
        if (!m_doc.notices.contains(notice))
            m_doc.notices << notice;
    }
    const double width = rect.width() / boxes;
    for (int i = 0; i < boxes; ++i) {
        const QRectF box(rect.left() + i * width, rect.top(), width, rect.height());
        if (!cells.value(i).isEmpty())
            emitText(element, box, cells.at(i), false);
        if (i == 0)
            continue;
        // the rule left of box i; the place of the box before it decides the pen (0 = 元)
        const int place = boxes - 3 - (i - 1);
        const Pen &pen = place == 0 ? element.pointPen : (place > 0 && place % 3 == 0 ? element.groupPen : element.pen);
        emitLine(box.topLeft(), box.bottomLeft(), pen);
    }
    emitFrame(rect, element.frame, element.pen);
}

void Engine::emitFrame(const QRectF &rect, Qt::Edges sides, const Pen &pen)
{
    if (sides & Qt::TopEdge)
        emitLine(rect.topLeft(), rect.topRight(), pen);
    if (sides & Qt::BottomEdge)
        emitLine(rect.bottomLeft(), rect.bottomRight(), pen);
    if (sides & Qt::LeftEdge)
        emitLine(rect.topLeft(), rect.bottomLeft(), pen);
    if (sides & Qt::RightEdge)
        emitLine(rect.topRight(), rect.bottomRight(), pen);
}

void Engine::emitLine(const QPointF &from, const QPointF &to, const Pen &pen)
{
    LaidOutItem item;
    item.kind = LaidOutItem::Kind::Line;
    item.line = QLineF(from, to);
    item.color = pen.color;
    item.lineWidth = pen.width;
    m_doc.pages[m_page].items.append(item);
}

// Gives an empty variant for an unknown column or a row out of range, including the row -1 that
// headers and summary get when there is no data.
QVariant Engine::fieldValue(int row, const QString &field)
{
    auto it = m_columns.constFind(field);
    if (it == m_columns.constEnd())
        it = m_columns.insert(field, m_data.columnIndex(field));
    if (it.value() < 0 || row < 0 || row >= m_data.rowCount())
        return {};
    return m_data.value(row, it.value());
}

// An expression wins over the field. It receives the 1-based page being filled, and row may be -1
// when the report has no data.
QVariant Engine::valueOf(const Element &element, int row)
{
    if (element.expression)
        return element.expression(RowContext(&m_data, row, m_page + 1));
    return fieldValue(row, element.field);
}

// Count needs the scope alone; otherwise the element's value is evaluated again for each row and
// summed. Values that do not convert to a number are skipped, so " 12.5 " adds 12.5 while "n/a"
// adds nothing. An empty scope gives 0.
QVariant Engine::aggregate(const Element &element, Scope scope)
{
    if (element.aggregate == Element::Aggregate::Count)
        return scope.count();
    double total = 0;
    for (int row = scope.first; row >= 0 && row <= scope.last; ++row) {
        const QVariant v = valueOf(element, row);
        bool ok = false;
        const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
        if (ok)
            total += d;
    }
    return total;
}

// Leaves {pages} in place, as the closing brace keeps {page} from matching it; run() fills it in
// later.
QString Engine::literal(const QString &text) const
{
    if (!text.contains(QLatin1Char('{')))
        return text;
    QString s = text;
    s.replace(QLatin1String("{page}"), QString::number(m_page + 1));
    s.replace(QLatin1String("{date}"), m_printedAt.date().toString(QStringLiteral("yyyy-MM-dd")));
    s.replace(QLatin1String("{time}"), m_printedAt.time().toString(QStringLiteral("HH:mm:ss")));
    return s;
}

// Keys are compared as formatted text, so values that print alike fall into one group.
QString Engine::groupKey(const Group &group, int row)
{
    if (group.key)
        return formatValue(group.key(RowContext(&m_data, row, m_page + 1)));
    return formatValue(fieldValue(row, group.field));
}

void Engine::placeFooters()
{
    const Band &footer = m_layout.pageFooter;
    if (!footer.printed())
        return;
    const int last = int(m_doc.pages.size()) - 1;
    const double top = m_pageSize.height() - m_layout.paper.margins.bottom() - footer.height;
    // Moves m_page itself, since the emit methods and page numbers follow it. Each footer totals
    // the detail rows of its own page and reads fields from the last of them.
    for (m_page = 0; m_page <= last; ++m_page) {
        if (m_page < last || m_layout.pageFooterOnLastPage)
            emitBand(footer, top, m_pageRows.at(m_page).last, m_pageRows.at(m_page));
    }
    m_page = last;
}

LaidOutDocument Engine::run()
{
    m_doc.title = m_layout.name;
    m_doc.pageSizeMm = m_pageSize;
    m_doc.orientation = m_layout.paper.orientation;
    const int rows = m_data.rowCount();
    m_row = rows > 0 ? 0 : -1;
    startPage();

    const QList<Group> &groups = m_layout.groups;
    QStringList keys(groups.size());
    QList<int> groupStart(groups.size(), 0);
    // Closes from the innermost level outwards, each footer totalling from its group's first row
    // to lastRow. Must run before groupStart is overwritten for the next group.
    auto closeGroups = [&](int fromLevel, int lastRow) {
        for (int level = int(groups.size()) - 1; level >= fromLevel; --level)
            place(groups.at(level).footer, lastRow, Scope{groupStart.at(level), lastRow});
    };
    for (int row = 0; row < rows; ++row) {
        // Becomes the outermost level whose key differs; that level and all inside it restart.
        // Going from A/x to B/x gives 0, so the inner group restarts although its key is still x.
        // Equal to the number of groups when nothing changed.
        int changed = int(groups.size());
        for (int level = 0; level < groups.size(); ++level) {
            const QString key = groupKey(groups.at(level), row);
            if (row == 0 || key != keys.at(level))
                changed = qMin(changed, level);
            keys[level] = key;
        }
        if (row > 0)
            closeGroups(changed, row - 1);
        for (int level = changed; level < groups.size(); ++level) {
            groupStart[level] = row;
            // The detail height is passed as keepWith so that a header is not left at the page
            // bottom without its row. Aggregates here see just the group's first row.
            place(groups.at(level).header, row, Scope{row, row}, m_layout.detail.printed() ? m_layout.detail.height : 0);
        }
        place(m_layout.detail, row, Scope{row, row});
        // Looked up after place(), which may have started a new page; the row belongs to the page
        // it landed on.
        Scope &onPage = m_pageRows[m_page];
        if (onPage.first < 0)
            onPage.first = row;
        onPage.last = row;
        m_row = row;
    }
    if (rows > 0)
        closeGroups(0, rows - 1);
    place(m_layout.summary, rows - 1, rows > 0 ? Scope{0, rows - 1} : Scope());
    placeFooters();

    // Runs after placeFooters(), because footers may hold {pages} too and add no pages themselves.
    const QString count = QString::number(m_doc.pages.size());
    for (const auto &[p, index] : std::as_const(m_pendingPageCount))
        m_doc.pages[p].items[index].text.replace(QLatin1String("{pages}"), count);
    return m_doc;
}

}  // namespace

LaidOutDocument layoutReport(const ReportLayout &layout, const ReportData &data, const QDateTime &printedAt)
{
    return Engine(layout, data, printedAt).run();
}

LaidOutDocument layoutReport(const ReportLayout &layout, const QDateTime &printedAt)
{
    // A named table, because the engine keeps a reference to it throughout run().
    const ReportTable none;
    return Engine(layout, none, printedAt).run();
}

}  // namespace quorin::report
