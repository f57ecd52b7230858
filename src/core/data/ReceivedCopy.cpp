#include "core/data/ReceivedCopy.h"

#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <vector>

#include "core/data/FieldChecks.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

namespace quorin {

namespace {

// The values one call of a function takes (SQLite's limit is 127 arguments, PostgreSQL's 100).
constexpr qsizetype kValuesACall = 90;

// What a value is checked as: a text of at most `size` characters (0: any length), a float, an
// integer; anything else passes.
struct ValueKind {
    char type = '-';
    int size = 0;
};

// The kinds as the function's first argument spells them: "t200,t0,f,i,-".
QString kindsText(const db::TableDef &def, const QStringList &columns)
{
    QStringList kinds;
    for (const QString &name : columns) {
        const db::ColumnDef *column = def.column(name.toLower());
        if (!column) {
            kinds << QStringLiteral("-");
            continue;
        }
        switch (column->type) {
        case db::ColumnType::Text:
            kinds << QStringLiteral("t%1").arg(qMax(0, column->size));
            break;
        case db::ColumnType::Float:
            kinds << QStringLiteral("f");
            break;
        case db::ColumnType::Integer:
            kinds << QStringLiteral("i");
            break;
        case db::ColumnType::Identity:
        case db::ColumnType::Blob:
            kinds << QStringLiteral("-");
            break;
        }
    }
    return kinds.join(QLatin1Char(','));
}

std::vector<ValueKind> *parsedKinds(const char *text)
{
    auto *kinds = new std::vector<ValueKind>;
    for (const QByteArray &part : QByteArray(text).split(',')) {
        ValueKind k;
        if (!part.isEmpty()) {
            k.type = part.at(0);
            k.size = part.mid(1).toInt();
        }
        kinds->push_back(k);
    }
    return kinds;
}

// A text CheckText and CheckLength pass for certain: valid UTF-8, no control character (C0 but tab,
// line feed and carriage return; DEL; C1), at most `size` code points when size is set. (Every
// received text of a copy passes here: printable ASCII goes eight bytes at a time.)
bool textFits(const unsigned char *s, int bytes, int size)
{
    constexpr quint64 high = 0x8080808080808080ull;
    const unsigned char *p = s, *const end = s + bytes;
    qint64 chars = 0;
    while (p < end) {
        while (end - p >= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            // each byte below 0x80, from 0x20 on, and not 0x7f (no sum carries into the next byte then)
            if ((w & high) | (~(w + 0x6060606060606060ull) & high) | ((w + 0x0101010101010101ull) & high))
                break;
            p += 8;
            chars += 8;
        }
        if (p == end)
            break;
        const unsigned char b = *p;
        const qsizetype left = end - p;
        if (b < 0x80) {
            if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7f)
                return false;
            p += 1;
        } else if (b >= 0xe0 && b <= 0xef) {
            // overlong forms and surrogates are no valid UTF-8
            if (left < 3 || (p[1] & 0xc0) != 0x80 || (p[2] & 0xc0) != 0x80 || (b == 0xe0 && p[1] < 0xa0)
                || (b == 0xed && p[1] >= 0xa0))
                return false;
            p += 3;
        } else if (b >= 0xc2 && b <= 0xdf) {
            if (left < 2 || (p[1] & 0xc0) != 0x80 || (b == 0xc2 && p[1] <= 0x9f))   // (U+0080..U+009F)
                return false;
            p += 2;
        } else if (b >= 0xf0 && b <= 0xf4) {
            if (left < 4 || (p[1] & 0xc0) != 0x80 || (p[2] & 0xc0) != 0x80 || (p[3] & 0xc0) != 0x80
                || (b == 0xf0 && p[1] < 0x90) || (b == 0xf4 && p[1] >= 0x90))
                return false;
            p += 4;
        } else {
            return false;
        }
        ++chars;
    }
    return size <= 0 || chars <= size;
}

bool valueFits(sqlite3_value *value, const ValueKind &kind)
{
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL || kind.type == '-')
        return true;
    switch (kind.type) {
    case 't':
        if (type != SQLITE_TEXT)
            return false;
        return textFits(sqlite3_value_text(value), sqlite3_value_bytes(value), kind.size);
    case 'f': {
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER)
            return false;
        const double d = sqlite3_value_double(value);
        return std::isfinite(d) && std::fabs(d) < kAmountLimit;
    }
    case 'i': {
        if (type != SQLITE_INTEGER)
            return false;
        const sqlite3_int64 n = sqlite3_value_int64(value);
        return n >= kIntegerMin && n <= kIntegerMax;
    }
    default:
        return false;
    }
}

void receivedFits(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    auto *kinds = static_cast<std::vector<ValueKind> *>(sqlite3_get_auxdata(context, 0));
    if (!kinds) {
        const unsigned char *text = sqlite3_value_text(argv[0]);
        kinds = parsedKinds(text ? reinterpret_cast<const char *>(text) : "");
        sqlite3_set_auxdata(context, 0, kinds, [](void *p) { delete static_cast<std::vector<ValueKind> *>(p); });
        kinds = static_cast<std::vector<ValueKind> *>(sqlite3_get_auxdata(context, 0));
        if (!kinds) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (size_t(i - 1) >= kinds->size() || !valueFits(argv[i], kinds->at(size_t(i - 1)))) {
            sqlite3_result_error(context, "received value to be checked", -1);
            return;
        }
    }
    sqlite3_result_int(context, 1);
}

// The function, once a connection: defining a function again would expire every statement the
// connection keeps prepared (and fail while one of them runs).
void registerReceivedFits(sqlite3 *handle)
{
    sqlite3_stmt *probe = nullptr;
    const bool known = sqlite3_prepare_v2(handle, "select quorin_received_fits('')", -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    if (known)
        return;
    const int rc = sqlite3_create_function_v2(handle, "quorin_received_fits", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              receivedFits, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw db::DbError::ofEngine(db::Engine::SQLite, QString::number(rc), QString::fromUtf8(sqlite3_errmsg(handle)),
                                    QStringLiteral("quorin_received_fits"));
}

// The C0 and C1 control characters CheckText refuses, as a bracket expression.
QString controlCharacters()
{
    return QStringLiteral("[") + QChar(0x01) + QLatin1Char('-') + QChar(0x08) + QChar(0x0b) + QChar(0x0c) + QChar(0x0e)
           + QLatin1Char('-') + QChar(0x1f) + QChar(0x7f) + QLatin1Char('-') + QChar(0x9f) + QLatin1Char(']');
}

}  // namespace

SqlCondition ReceivedValuesFit(const db::Database &db, const QString &table, const QStringList &columns,
                               const QString &alias)
{
    const db::TableDef *def = db::SchemaRegistry::instance().find(table.toLower());
    if (!def || columns.isEmpty())
        return {};
    if (db.engine() == db::Engine::SQLite) {
        sqlite3 *handle = db.sqliteHandle();
        if (!handle)
            throw db::DbError(QStringLiteral("数据库驱动没有提供 sqlite3* 连接句柄"));
        registerReceivedFits(handle);
        // only a column the table declares reaches the statement's text; another has nothing to fit
        QStringList declared;
        for (const QString &name : columns)
            if (def->column(name.toLower()))
                declared << name;
        // a call takes at most 127 arguments
        SqlCondition c;
        for (qsizetype from = 0; from < declared.size(); from += kValuesACall) {
            const QStringList part = declared.mid(from, kValuesACall);
            QStringList values;
            for (const QString &name : part)
                values << alias + QLatin1Char('.') + name;
            c.text += QStringLiteral(" and quorin_received_fits(?, %1)=1").arg(values.join(QStringLiteral(", ")));
            c.params << kindsText(*def, part);
        }
        return c;
    }
    QStringList texts, any;
    for (const QString &name : columns) {
        const db::ColumnDef *column = def->column(name.toLower());
        const QString v = alias + QLatin1Char('.') + name;
        if (!column)
            continue;
        switch (column->type) {
        case db::ColumnType::Text:
            texts << v;
            if (column->size > 0)
                any << QStringLiteral("char_length(%1)>%2").arg(v).arg(column->size);
            break;
        case db::ColumnType::Float:
            any << QStringLiteral("abs(%1)>=%2").arg(v, QString::number(kAmountLimit, 'f', 0));
            break;
        case db::ColumnType::Integer:
            any << QStringLiteral("%1<%2 or %1>%3").arg(v).arg(kIntegerMin).arg(kIntegerMax);
            break;
        case db::ColumnType::Identity:
        case db::ColumnType::Blob:
            break;
        }
    }
    SqlCondition c;
    // one match over the row's texts (concat passes over nulls and takes at most 100 arguments)
    for (qsizetype from = 0; from < texts.size(); from += kValuesACall) {
        any.prepend(QStringLiteral("concat(%1) ~ ?").arg(texts.mid(from, kValuesACall).join(QStringLiteral(", "))));
        c.params << controlCharacters();
    }
    if (any.isEmpty())
        return {};
    // a suspect row divides by zero when it is read, not when the statement is planned
    c.text = QStringLiteral(" and 1/(case when %1 then 0 else 1 end)=1").arg(any.join(QStringLiteral(" or ")));
    return c;
}

}  // namespace quorin
