/*
 * Stores laid-out pages in a binary file, reads them back within a memory limit, and flattens them
 * to plain text ordered by position. The stream carries no field names, so save and load have to
 * agree on the order and type of every field. While loading, one Loader keeps a running total over
 * the page and item arrays, the texts and the decoded pictures, and the caller's document is
 * assigned only once the last item is read. Both kinds of save write through QSaveFile, so a
 * failed one leaves an existing file as it was.
 */
#include "report/LaidOutDocument.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>

#include "core/util/ReadBudget.h"
#include "core/util/Text.h"
#include "report/PictureDecode.h"

namespace quorin::report {

namespace {

constexpr quint32 kMagic = 0x51525054;   // "QRPT"
constexpr quint16 kVersion = 1;
constexpr qint64 kMinItemBytes = 64;     // the smallest item the file can hold, so counts can be checked
// What an opened report may take in memory: its items, their texts and its pictures decoded. A
// saved print of a few hundred pages fits; a file of a few kilobytes that claims millions of items
// or pictures of thousands of pixels each way is refused before it is unfolded.
constexpr qint64 kLoadBytes = 64LL * 1024 * 1024;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Loader::readItem reads these fields in the same order; a change here needs the same change there
// and a new kVersion, or files already saved would be read out of step. The image follows only for
// an Image item, so the kind has to come first.
QDataStream &operator<<(QDataStream &out, const LaidOutItem &item)
{
    out << quint8(item.kind) << item.rect << item.line << item.text << item.family << item.fontSize
        << item.bold << quint32(item.alignment.toInt()) << item.wordWrap << item.autoShrink << item.color
        << item.lineWidth;
    if (item.kind == LaidOutItem::Kind::Image)
        out << item.image;
    return out;
}

// Reads a saved report within kLoadBytes: every item, text and picture is counted before it is
// read, so a count or length the file merely claims costs nothing.
class Loader {
public:
    enum class Status { Ok, Corrupt, TooMuch, PictureTooLarge };

    // Both arguments must stand for the same open file and outlive the loader. QDataStream keeps
    // no buffer of its own, so a peek at the file shows the bytes the stream reads next.
    Loader(QFile &file, QDataStream &in) : m_file(file), m_in(in) {}

    Status status() const { return m_status; }
    // Both states count: a file that ends too early shows only in the stream's status, while
    // fail() sets both.
    bool ok() const { return m_status == Status::Ok && m_in.status() == QDataStream::Ok; }

    // Counts n bytes of what the report takes in memory.
    bool take(qint64 n)
    {
        // Compared with what is left rather than by adding first, so a huge n cannot overflow the
        // sum. With 60 MiB used, a request for 5 MiB fails and leaves the total unchanged.
        if (n > kLoadBytes - m_used) {
            fail(Status::TooMuch);
            return false;
        }
        m_used += n;
        return true;
    }

    void readText(QString &text)
    {
        // a text is its length in bytes, then its UTF-16 characters
        const QByteArray head = m_file.peek(4);
        if (head.size() == 4) {
            // The stream writes lengths big-endian, and 0xFFFFFFFF stands for a null string with
            // no characters after it. "ab" has the length 4.
            const quint32 bytes = qFromBigEndian<quint32>(head.constData());
            // The file still counts the four peeked length bytes as available, so this test is
            // loose by four; a text cut that short fails in the stream read below.
            if (bytes != 0xFFFFFFFF && (bytes > m_file.bytesAvailable() || !take(bytes)))
                return fail(bytes > m_file.bytesAvailable() ? Status::Corrupt : Status::TooMuch);
        }
        m_in >> text;
    }

    void readItem(LaidOutItem &item)
    {
        quint8 kind = 0;
        quint32 alignment = 0;
        m_in >> kind >> item.rect >> item.line;
        readText(item.text);
        if (!ok())
            return;
        readText(item.family);
        if (!ok())
            return;
        m_in >> item.fontSize >> item.bold >> alignment >> item.wordWrap >> item.autoShrink >> item.color
            >> item.lineWidth;
        // Tested before the cast, so no value outside the enum gets into an item. Image is taken
        // as the highest kind: one numbered above it would be refused here as corrupt.
        if (kind > quint8(LaidOutItem::Kind::Image))
            return fail(Status::Corrupt);
        item.kind = LaidOutItem::Kind(kind);
        item.alignment = Qt::Alignment(int(alignment));
        // ok() is asked again because the fields just read may have run past the end of the file.
        if (item.kind == LaidOutItem::Kind::Image && ok())
            readImage(item.image);
    }

private:
    void fail(Status status)
    {
        // The first failure stays, as it decides which message the user gets.
        if (m_status == Status::Ok)
            m_status = status;
        m_in.setStatus(QDataStream::ReadCorruptData);
    }

    // As QDataStream writes an image: a marker (0 for none), then the image as a PNG.
    void readImage(QImage &image)
    {
        qint32 marker = 0;
        m_in >> marker;
        if (!ok() || marker == 0)
            return;
        // Decoded straight from the file, at the point the stream has reached, with limits lowered
        // to what is left of the budget: after 60 MiB used, at most 4 MiB remain for this picture.
        const DecodedPicture picture =
            ReadPngPicture(&m_file, qMin(kLoadBytes - m_used, m_file.bytesAvailable()),
                           qMin(kPictureDecodeBytes, kLoadBytes - m_used));
        switch (picture.outcome) {
        case DecodedPicture::Outcome::Decoded:
            if (take(picture.image.sizeInBytes()))
                image = picture.image;
            return;
        case DecodedPicture::Outcome::TooLarge:
            // A picture over the limit for a single one is blamed itself; a smaller one that no
            // longer fits the remaining budget makes the whole report too much.
            return fail(picture.bytes > kPictureDecodeBytes ? Status::PictureTooLarge : Status::TooMuch);
        case DecodedPicture::Outcome::NotAPicture:
            return fail(Status::Corrupt);
        }
    }

    QFile &m_file;
    QDataStream &m_in;
    qint64 m_used = 0;
    Status m_status = Status::Ok;
};

// One line of text while a page is read by position: top is that of its first item and does not
// move as others join. The pointers refer to the page's own items, so the page must not change
// meanwhile.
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
    // Texts come in the order the items are stored, not by position as in pageText.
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
    // The stable sort keeps the stored order for texts with equal tops.
    std::stable_sort(items.begin(), items.end(), [](const LaidOutItem *a, const LaidOutItem *b) {
        return a->rect.top() < b->rect.top();
    });
    // texts whose tops lie within a millimetre of each other read as one line
    QList<Line> lines;
    for (const LaidOutItem *item : std::as_const(items)) {
        // Measured from the line's first item, not the previous one, so a slow drift cannot chain
        // lines together: tops 10.0, 10.8 and 11.5 give one line of the first two and a new one at
        // 11.5.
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
    // The form feed stands between pages, not after the last one.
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
    // Pinned to the same version as in load, so a later Qt does not change how the fields are
    // encoded.
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kVersion << title << pageSizeMm << qint32(orientation) << qint32(pages.size());
    for (const LaidOutPage &page : pages) {
        out << qint32(page.items.size());
        for (const LaidOutItem &item : page.items)
            out << item;
    }
    // After a stream error commit() is not reached, and the unfinished file is discarded.
    if (out.status() != QDataStream::Ok || !file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

// document must not be null; it keeps its former content whenever this returns false.
bool LaidOutDocument::load(const QString &path, LaidOutDocument *document, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("无法打开报表文件：%1（%2）").arg(path, file.errorString()));
        return false;
    }
    const QString corrupt = QStringLiteral("文件不是有效的报表文件：%1").arg(path);
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    Loader loader(file, in);
    const auto refuse = [&] {
        switch (loader.status()) {
        case Loader::Status::TooMuch:
            setError(error, QStringLiteral("报表文件的内容过多（打开后超过%1），无法打开：%2")
                                .arg(SizeText(kLoadBytes), path));
            break;
        case Loader::Status::PictureTooLarge:
            setError(error, QStringLiteral("报表文件中的图片过大（每幅解码后最多%1），无法打开：%2")
                                .arg(SizeText(kPictureDecodeBytes), path));
            break;
        // Also reached while the loader's own status is Ok: a wrong magic number, an impossible
        // count or a file that ends early is reported as no valid report.
        default:
            setError(error, corrupt);
        }
        return false;
    };
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    // A file too short for both numbers leaves at least the version at 0 and is refused here as
    // well.
    if (magic != kMagic || version != kVersion)
        return refuse();
    LaidOutDocument doc;
    qint32 orientation = 0, pageCount = 0;
    loader.readText(doc.title);
    in >> doc.pageSizeMm >> orientation >> pageCount;
    // a count larger than the bytes left can only come from a damaged file
    if (!loader.ok() || pageCount < 0 || pageCount > file.bytesAvailable()
        || !loader.take(pageCount * qint64(sizeof(LaidOutPage))))
        return refuse();
    // Any stored value other than landscape opens as portrait.
    doc.orientation = orientation == QPageLayout::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    for (qint32 p = 0; p < pageCount; ++p) {
        qint32 itemCount = 0;
        in >> itemCount;
        // The count is checked against the bytes left before the budget is charged, and both
        // before resize() allocates: with 6400 bytes left, at most 100 items are believed. The
        // product is taken in 64 bits, so it cannot overflow.
        if (!loader.ok() || itemCount < 0 || itemCount > file.bytesAvailable() / kMinItemBytes
            || !loader.take(itemCount * qint64(sizeof(LaidOutItem))))
            return refuse();
        LaidOutPage page;
        page.items.resize(itemCount);
        for (LaidOutItem &item : page.items) {
            loader.readItem(item);
            if (!loader.ok())
                return refuse();
        }
        doc.pages.append(std::move(page));
    }
    *document = std::move(doc);
    return true;
}

bool LaidOutDocument::saveText(const QString &path, QString *error) const
{
    QSaveFile file(path);
    // In text mode Qt writes "\n" as the platform's line end, so the file has CRLF on Windows.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        setError(error, file.errorString());
        return false;
    }
    // The result of the write needs no test of its own, because commit() fails after a failed
    // write.
    file.write(toPlainText().toUtf8());
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

}  // namespace quorin::report
