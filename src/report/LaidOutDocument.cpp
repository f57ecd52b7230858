#include "report/LaidOutDocument.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace quorin::report {

namespace {

constexpr quint32 kMagic = 0x51525054;   // "QRPT"
constexpr quint16 kVersion = 1;
constexpr qint64 kMinItemBytes = 64;     // the smallest item the file can hold, so counts can be checked

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QDataStream &operator<<(QDataStream &out, const LaidOutItem &item)
{
    out << quint8(item.kind) << item.rect << item.line << item.text << item.family << item.fontSize
        << item.bold << quint32(item.alignment.toInt()) << item.wordWrap << item.autoShrink << item.color
        << item.lineWidth;
    if (item.kind == LaidOutItem::Kind::Image)
        out << item.image;
    return out;
}

QDataStream &operator>>(QDataStream &in, LaidOutItem &item)
{
    quint8 kind = 0;
    quint32 alignment = 0;
    in >> kind >> item.rect >> item.line >> item.text >> item.family >> item.fontSize >> item.bold >> alignment
        >> item.wordWrap >> item.autoShrink >> item.color >> item.lineWidth;
    if (kind > quint8(LaidOutItem::Kind::Image)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return in;
    }
    item.kind = LaidOutItem::Kind(kind);
    item.alignment = Qt::Alignment(int(alignment));
    if (item.kind == LaidOutItem::Kind::Image)
        in >> item.image;
    return in;
}

struct Line {
    double top;
    QList<const LaidOutItem *> items;
};

}  // namespace

QStringList LaidOutDocument::texts(int page) const
{
    QStringList result;
    if (page < 0 || page >= pages.size())
        return result;
    for (const LaidOutItem &item : pages.at(page).items) {
        if (item.kind == LaidOutItem::Kind::Text)
            result.append(item.text);
    }
    return result;
}

QStringList LaidOutDocument::allTexts() const
{
    QStringList result;
    for (int i = 0; i < pages.size(); ++i)
        result += texts(i);
    return result;
}

QString LaidOutDocument::pageText(int page) const
{
    if (page < 0 || page >= pages.size())
        return {};
    QList<const LaidOutItem *> items;
    for (const LaidOutItem &item : pages.at(page).items) {
        if (item.kind == LaidOutItem::Kind::Text && !item.text.trimmed().isEmpty())
            items.append(&item);
    }
    std::stable_sort(items.begin(), items.end(), [](const LaidOutItem *a, const LaidOutItem *b) {
        return a->rect.top() < b->rect.top();
    });
    // texts whose tops lie within a millimetre of each other read as one line
    QList<Line> lines;
    for (const LaidOutItem *item : std::as_const(items)) {
        if (lines.isEmpty() || item->rect.top() - lines.last().top > 1.0)
            lines.append(Line{item->rect.top(), {}});
        lines.last().items.append(item);
    }
    QStringList out;
    for (Line &line : lines) {
        std::stable_sort(line.items.begin(), line.items.end(), [](const LaidOutItem *a, const LaidOutItem *b) {
            return a->rect.left() < b->rect.left();
        });
        QStringList parts;
        for (const LaidOutItem *item : std::as_const(line.items))
            parts.append(item->text.trimmed());
        out.append(parts.join(QStringLiteral("  ")));
    }
    return out.join(QLatin1Char('\n'));
}

QString LaidOutDocument::toPlainText() const
{
    QStringList result;
    for (int i = 0; i < pages.size(); ++i)
        result.append(pageText(i) + QLatin1Char('\n'));
    return result.join(QLatin1Char('\f'));
}

bool LaidOutDocument::save(const QString &path, QString *error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kVersion << title << pageSizeMm << qint32(orientation) << qint32(pages.size());
    for (const LaidOutPage &page : pages) {
        out << qint32(page.items.size());
        for (const LaidOutItem &item : page.items)
            out << item;
    }
    if (out.status() != QDataStream::Ok || !file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool LaidOutDocument::load(const QString &path, LaidOutDocument *document, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return false;
    }
    const QString corrupt = QStringLiteral("文件不是有效的报表文件：%1").arg(path);
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (magic != kMagic || version != kVersion) {
        setError(error, corrupt);
        return false;
    }
    LaidOutDocument doc;
    qint32 orientation = 0, pageCount = 0;
    in >> doc.title >> doc.pageSizeMm >> orientation >> pageCount;
    // a count larger than the bytes left can only come from a damaged file
    if (in.status() != QDataStream::Ok || pageCount < 0 || pageCount > file.bytesAvailable()) {
        setError(error, corrupt);
        return false;
    }
    doc.orientation = orientation == QPageLayout::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    for (qint32 p = 0; p < pageCount; ++p) {
        qint32 itemCount = 0;
        in >> itemCount;
        if (in.status() != QDataStream::Ok || itemCount < 0 || itemCount > file.bytesAvailable() / kMinItemBytes) {
            setError(error, corrupt);
            return false;
        }
        LaidOutPage page;
        page.items.resize(itemCount);
        for (LaidOutItem &item : page.items)
            in >> item;
        if (in.status() != QDataStream::Ok) {
            setError(error, corrupt);
            return false;
        }
        doc.pages.append(std::move(page));
    }
    *document = std::move(doc);
    return true;
}

bool LaidOutDocument::saveText(const QString &path, QString *error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        setError(error, file.errorString());
        return false;
    }
    file.write(toPlainText().toUtf8());
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

}  // namespace quorin::report
