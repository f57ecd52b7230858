#include <gtest/gtest.h>

#include <sqlite3.h>

#include "TestDb.h"
#include "core/db/Database.h"
#include "core/db/Utf8Text.h"

using namespace quorin;
using db::DbError;
using db::Engine;

namespace {

// A text kept as its UTF-8 is written by a batch as the same text a QString writes, on both
// engines: NULL stays NULL and an empty text an empty text.
TEST(Utf8Text, BatchWritesItAsTheTextItHolds)
{
    test::TestDatabase t;
    const db::Database &db = t.db();
    db.exec(QStringLiteral("create table pass (id int, s nvarchar(200), memo ntext)"));
    const struct {
        int id;
        QVariant value;   // as the batch is handed it
        QString stored;   // as it reads back; a null text for NULL
    } cases[] = {
        {1, db::Utf8TextValue("plain ASCII"), QStringLiteral("plain ASCII")},
        {2, db::Utf8TextValue("\xe5\x9b\xbd\xe6\x9c\x89\xe8\xb5\x84\xe4\xba\xa7 \xe5\x8f\xb0\xe5\xbc\x8f\xe8\xae\xa1\xe7\xae\x97\xe6\x9c\xba"),
         QStringLiteral("国有资产 台式计算机")},
        {3, db::Utf8TextValue("\xf0\xa0\x80\x80 \xe2\x82\xac \xc3\xa9"), QString::fromUtf8("\xf0\xa0\x80\x80 € é")},
        {4, db::Utf8TextValue("tab\there\\N back\\slash\nnew line"), QStringLiteral("tab\there\\N back\\slash\nnew line")},
        {5, db::Utf8TextValue(""), QStringLiteral("")},
        {6, db::Utf8TextValue(QByteArray()), QStringLiteral("")},   // never NULL
        {7, QVariant(QMetaType::fromType<QString>()), QString()},
        {8, db::Utf8TextValue("\xff ill-formed"), QString::fromUtf8("\xff ill-formed")},   // as Qt reads it
    };
    db::BatchInsert batch = db.batchInsert(QStringLiteral("pass"), {QStringLiteral("id"), QStringLiteral("s"), QStringLiteral("memo")});
    for (const auto &c : cases) {
        EXPECT_EQ(c.value.toString(), c.stored) << c.id;   // any other reader gets the text
        batch.add({c.id, c.value, c.value});
    }
    EXPECT_EQ(batch.finish(), qsizetype(std::size(cases)));
    for (const auto &c : cases) {
        const QVariantMap r = db.row(QStringLiteral("select s, memo from pass where id = ?"), {c.id});
        for (const char *column : {"s", "memo"}) {
            const QVariant read = r.value(QString::fromLatin1(column));
            EXPECT_EQ(read.isNull(), c.stored.isNull()) << c.id << " " << column;
            EXPECT_EQ(read.toString(), c.stored) << c.id << " " << column;
        }
    }

    // what SQLite reads back as UTF-8 is the bytes written, a NULL a null text and a number a number
    if (t.engine() == Engine::SQLite) {
        QList<QVariantList> read;
        ASSERT_TRUE(db.eachNativeRow(QStringLiteral("select id, s from pass order by id"), {}, [&](sqlite3_stmt *statement) {
            read.append({db::SqliteColumnUtf8(statement, 0), db::SqliteColumnUtf8(statement, 1)});
        }));
        ASSERT_EQ(read.size(), qsizetype(std::size(cases)));
        for (qsizetype i = 0; i < read.size(); ++i) {
            const auto &c = cases[i];
            EXPECT_EQ(read[i][0], QVariant(qlonglong(c.id)));
            const db::Utf8Text *text = db::Utf8TextOf(read[i][1]);
            if (c.stored.isNull()) {
                EXPECT_FALSE(text) << c.id;
                EXPECT_TRUE(read[i][1].isNull()) << c.id;
            } else {
                ASSERT_TRUE(text) << c.id;
                EXPECT_EQ(text->bytes, db::Utf8TextOf(c.value)->bytes) << c.id;
            }
        }
    }
}

// A NUL inside such a text is refused, naming the value, before anything of the row is written.
TEST(Utf8Text, ANulIsRefusedNamingTheValue)
{
    test::TestDatabase t;
    const db::Database &db = t.db();
    db.exec(QStringLiteral("create table pass (id int, s nvarchar(200))"));
    for (const QByteArray &bytes : {QByteArray("\0", 1), QByteArray("\xe8\xb5\x84\0\xe4\xba\xa7", 7)}) {
        db::BatchInsert batch = db.batchInsert(QStringLiteral("pass"), {QStringLiteral("id"), QStringLiteral("s")});
        batch.add({1, db::Utf8TextValue("kept out with the batch")});
        try {
            batch.add({2, db::Utf8TextValue(bytes)});
            ADD_FAILURE() << "a NUL was written";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("pass.s"))) << e.message().toStdString();
        }
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from pass")).toInt(), 0);
        EXPECT_FALSE(db.inTransaction());
    }
}

}  // namespace
