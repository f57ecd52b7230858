#include "transfer/logic/DbBackup.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QDir>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <string_view>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"
#include "core/settings/Settings.h"
#include "core/util/Crypto.h"
#include "core/util/Gbk.h"
#include "core/util/ReadBudget.h"
#include "core/util/InputFile.h"
#include "core/util/Text.h"
#include "transfer/logic/MachineIdentity.h"

namespace quorin::transfer {

using db::ColumnDef;
using db::ColumnType;
using db::Database;
using db::DbError;

namespace {

// Files above this size are not read (an upload of a whole summary database stays well below).
constexpr qint64 kMaxFileSize = 1024LL * 1024 * 1024;

// What a restore takes from a file, scaled to its size: more rows or values than a file of rows
// of cards carries in its bytes (a few kilobytes inflate to millions of empty rows) refuse the file
// before anything is written, and so do more tables than a receiving mode could ask about.
constexpr qint64 kRestoreRowsBase = 100'000;
constexpr qint64 kRestoreRowsPerByte = 4;
constexpr qint64 kRestoreValuesBase = 2'000'000;
constexpr qint64 kRestoreValuesPerByte = 40;
constexpr qint64 kRestoreTablesBase = 1000;
// The longest string value kept for a column: a text of n characters takes at most 2n GBK bytes;
// a memo, a blob and a number's text have their own.
constexpr qint64 kRestoreMemoBytes = 1024 * 1024;
constexpr qint64 kRestoreBlobBytes = 16LL * 1024 * 1024;
constexpr qint64 kRestoreNumberTextBytes = 64;

qint64 keptBytes(const ColumnDef &column)
{
    switch (column.type) {
    case ColumnType::Text:
        return column.size > 0 ? 2LL * column.size : kRestoreMemoBytes;
    case ColumnType::Blob:
        return kRestoreBlobBytes;
    case ColumnType::Identity:
    case ColumnType::Integer:
    case ColumnType::Float:
        return kRestoreNumberTextBytes;
    }
    return 0;
}

// An old file without header wrote a money field as its amount x 10000 in a 64-bit integer, where
// the destination's float column reads a double: such bits are no normal double (a positive amount
// below 2^52 units reads as a subnormal, a negative one as NaN or infinity), and are taken as the
// amount they are. A normal double, or 0, is itself.
double oldFileFloat(double read)
{
    if (read == 0 || std::isnormal(read))
        return read;
    qint64 units = 0;
    std::memcpy(&units, &read, sizeof units);
    return double(units) / 10000.0;
}

// Rows are encoded into a buffer and handed to the writer when it holds this much.
constexpr qsizetype kEncodedBuffer = 256 * 1024;

bool isAscii(const char *text, qsizetype size)
{
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word = 0;
        std::memcpy(&word, text + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < size; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

// When a table's progress is shown: at each whole percent of its rows and at its last row, so a
// table of up to a hundred rows shows every row and a big one does not stop for every row.
class ProgressSteps {
public:
    explicit ProgressSteps(qint64 total) : m_total(total) {}
    bool due(qint64 done)
    {
        if (m_total <= 0)
            return true;
        const qint64 percent = done * 100 / m_total;
        if (percent == m_shown && done != m_total)
            return false;
        m_shown = percent;
        return true;
    }

private:
    qint64 m_total;
    qint64 m_shown = -1;
};

// The rows of a big card table grouped by year while the table is read once in its own order.
// Each year's rows are encoded into blocks of memory of its own; once the blocks hold the memory
// given, every year's blocks are appended to one temporary file and used again, so that a year's
// rows are its pieces in the file, in order, and then the blocks it holds. The years are the
// values of left(optiondate,4) and come out in the order SQLite sorts them (NULL first, then the
// texts byte by byte), each year's rows in the order read.
class YearRows {
public:
    explicit YearRows(qint64 heldBytes) : m_heldBytes(heldBytes), m_block(qsizetype(qBound<qint64>(1, heldBytes, kBlock))) {}

    // Where the row the statement stands on is encoded: the block of its year, by the value of
    // its column. added() follows the row.
    EncodedBody &rowsOf(sqlite3_stmt *statement, int column)
    {
        Year *year = nullptr;
        const int type = sqlite3_column_type(statement, column);
        if (type == SQLITE_NULL) {
            year = &m_null;
        } else if (type == SQLITE_TEXT) {
            const auto *text = static_cast<const char *>(sqlite3_column_blob(statement, column));
            const int bytes = sqlite3_column_bytes(statement, column);
            int ascii = 0;
            while (ascii < bytes && ascii < 4 && static_cast<unsigned char>(text[ascii]) < 0x80)
                ++ascii;
            if (ascii == bytes || ascii == 4)   // up to four ASCII characters are their own bytes
                year = &yearOf(std::string_view(text, size_t(ascii)));
        }
        if (!year) {
            // as left() gives it on SQLite (the value's UTF-8 text, its first four UTF-16 units),
            // from a copy, so that the statement's value keeps its type for the row's writing
            sqlite3_value *copy = sqlite3_value_dup(sqlite3_column_value(statement, column));
            if (!copy)
                throw std::bad_alloc();
            const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(copy));
            const QByteArray key = (text ? QString::fromUtf8(text, sqlite3_value_bytes(copy)) : QString()).left(4).toUtf8();
            sqlite3_value_free(copy);
            year = &yearOf(std::string_view(key.constData(), size_t(key.size())));
        }
        if (year->block.capacity() == 0)
            year->block = takeBlock();
        m_current = year;
        m_capacityBefore = year->block.capacity();
        return year->block;
    }

    // After a row was encoded where rowsOf said; false when the temporary file refuses.
    bool added()
    {
        Year &year = *m_current;
        m_held += year.block.capacity() - m_capacityBefore;   // a long row made its block grow
        if (year.block.size() >= m_block) {
            year.full.push_back(std::move(year.block));
        }
        return m_held <= m_heldBytes || moveToFile();
    }

    // Every year's rows to the writer, in the order of the years; false when the temporary file
    // refuses.
    bool writeTo(BackupWriter &writer, const std::function<void()> &checkAbort)
    {
        if (m_file.isOpen() && !m_file.flush())
            return false;
        std::unique_ptr<char[]> piece;
        const auto write = [&](Year &year) {
            for (const auto &[at, size] : year.pieces) {
                if (!m_file.seek(at))
                    return false;
                if (!piece)
                    piece.reset(new char[size_t(kPiece)]);
                for (qint64 left = size; left > 0;) {
                    const qint64 n = qMin(left, kPiece);
                    if (m_file.read(piece.get(), n) != n)
                        return false;
                    writer.putEncoded(piece.get(), n);
                    left -= n;
                    checkAbort();
                }
            }
            for (EncodedBody &block : year.full) {
                writer.putEncoded(block);
                block.release();
            }
            writer.putEncoded(year.block);
            year.block.release();
            return true;
        };
        if (!write(m_null))
            return false;
        for (auto &entry : m_years)
            if (!write(entry.second))
                return false;
        return true;
    }

    QString failureText() const
    {
        return QStringLiteral("写入临时文件\"%1\"失败，请检查磁盘空间。").arg(QDir::toNativeSeparators(m_file.fileName()));
    }

private:
    static constexpr qsizetype kBlock = 64 * 1024;
    static constexpr qint64 kPiece = 256 * 1024;
    struct Year {
        std::vector<EncodedBody> full;
        EncodedBody block;   // the one the next row goes into (none yet: no capacity)
        QList<std::pair<qint64, qint64>> pieces;   // in the temporary file: where, how long
    };

    Year &yearOf(std::string_view key)
    {
        if (m_last && m_lastKey == key)
            return *m_last;
        auto it = m_years.find(key);
        if (it == m_years.end())
            it = m_years.emplace(std::string(key), Year{}).first;
        m_last = &it->second;
        m_lastKey = it->first;
        return *m_last;
    }

    // A block with room for a block's rows and a long row beyond them.
    EncodedBody takeBlock()
    {
        EncodedBody block;
        if (!m_free.empty()) {
            block = std::move(m_free.back());
            m_free.pop_back();
        }
        block.reserve(m_block + m_block / 4);
        m_held += block.capacity();
        return block;
    }

    // A block moved to the file is kept for another year's rows, unless a long row made it grow.
    void giveBack(EncodedBody &block)
    {
        m_held -= block.capacity();
        if (block.capacity() > m_block + m_block / 4 + 4096) {
            block.release();
            return;
        }
        block.clear();
        m_free.push_back(std::move(block));
    }

    bool moveToFile()
    {
        if (!m_file.isOpen() && !m_file.open())
            return false;
        const auto move = [this](Year &year) {
            const qint64 at = m_fileSize;
            for (EncodedBody &block : year.full) {
                if (m_file.write(block.data(), block.size()) != block.size())
                    return false;
                m_fileSize += block.size();
                giveBack(block);
            }
            year.full.clear();
            if (year.block.capacity() > 0) {
                if (m_file.write(year.block.data(), year.block.size()) != year.block.size())
                    return false;
                m_fileSize += year.block.size();
                giveBack(year.block);
            }
            if (m_fileSize > at)
                year.pieces.append({at, m_fileSize - at});
            return true;
        };
        if (!move(m_null))
            return false;
        for (auto &entry : m_years)
            if (!move(entry.second))
                return false;
        return true;
    }

    qint64 m_heldBytes;   // the memory the blocks may take before they move to the file
    qsizetype m_block;    // the rows a block holds before the next block is taken
    qint64 m_held = 0;    // the memory the blocks of the years take
    std::vector<EncodedBody> m_free;
    Year m_null;   // rows of no optiondate: SQLite sorts NULL first
    std::map<std::string, Year, std::less<>> m_years;
    Year *m_last = nullptr;   // the year of the row before, found again without a look-up
    std::string_view m_lastKey;
    Year *m_current = nullptr;
    qsizetype m_capacityBefore = 0;
    QTemporaryFile m_file;
    qint64 m_fileSize = 0;
};

QString openTableText(const QString &table, const QString &condition)
{
    return QStringLiteral("打开表失败\r表名:%1\r条件:%2").arg(table, condition);
}

QString lockedText()
{
    return QStringLiteral("备份数据受到以下保护:\r只允许在产生备份数据的机器上恢复");
}

bool isBigTable(const QString &listedName)
{
    static const QString big = QStringLiteral(",n_apparatus_ls,apparatus_ls,apparatus,fitment_ls,fitment,");
    return big.contains(QLatin1Char(',') + listedName.toLower() + QLatin1Char(','));
}

QString currencyText(qint64 units)
{
    const bool negative = units < 0;
    const quint64 a = negative ? quint64(0) - quint64(units) : quint64(units);
    QString text = QString::number(a / 10000);
    const quint64 frac = a % 10000;
    if (frac != 0) {
        QString digits = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}

// A value of the file as the destination column takes it; nothing when it cannot. `oldFile`: the
// file has no header (its floats may be money as the old format wrote it).
std::optional<QVariant> toColumn(const FileValue &v, qint32 code, const ColumnDef &column, bool oldFile)
{
    if (v.tooLong)
        return std::nullopt;
    const Encoding enc = EncodingOf(code);
    switch (column.type) {
    case ColumnType::Identity:
    case ColumnType::Integer:
        switch (enc) {
        case Encoding::Integer:
            return QVariant(v.integer);
        case Encoding::Byte:   // any byte but 0 is true
            return QVariant(qint64(v.integer != 0 ? 1 : 0));
        case Encoding::Currency:
            if (v.integer % 10000 != 0)
                return std::nullopt;
            return QVariant(v.integer / 10000);
        case Encoding::Float:
            if (!std::isfinite(v.real) || v.real != std::trunc(v.real) || std::fabs(v.real) > 9.0e15)
                return std::nullopt;
            return QVariant(qint64(v.real));
        case Encoding::String: {
            bool ok = false;
            const qint64 i = QString::fromLatin1(v.bytes).trimmed().toLongLong(&ok);
            return ok ? std::optional<QVariant>(QVariant(i)) : std::nullopt;
        }
        case Encoding::DateTime:
            return std::nullopt;
        }
        break;
    case ColumnType::Float:
        switch (enc) {
        case Encoding::Integer:
            return QVariant(double(v.integer));
        case Encoding::Byte:
            return QVariant(v.integer != 0 ? 1.0 : 0.0);
        case Encoding::Currency:
            return QVariant(double(v.integer) / 10000.0);
        case Encoding::Float: {
            const double d = oldFile ? oldFileFloat(v.real) : v.real;
            return std::isfinite(d) ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
        }
        case Encoding::String: {
            bool ok = false;
            const double d = QString::fromLatin1(v.bytes).trimmed().toDouble(&ok);
            return ok && std::isfinite(d) ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
        }
        case Encoding::DateTime:
            return std::nullopt;
        }
        break;
    case ColumnType::Text: {
        QString text;
        switch (enc) {
        case Encoding::String:
            text = DecodeGbk(v.bytes);
            break;
        case Encoding::Integer:
            text = QString::number(v.integer);
            break;
        case Encoding::Byte:
            text = v.integer != 0 ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case Encoding::Float:
            if (!std::isfinite(v.real))
                return std::nullopt;
            text = QString::number(v.real, 'g', 15);
            break;
        case Encoding::Currency:
            text = currencyText(v.integer);
            break;
        case Encoding::DateTime: {
            const QDateTime dt = FromFileDateTime(v.real);
            if (!dt.isValid())
                return std::nullopt;
            const QString time = code == ftTime ? QStringLiteral("HH:mm:ss") : QStringLiteral("yyyy-MM-dd HH:mm:ss");
            text = code == ftDate ? dt.toString(QStringLiteral("yyyy-MM-dd")) : dt.toString(time);
            // the fraction of a second stays where the column has room for it
            const QString exact = dt.toString(time + QStringLiteral(".zzz"));
            if (code != ftDate && dt.time().msec() != 0 && (column.size <= 0 || exact.size() <= column.size))
                text = exact;
            break;
        }
        }
        if (text.contains(QChar(0)) || (column.size > 0 && text.size() > column.size))
            return std::nullopt;
        if (text.isNull())   // an empty value is a value, never NULL
            text = QStringLiteral("");
        return QVariant(text);
    }
    case ColumnType::Blob:
        if (enc != Encoding::String)
            return std::nullopt;
        return QVariant(v.bytes.isNull() ? QByteArray("") : v.bytes);
    }
    return std::nullopt;
}

// A received value that toColumn could not take, refused as the field checks refuse it: the value
// as the file holds it checked against its column, naming table, row and column.
Refusal unfitValueRefusal(const QString &table, const ReceivedRow &from, const FileValue &v, qint32 code, const ColumnDef &column)
{
    const FieldName field{column.name, column.name};
    if (v.tooLong)   // twice the bytes the column could hold even in two-byte characters
        return Refusal(ReceivedRowText(table, from)
                           + (column.type == ColumnType::Text && column.size > 0
                                  ? QStringLiteral("%1不能超过%2个字符").arg(column.name).arg(column.size)
                                  : QStringLiteral("%1的值超出可读取的长度").arg(column.name)),
                       column.name);
    QVariant raw;
    switch (EncodingOf(code)) {
    case Encoding::String:
        raw = column.type == ColumnType::Text ? DecodeGbk(v.bytes) : QString::fromLatin1(v.bytes);
        break;
    case Encoding::Float:
        raw = v.real;
        break;
    case Encoding::Integer:
    case Encoding::Byte:
    case Encoding::Currency:
        raw = v.integer;
        break;
    case Encoding::DateTime:
        break;
    }
    try {
        if (raw.isValid())
            CheckReceivedRow(table, {column.name}, {raw}, from);
    } catch (const Refusal &refusal) {
        return refusal;
    }
    return Refusal(ReceivedRowText(table, from) + QStringLiteral("%1的值与字段的类型不符").arg(field.caption), column.name);
}

// A reader's refusal as the operator reads it: a limit passed names the file.
QString fileErrorText(const BackupFileError &error, const QString &fileName)
{
    return error.kind() == BackupFileError::Kind::Limit ? ReadBudget::limitText(error.message(), fileName) : error.message();
}

const db::TableDef &declared(const QString &table)
{
    const db::TableDef *def = db::SchemaRegistry::instance().find(table.toLower());
    if (!def)
        throw DbError(QStringLiteral("未知的表：%1").arg(table));
    return *def;
}

}  // namespace

QString StripOwner(const QString &table)
{
    const qsizetype dot = table.indexOf(QLatin1Char('.'));
    return dot < 0 ? table : table.mid(dot + 1);
}

qint32 FieldCodeOf(const ColumnDef &column)
{
    switch (column.type) {
    case ColumnType::Identity:
    case ColumnType::Integer:
        return ftInteger;
    case ColumnType::Float:
        return ftFloat;
    case ColumnType::Text:
        return column.size > 0 ? ftString : ftMemo;
    case ColumnType::Blob:
        return ftBlob;
    }
    return ftString;
}

QByteArray FilePasswordField(const QString &password)
{
    return HashPassword(password).toLatin1();
}

bool FilePasswordMatches(const QByteArray &field, const QString &password)
{
    // a digest this program wrote, else the clear text of an older file or another program's
    if (field.startsWith(kPasswordDigestPrefix))
        return VerifyPassword(password, QString::fromLatin1(field));
    return EncodeGbkStrict(password) == field;
}

QString UploadFilePassword()
{
    const QString stored = ReadIniStr(QString(), QStringLiteral("设置"), QStringLiteral("上报文件口令"));
    return stored.isEmpty() ? QStringLiteral("tkd_hrvo_maf") : stored;
}

DbBackup::DbBackup(const Database &db, QObject *parent) : QObject(parent), m_db(db), m_machine(&ThisMachine()) {}

DbBackup::~DbBackup() = default;

void DbBackup::setMachine(const MachineIdentity *machine)
{
    m_machine = machine ? machine : &ThisMachine();
}

QByteArray DbBackup::readInput(const QString &fileName)
{
    // a regular file only, every byte counted as it is read: a name standing for a device is refused
    ReadLimits limits;
    limits.bytesRead = kMaxFileSize;
    ReadBudget budget(fileName, limits);
    try {
        return ReadInputFile(fileName, budget);
    } catch (const ReadLimitError &e) {
        if (!QFileInfo::exists(fileName) || e.message().startsWith(QStringLiteral("无法打开文件")))
            fail(QStringLiteral("打开文件\"%1\"失败.").arg(fileName));
        fail(e.message());
    }
}

void DbBackup::fail(const QString &message)
{
    m_error = message;
    m_state = Stopped;
    emit failed(message);
    throw Refusal(message);
}

void DbBackup::passOver(const QString &message)
{
    m_error = message;
    if (m_continue && !m_continue(message))
        fail(message);
    m_passed.append(message);
}

void DbBackup::checkAbort()
{
    // asked at every row: the flag is only read until it is set
    if (m_abort.load(std::memory_order_relaxed) && m_abort.exchange(false))
        fail(QStringLiteral("用户中断当前操作."));
}

void DbBackup::start(State state)
{
    m_error.clear();
    m_passed.clear();
    m_abort = false;
    m_state = state;
}

ReadOptions DbBackup::readOptions(qint64 fileSize) const
{
    return ReadOptionsFor(fileSize);
}

// ---------------------------------------------------------------- writing

void DbBackup::backup(const BackupRequest &request)
{
    start(Idle);
    emit beforeBackup();
    m_state = BackingUp;

    WriteOptions options;
    options.compress = request.compress;
    options.level = request.level == CompressionLevel::Fastest ? 1 : request.level == CompressionLevel::Max ? 9 : -1;
    if (!request.password.isEmpty()) {
        const std::optional<QByteArray> password = EncodeGbkStrict(request.password);
        if (!password)
            fail(QStringLiteral("口令中含有无法保存的字符，请重新输入口令"));
        if (password->size() < 5)
            fail(QStringLiteral("口令至少需要5个字符"));
        options.password = FilePasswordField(request.password);
    }
    if (request.checkComputer) {
        options.lockTo = m_machine->processorId();
        if (!options.lockTo)
            fail(QStringLiteral("本机无法读取处理器标识，不能生成只允许在本机恢复的备份数据"));
    }
    const std::optional<QByteArray> description = EncodeGbkStrict(request.description);
    if (!description)
        fail(QStringLiteral("备份数据说明中含有无法保存的字符，请修改后再备份"));
    // every listed table is one the program declares and the database holds, before any file
    for (const BackupTable &t : request.tables) {
        const QString name = StripOwner(t.name).toLower();
        if (!db::SchemaRegistry::instance().knowsTable(name) || !m_db.tableExists(name))
            fail(openTableText(t.name, t.condition));
    }

    QSaveFile out(request.fileName);
    if (!out.open(QIODevice::WriteOnly))
        fail(QStringLiteral("创建文件\"%1\"失败.").arg(request.fileName));
    try {
        bool writeFailed = false;
        BackupWriter writer(options, [&out, &writeFailed](const char *data, qsizetype size) {
            if (!writeFailed && out.write(data, size) != size)
                writeFailed = true;
        });
        // one snapshot for every table: a count and its rows agree whatever other workstations do
        const bool outer = !m_db.inTransaction();
        db::Transaction snapshot(m_db);
        if (outer && m_db.engine() == db::Engine::PostgreSQL)
            m_db.execRaw(QStringLiteral("set transaction isolation level repeatable read"));
        writer.description(*description);
        writer.tableCount(qint32(request.tables.size()));
        for (qsizetype i = 0; i < request.tables.size(); ++i) {
            writeTable(writer, request.tables.at(i));
            emit dbProgress(QString(), int(i + 1), int(request.tables.size()));
        }
        writer.finish();
        if (writeFailed || !out.commit())
            fail(QStringLiteral("创建文件\"%1\"失败.").arg(request.fileName));
    } catch (const Refusal &) {
        out.cancelWriting();
        throw;
    } catch (const DbError &e) {
        out.cancelWriting();
        m_error = e.message();
        m_state = Stopped;
        emit failed(e.message());
        throw;
    }
    m_state = Idle;
    emit afterBackup();
}

void DbBackup::writeTable(BackupWriter &writer, const BackupTable &table)
{
    const QString name = StripOwner(table.name).toLower();
    const db::TableDef &def = declared(name);
    const QString condition = table.condition.trimmed();
    // the file's condition in parentheses, then the units the file may carry
    const QString and_ = (condition.isEmpty() ? QString() : QStringLiteral(" and (%1)").arg(condition)) + table.unitRows.text;
    const QVariantList params = table.params + table.unitRows.params;
    const QString where = and_.isEmpty() ? QString() : QStringLiteral(" where 1=1") + and_;

    qint64 count = 0;
    QStringList columns;
    try {
        count = m_db.scalar(QStringLiteral("select count(*) from ") + name + where, params).toLongLong();
        columns = m_db.columns(name);
    } catch (const DbError &) {
        // a table that cannot be read stops the write: stored empty it would pass for an empty table
        fail(openTableText(table.name, table.condition));
    }
    if (count > std::numeric_limits<qint32>::max())
        fail(openTableText(table.name, table.condition));

    QList<FileField> fields;
    QList<ColumnDef> defs;
    for (const QString &c : columns) {
        if (!db::Dialect::isPlainIdentifier(c))
            fail(openTableText(table.name, table.condition));
        const ColumnDef *d = def.column(c);
        ColumnDef column = d ? *d : ColumnDef{c, ColumnType::Text, 0, {}};
        defs.append(column);
        fields.append({c, FieldCodeOf(column)});
    }
    writer.tableHead(ToGbk(StripOwner(table.name)), ToGbk(table.condition), qint32(count), fields);
    if (count == 0)
        return;

    const QString select = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ") + name;
    qint64 written = 0;
    // One value as the engine's driver gives it, encoded by its field's code.
    const auto writeValue = [&](EncodedBody &out, qsizetype i, const QVariant &v) {
        const ColumnDef &column = defs.at(i);
        // SQLite's driver gives a zero-length blob as a null byte array: the engine said it is no
        // NULL, and that stands
        if (column.type != ColumnType::Blob && db::isNullValue(v)) {
            out.putNull();
            return;
        }
        switch (fields.at(i).code) {
        case ftInteger: {
            bool ok = false;
            const qint64 n = v.toLongLong(&ok);
            if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
                fail(QStringLiteral("表%1字段%2的值\"%3\"不能写入备份数据（超出整数范围）").arg(table.name, column.name, v.toString()));
            out.putByte(1);
            out.putInt(qint32(n));
            break;
        }
        case ftFloat: {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("表%1字段%2的值\"%3\"不能写入备份数据（不是数值）").arg(table.name, column.name, v.toString()));
            out.putByte(1);
            out.putDouble(d);
            break;
        }
        case ftBlob:
            out.putByte(1);
            out.putString(v.toByteArray());
            break;
        default: {
            const std::optional<QByteArray> bytes = EncodeGbkStrict(v.toString());
            if (!bytes)
                fail(QStringLiteral("表%1字段%2的值\"%3\"中含有GBK无法表示的字符，不能写入备份数据").arg(table.name, column.name, v.toString()));
            out.putByte(1);
            out.putString(*bytes);
            break;
        }
        }
    };
    ProgressSteps progress(count);
    const auto rowWritten = [&] {
        ++written;
        if (progress.due(written))
            emit tableProgress(table.name, int(written), int(count));
    };
    const auto nextRow = [&] {
        checkAbort();
        if (written == count)
            fail(QStringLiteral("表%1的数据在备份过程中发生了变化，请重新备份").arg(table.name));
    };
    // rows encoded here and handed to the writer a buffer at a time
    EncodedBody rows;
    const auto passOn = [&writer, &rows](bool last) {
        if (last || rows.size() >= kEncodedBuffer) {
            writer.putEncoded(rows);
            rows.clear();
        }
    };

    // A large card table is written year by year (the first four characters of its optiondate, in
    // ascending order, each year's rows in the order the table is read), as the format's files have
    // it. PostgreSQL sorts the rows itself (its sort keeps no order among equal keys: the row's place
    // in the table decides). On SQLite the engine's sort would carry every column of every row
    // through its temporary storage: the table is read once in its own order and its rows grouped
    // by year here, in the same order as SQLite's sort, which keeps rows of one key as it read them.
    const bool byYear = count > m_yearByYearRows && isBigTable(table.name);
    if (sqlite3 *handle = m_db.sqliteHandle()) {
        std::optional<YearRows> years;
        int yearColumn = -1;
        if (byYear) {
            for (qsizetype c = 0; c < columns.size() && yearColumn < 0; ++c)
                if (columns.at(c).compare(QStringLiteral("optiondate"), Qt::CaseInsensitive) == 0)
                    yearColumn = int(c);
            if (yearColumn < 0)
                fail(openTableText(table.name, table.condition));
            years.emplace(m_yearRowsHeld);
        }
        const QString sql = select + where;
        // SQLite's rows read from the engine's own values: texts, integers and doubles go to the file
        // as they are kept, without a value object for each; anything unusual for its field takes
        // the driver's way
        const int columnCount = int(defs.size());
        QList<qint32> codeList;
        for (const FileField &f : fields)
            codeList.append(f.code);
        const qint32 *codes = codeList.constData();
        bool reading = false;
        const auto eachRow = [&](sqlite3_stmt *statement) {
            reading = true;
            nextRow();
            EncodedBody &out = years ? years->rowsOf(statement, yearColumn) : rows;
            for (int i = 0; i < columnCount; ++i) {
                const int type = sqlite3_column_type(statement, i);
                if (type == SQLITE_NULL) {
                    out.putNull();
                    continue;
                }
                const qint32 code = codes[i];
                if (type == SQLITE_INTEGER && code == ftInteger) {
                    const sqlite3_int64 n = sqlite3_column_int64(statement, i);
                    if (n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max()) {
                        out.putByte(1);
                        out.putInt(qint32(n));
                        continue;
                    }
                } else if ((type == SQLITE_FLOAT || type == SQLITE_INTEGER) && code == ftFloat) {
                    out.putByte(1);
                    out.putDouble(sqlite3_column_double(statement, i));
                    continue;
                } else if (type == SQLITE_TEXT && code != ftInteger && code != ftFloat && code != ftBlob) {
                    // the text's bytes where the engine keeps them (as text it would copy each
                    // to end it with a zero)
                    const auto *utf8 = static_cast<const char *>(sqlite3_column_blob(statement, i));
                    const int bytes = sqlite3_column_bytes(statement, i);
                    if (bytes > 0) {
                        const qsizetype mark = out.size();
                        out.putByte(1);
                        if (isAscii(utf8, bytes)) {   // GBK keeps ASCII as it is
                            out.putString(utf8, bytes);
                            continue;
                        }
                        if (out.putGbkString(utf8, bytes))
                            continue;
                        out.truncate(mark);   // GBK cannot hold it: the driver's way refuses it
                    }
                } else if (type == SQLITE_BLOB && code == ftBlob) {
                    out.putByte(1);
                    out.putString(static_cast<const char *>(sqlite3_column_blob(statement, i)), sqlite3_column_bytes(statement, i));
                    continue;
                }
                writeValue(out, i, Database::sqliteColumnValue(statement, i));
            }
            if (years) {
                if (!years->added())
                    fail(years->failureText());
            } else {
                passOn(false);
            }
            rowWritten();
        };
        bool native = false;
        try {
            native = m_db.eachNativeRow(sql, params, eachRow);
        } catch (const DbError &) {
            // the statement cannot be prepared or bound: the table cannot be opened
            if (!reading)
                fail(openTableText(table.name, table.condition));
            throw DbError::ofEngine(db::Engine::SQLite, QString::number(sqlite3_errcode(handle)),
                                    QString::fromUtf8(sqlite3_errmsg(handle)), sql);
        }
        // values the engine's interface does not bind
        if (!native)
            fail(openTableText(table.name, table.condition));
        if (written != count)
            fail(QStringLiteral("表%1的数据在备份过程中发生了变化，请重新备份").arg(table.name));
        if (years && !years->writeTo(writer, [this] { checkAbort(); }))
            fail(years->failureText());
    } else {
        // the server sorts; rows of one year in the order of their place in the table
        const QString sql = select + where + (byYear ? QStringLiteral(" order by left(optiondate,4), ctid") : QString());
        QSqlQuery query;
        try {
            query = m_db.exec(sql, params);
        } catch (const DbError &) {
            fail(openTableText(table.name, table.condition));
        }
        while (query.next()) {
            nextRow();
            for (qsizetype i = 0; i < defs.size(); ++i) {
                if (query.isNull(int(i))) {   // most columns of a card are empty: no value is made for them
                    rows.putNull();
                    continue;
                }
                writeValue(rows, i, query.value(int(i)));
            }
            passOn(false);
            rowWritten();
        }
    }
    passOn(true);
    if (written != count)
        fail(QStringLiteral("表%1的数据在备份过程中发生了变化，请重新备份").arg(table.name));
}

// ---------------------------------------------------------------- reading the description

QString DbBackup::readBackupInfo(const QString &fileName)
{
    m_error.clear();
    m_passed.clear();
    const QByteArray bytes = readInput(fileName);
    try {
        BackupReader reader(bytes, readOptions(bytes.size()));
        reader.open();
        if (!reader.header().signature)
            passOver(UnknownFormatText());
        else if (reader.header().version < kBackupVersion)
            passOver(OlderVersionText(reader.header().version));
        return DecodeGbk(reader.description());
    } catch (const BackupFileError &e) {
        fail(fileErrorText(e, fileName));
    }
}

// ---------------------------------------------------------------- restoring

struct DbBackup::Plan {
    struct Table {
        QString name;        // as the file names it
        QString condition;
        QString target;      // the destination, lower case
        bool restore = false;
        bool deleteOld = false;
    };
    QList<Table> tables;
    BackupReader::TypeOf typeOf;
};

DbBackup::Plan DbBackup::inspect(const QByteArray &file, const RestoreRequest &request)
{
    Plan plan;
    // shared with the type look-up, which the second reading uses as well
    auto allowed = std::make_shared<QSet<QString>>();
    for (const QString &t : request.allowedTables) {
        const QString lower = t.toLower();
        declared(lower);
        allowed->insert(lower);
    }
    // a file without field types takes them from the destination table
    auto reported = std::make_shared<QSet<QString>>();
    plan.typeOf = [this, allowed, reported](const QByteArray &table, const QByteArray &field) -> qint32 {
        const QString t = DecodeGbk(table).toLower();
        const QString f = DecodeGbk(field).toLower();
        if (allowed->contains(t))
            if (const ColumnDef *c = declared(t).column(f))
                return FieldCodeOf(*c);
        const QString key = t + QLatin1Char('.') + f;
        if (!reported->contains(key)) {
            reported->insert(key);
            passOver(QStringLiteral("获取字段类型失败\r表:%1\r字段:%2\r该字段数据将不被恢复").arg(DecodeGbk(table), DecodeGbk(field)));
        }
        return ftUnknown;
    };

    BackupReader reader(file, readOptions(file.size()));
    reader.open();
    reader.description();
    if (const std::optional<MachineId> locked = reader.machine()) {
        const std::optional<MachineId> here = m_machine->processorId();
        if (!here || *here != *locked)
            fail(lockedText());
    }
    if (const std::optional<QByteArray> stored = reader.password()) {
        bool matches = false;
        for (const QString &p : request.passwords)
            if (FilePasswordMatches(*stored, p)) {
                matches = true;
                break;
            }
        if (!matches && request.askPassword) {
            const std::optional<QString> typed = request.askPassword();
            matches = typed && FilePasswordMatches(*stored, *typed);
        }
        if (!matches)
            fail(QStringLiteral("口令错误"));
    }
    const qint32 count = reader.tableCount();
    // the budget of the file, counted from the heads before their rows are read
    const qint64 tableBudget = qMax<qint64>(kRestoreTablesBase, 2LL * allowed->size());
    const qint64 rowBudget = kRestoreRowsBase + kRestoreRowsPerByte * file.size();
    const qint64 valueBudget = kRestoreValuesBase + kRestoreValuesPerByte * file.size();
    if (count > tableBudget)
        throw BackupFileError(BackupFileError::Kind::Limit, QStringLiteral("最多%1个表").arg(tableBudget));
    qint64 rows = 0;
    qint64 values = 0;
    QStringList refused;
    for (qint32 i = 0; i < count; ++i) {
        const BackupReader::TableHead head = reader.tableHead(plan.typeOf);
        rows += head.rowCount;
        values += qint64(head.rowCount) * head.fields.size();
        if (rows > rowBudget)
            throw BackupFileError(BackupFileError::Kind::Limit, QStringLiteral("最多%1行数据").arg(rowBudget));
        if (values > valueBudget)
            throw BackupFileError(BackupFileError::Kind::Limit, QStringLiteral("最多%1个数据项").arg(valueBudget));
        Plan::Table t;
        t.name = DecodeGbk(head.name);
        t.condition = DecodeGbk(head.condition);
        t.target = t.name.toLower();
        if (!allowed->contains(t.target))
            refused.append(t.name);
        for (qint32 r = 0; r < head.rowCount; ++r) {
            checkAbort();
            reader.skipRow(head);
        }
        plan.tables.append(t);
    }
    reader.finish();
    if (!refused.isEmpty())
        fail(QStringLiteral("备份数据中含有本处不能接收的表：%1\r没有恢复任何数据。").arg(ShortList(refused, 5, QStringLiteral("，"))));
    // the operator's answers, all before the first write
    for (Plan::Table &t : plan.tables) {
        t.restore = !request.restoreTable || request.restoreTable(t.name, t.condition);
        t.deleteOld = t.restore && (!request.deleteOldData || request.deleteOldData(t.name, t.condition));
    }
    return plan;
}

QList<RestoredTable> DbBackup::restore(const RestoreRequest &request)
{
    start(Idle);
    emit beforeRestore();
    m_state = Restoring;
    const QByteArray bytes = readInput(request.fileName);

    QList<RestoredTable> done;
    try {
        Plan plan = inspect(bytes, request);
        restoreFrom(bytes, request, plan);
        for (const Plan::Table &t : plan.tables)
            done.append({t.name, t.condition, t.restore, t.deleteOld, 0});
    } catch (const BackupFileError &e) {
        fail(fileErrorText(e, request.fileName));
    } catch (const DbError &e) {
        m_error = e.message();
        m_state = Stopped;
        emit failed(e.message());
        throw;
    }
    for (qsizetype i = 0; i < done.size() && i < m_restoredRows.size(); ++i)
        done[i].rows = m_restoredRows.at(i);
    m_state = Idle;
    emit afterRestore();
    return done;
}

void DbBackup::restoreFrom(const QByteArray &file, const RestoreRequest &request, Plan &plan)
{
    m_restoredRows.clear();
    IniFile loadInfo(request.loadInfoFile.isEmpty() ? ProgramPath(QStringLiteral("LoadInfo.ini")) : request.loadInfoFile);
    loadInfo.load();

    db::Transaction tx(m_db, db::TransactionStart::Writing);
    BackupReader reader(file, readOptions(file.size()));
    reader.open();
    reader.description();
    reader.machine();
    reader.password();
    const bool oldFile = !reader.header().signature;
    const qint32 count = reader.tableCount();
    QList<FileValue> row;
    for (qint32 i = 0; i < count; ++i) {
        BackupReader::TableHead head = reader.tableHead(plan.typeOf);
        const Plan::Table &t = plan.tables.at(i);
        bool on = t.restore;
        int stored = 0;

        // the stored fields the destination takes, in file order
        struct Target {
            qsizetype field = -1;   // position in the file's field list
            ColumnDef column;
        };
        QList<Target> targets;
        QList<qsizetype> targetOf(head.fields.size(), -1);
        QList<bool> missing(head.fields.size(), false);
        // Each table in a part of the transaction of its own, its old rows' removal too: a table
        // the database refuses may be passed over (and is then left as it was) only while the
        // transaction lives; a failure that ended it (a full disk) ends the restore, nothing written.
        std::optional<db::Transaction> part;
        std::optional<db::BatchInsert> batch;
        QStringList columns;   // of the targets, in their order
        const auto refused = [&](const DbError &e, qint32 record) {
            batch.reset();
            part.reset();
            if (!m_db.mayPassOver(e))
                throw e;
            on = false;
            stored = 0;
            passOver(QStringLiteral("保存失败:\r表:%1\r记录:%2\r%3").arg(t.name).arg(record).arg(e.message()));
        };
        if (on) {
            part.emplace(m_db);
            if (t.deleteOld)
                m_db.execute(QStringLiteral("delete from ") + t.target);
            const db::TableDef &def = declared(t.target);
            const QStringList live = m_db.columns(t.target);
            QSet<QString> taken;
            for (qsizetype f = 0; f < head.fields.size(); ++f) {
                const QString name = head.fields.at(f).name.toLower();
                const QString excluded = loadInfo.value(t.name, QStringLiteral("T%1").arg(f), QStringLiteral("1"));
                if (excluded != QStringLiteral("1"))
                    continue;
                const ColumnDef *c = def.column(name);
                if (!c || !live.contains(name) || taken.contains(name) || head.fields.at(f).code == ftUnknown) {
                    missing[f] = true;
                    continue;
                }
                if (c->type == ColumnType::Identity)
                    continue;   // the destination numbers its rows itself
                taken.insert(name);
                targetOf[f] = targets.size();
                targets.append({f, *c});
            }
            // a value is kept up to its column's length; any other is passed over unread (received,
            // a text up to twice as long is read, so that its refusal tells its length)
            head.keep = QList<qint64>(head.fields.size(), 0);
            for (const Target &tg : targets)
                head.keep[tg.field] = keptBytes(tg.column) * (request.receivedRows && tg.column.type == ColumnType::Text ? 2 : 1);
            for (const Target &tg : targets)
                columns.append(tg.column.name);
            if (!columns.isEmpty())
                batch.emplace(m_db.batchInsert(t.target, columns));
        }

        QVariantList values;
        ProgressSteps progress(head.rowCount);
        for (qint32 r = 0; r < head.rowCount; ++r) {
            checkAbort();
            if (!on) {   // a declined or failed table is still read through, row by row
                reader.skipRow(head);
                if (progress.due(r + 1))
                    emit tableProgress(t.name, r + 1, head.rowCount);
                continue;
            }
            reader.readRow(head, row);
            values.fill(QVariant(), targets.size());   // the list of the row before, emptied
            for (qsizetype f = 0; f < row.size(); ++f) {
                const FileValue &v = row.at(f);
                if (v.null)
                    continue;
                const QString &fieldName = head.fields.at(f).name;
                if (missing.at(f)) {
                    passOver(QStringLiteral("操作失败:\r表:%1\r记录:%2\r字段:%3.").arg(t.name).arg(r + 1).arg(fieldName));
                    missing[f] = false;   // reported once; the field stays out of this table
                    continue;
                }
                const qsizetype at = targetOf.at(f);
                if (at < 0)
                    continue;
                if (request.restoreField && !request.restoreField(t.name, fieldName))
                    continue;
                std::optional<QVariant> value = toColumn(v, head.fields.at(f).code, targets.at(at).column, oldFile);
                if (!value && request.receivedRows)
                    fail(unfitValueRefusal(t.target, {t.name, r + 1}, v, head.fields.at(f).code, targets.at(at).column).message());
                if (!value) {
                    passOver(QStringLiteral("操作失败:\r表:%1\r记录:%2\r字段:%3.").arg(t.name).arg(r + 1).arg(fieldName));
                    targetOf[f] = -1;
                    continue;
                }
                values[at] = std::move(*value);
            }
            if (request.receivedRows) {
                try {
                    CheckReceivedRow(t.target, columns, values, {t.name, r + 1});
                } catch (const Refusal &refusal) {
                    fail(refusal.message());
                }
            }
            if (request.postData) {
                QVariantMap fields;
                for (qsizetype k = 0; k < targets.size(); ++k)
                    fields.insert(targets.at(k).column.name, values.at(k));
                if (!request.postData(t.name, fields)) {
                    if (progress.due(r + 1))
                        emit tableProgress(t.name, r + 1, head.rowCount);
                    continue;
                }
            }
            if (batch) {
                try {
                    batch->add(values);
                    ++stored;
                } catch (const DbError &e) {
                    refused(e, r + 1);
                }
            }
            if (progress.due(r + 1))
                emit tableProgress(t.name, r + 1, head.rowCount);
        }
        if (batch) {
            try {
                batch->finish();
            } catch (const DbError &e) {
                refused(e, head.rowCount);
            }
            batch.reset();
        }
        if (part)
            part->commit();
        m_restoredRows.append(stored);
        emit dbProgress(QString(), i + 1, count);
    }
    reader.finish();
    tx.commit();
}

}  // namespace quorin::transfer

#include "moc_DbBackup.cpp"
