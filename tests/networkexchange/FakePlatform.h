/*
 * Turns HTTP requests into lookups and changes on tables that a test fills beforehand and may
 * inspect afterwards. The responder hands a request to answer, which decodes and records it, lets
 * the test's overrides step in, and then dispatches on the last segment of the URL path. Reads go
 * through select and writes through execute, both of which recognise a statement by its opening
 * words and take its arguments by position from SqlLiterals. Results travel back through
 * DataSetXml, a single value being a data set of one row and one column. The tables are shared
 * state, so a write made by one request is seen by the next.
 */
#pragma once
// A stand-in for the provincial supervision platform on loopback: it answers the requests the
// exchange makes (by operation and by the SQL text's table and key) from tables held in memory,
// answers with serialised data sets as the web service does, and records every request decoded.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

#include "HttpResponder.h"

namespace quorin::networkexchange::test {

using Row = QMap<QString, QString>;

// A data set as the web service serialises it: inline schema, then the records in a diffgram.
inline QByteArray DataSetXml(const QStringList &fields, const QList<QStringList> &records)
{
    // The schema lists the fields even when there are no records, so an empty result still tells
    // the reader its columns.
    QString schema;
    for (const QString &field : fields)
        schema += QStringLiteral("<xs:element name=\"%1\" type=\"xs:string\" minOccurs=\"0\" />").arg(field);
    QString rows;
    for (const QStringList &record : records) {
        rows += QStringLiteral("<Table>");
        // The loop runs over the fields, not the record: a record that is too short gives empty
        // elements for the rest, and surplus values are dropped. Values are escaped but field
        // names go in as they are, so they must be valid XML names.
        for (qsizetype i = 0; i < fields.size(); ++i)
            rows += QStringLiteral("<%1>%2</%1>").arg(fields.at(i), record.value(i).toHtmlEscaped());
        rows += QStringLiteral("</Table>");
    }
    // Both parts are filled in by one arg call, which does not look again at text it has inserted.
    // With two chained calls, a record holding "%2" would be taken for a placeholder.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<DataSet xmlns=\"http://tempuri.org/\">"
               "<xs:schema id=\"NewDataSet\" xmlns=\"\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""
               " xmlns:msdata=\"urn:schemas-microsoft-com:xml-msdata\">"
               "<xs:element name=\"NewDataSet\" msdata:IsDataSet=\"true\"><xs:complexType>"
               "<xs:choice minOccurs=\"0\" maxOccurs=\"unbounded\"><xs:element name=\"Table\"><xs:complexType><xs:sequence>%1"
               "</xs:sequence></xs:complexType></xs:element></xs:choice></xs:complexType></xs:element></xs:schema>"
               "<diffgr:diffgram xmlns:msdata=\"urn:schemas-microsoft-com:xml-msdata\""
               " xmlns:diffgr=\"urn:schemas-microsoft-com:xml-diffgram-v1\"><NewDataSet xmlns=\"\">%2</NewDataSet>"
               "</diffgr:diffgram></DataSet>")
        .arg(schema, rows)
        .toUtf8();
}

// The SQL text literals of a statement, in order, their doubled quotes undone.
inline QStringList SqlLiterals(const QString &sql)
{
    // A doubled quote counts as content, so the match does not end there: userid='001' and
    // userpassword='pa''ss' gives 001 and pa'ss. An empty literal '' is kept as an empty string
    // and holds its position, which matters because callers pick literals by index. Numbers
    // written without quotes are not collected.
    static const QRegularExpression literal(QStringLiteral("'((?:[^']|'')*)'"));
    QStringList out;
    for (auto it = literal.globalMatch(sql); it.hasNext();)
        out << it.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    return out;
}

// Tests fill the public tables and hooks directly. The handler given to the server holds a pointer
// to this object, so it must stay where it was constructed; a copy's server would go on answering
// from the original's tables.
class FakePlatform {
public:
    struct Request {
        QByteArray method;                      // "GET", or "POST" for a form
        QString operation;
        QList<QPair<QString, QString>> query;   // decoded, from the URL or the form
        QByteArray form;                        // a form's body as it came
        QString value(const QString &key) const
        {
            // Names are compared with case. The first of several pairs with the same name wins,
            // and a missing name gives a null string, which compares equal to an empty one.
            for (const auto &pair : query)
                if (pair.first == key)
                    return pair.second;
            return {};
        }
    };

    QList<Row> users;      // userid, userpassword, dwdm, dwname
    QList<Row> hzfmb;      // dwdm, a1, updwdm, xx_1, ... sh
    QList<Row> rentTable;  // djh, dwbm, shenhe, ... and the item fields
    // In order of arrival, including requests that were then refused or failed.
    QList<Request> requests;
    // An answer of its own for a request (the raw body), in place of the platform's.
    std::function<std::optional<QByteArray>(const Request &)> answerInstead;
    // The requests the platform fails with HTTP 500 (a server in trouble), answering nothing else.
    std::function<bool(const Request &)> failing;
    // A platform set up to take GETs only answers a form with HTTP 500, as the web service does.
    bool takesForms = true;
    // The answer to a stored item ("1" stores it; "-1" or "0" refuses it).
    QString itemAnswer = QStringLiteral("1");

    FakePlatform()
    {
        m_server.serveRequests([this](const quorin::test::HttpResponder::Request &r) { return answer(r); });
    }
    // The base address the exchange is given.
    QString baseUrl() const { return m_server.url(QStringLiteral("/")).toString(); }
    // Every request target as it came over the wire.
    const QList<QByteArray> &received() const { return m_server.received(); }

    // Returns copies, in order of arrival; an operation that was not called gives an empty list.
    QList<Request> requestsOf(const QString &operation) const
    {
        QList<Request> out;
        for (const Request &request : requests)
            if (request.operation == operation)
                out << request;
        return out;
    }
    // A document is spread over as many rows as it has items, joined by their common djh, so this
    // returns the items of one document.
    QList<Row> rentRows(const QString &number) const
    {
        QList<Row> out;
        for (const Row &row : rentTable)
            if (row.value(QStringLiteral("djh")) == number)
                out << row;
        return out;
    }

private:
    // Declared after the tables and hooks, so it is destroyed before them and its handler cannot
    // outlive what it reads.
    quorin::test::HttpResponder m_server;

    static quorin::test::HttpResponder::Answer ok(const QByteArray &body) { return {"200 OK", body}; }
    static QByteArray scalar(const QString &value) { return DataSetXml({QStringLiteral("Column1")}, {{value}}); }

    // The order of the checks is part of the behaviour. A form refused because of takesForms does
    // not reach the hooks, failing is asked before answerInstead, and an answerInstead that
    // returns nullopt lets the request go on to the tables.
    quorin::test::HttpResponder::Answer answer(const quorin::test::HttpResponder::Request &received)
    {
        Request request;
        const bool form = received.method == "POST";
        request.method = received.method;
        request.form = form ? received.body : QByteArray();
        // Only the last path segment counts, so /a/b/SZExecuteScalar and /SZExecuteScalar are the
        // same operation.
        request.operation = received.url.path().section(QLatin1Char('/'), -1);
        // The query is taken still encoded, because it must be split before it is decoded:
        // sql=a%26b%3Dc has to arrive as the one value a&b=c, not as two pairs.
        const QByteArray query = form ? received.body : received.url.query(QUrl::FullyEncoded).toLatin1();
        for (const QByteArray &pair : query.split('&')) {
            // Only the first equals sign separates name from value; later ones belong to the
            // value. Percent sequences are decoded as UTF-8, while a plus sign stays a plus sign
            // and does not become a space.
            const qsizetype equals = pair.indexOf('=');
            request.query << qMakePair(QString::fromLatin1(pair.left(equals)),
                                       QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(equals + 1))));
        }
        // Recorded before any check, so a test can count attempts that were answered with an
        // error. The hooks therefore find the current request already in the list.
        requests << request;
        if (form && !takesForms)
            return {"500 Internal Server Error", "Request format is unrecognized for URL unexpectedly ending in '/"
                                                     + request.operation.toLatin1() + "'."};
        if (failing && failing(request))
            return {"500 Internal Server Error", "<html>Server Error</html>"};
        if (answerInstead)
            if (const std::optional<QByteArray> body = answerInstead(request))
                return ok(*body);
        if (request.operation == QStringLiteral("SZReturnDataSet"))
            return ok(select(request.value(QStringLiteral("sql"))));
        if (request.operation == QStringLiteral("SZExecuteScalar"))
            return ok(execute(request.value(QStringLiteral("strSQL"))));
        if (request.operation == QStringLiteral("SZCzInserSql")) {
            // With any other itemAnswer nothing is stored, but the reply is still HTTP 200: a
            // refusal is told by the value in the data set, not by the status.
            if (itemAnswer == QStringLiteral("1")) {
                Row row;
                // The query's pairs become the row's fields under the names they were sent with. A
                // name sent twice keeps its last value here, whereas Request::value gives the
                // first.
                for (const auto &pair : request.query)
                    row.insert(pair.first, pair.second);
                // The price arrives as baserices but is held in the table as baseprices, so it is
                // copied to that name. Without this, a later read of baseprices would find nothing
                // for an item stored through this operation.
                row.insert(QStringLiteral("baseprices"), row.value(QStringLiteral("baserices")));
                rentTable << row;
            }
            return ok(scalar(itemAnswer));
        }
        return {"404 Not Found", "no such operation"};
    }

    // Puts the values in the order of the fields asked for. A field the row lacks becomes an empty
    // string, so the reader cannot tell missing from empty.
    static QByteArray rowsOf(const QStringList &fields, const QList<Row> &rows)
    {
        QList<QStringList> records;
        for (const Row &row : rows) {
            QStringList record;
            for (const QString &field : fields)
                record << row.value(field);
            records << record;
        }
        return DataSetXml(fields, records);
    }

    // Gives the dwdm of the first unit whose xx_1 equals the code exactly; 001 does not find
    // 001002.
    QString unitOfLevel(const QString &levelCode) const
    {
        for (const Row &unit : hzfmb)
            if (unit.value(QStringLiteral("xx_1")) == levelCode)
                return unit.value(QStringLiteral("dwdm"));
        // An empty string here would equal the dwbm of rows that have none, and an unknown level
        // would then return those rows. This value keeps them out.
        return QStringLiteral("\x01");
    }

    // Statements are told apart by their exact opening, including case and spacing. A change to
    // the wording of a query in the exchange needs the same change here, or it falls through to
    // the unknown answer, which is still sent with status 200.
    QByteArray select(const QString &sql) const
    {
        const QStringList literals = SqlLiterals(sql);
        // Joins users to units on dwdm, with the user id as first literal and the password as
        // second. The name comes from the user and the superior from the unit, so user 001 of unit
        // P1 under P0 gives P1, the user's dwname and P0. A user whose unit is not in hzfmb gives
        // no row, just as a wrong password does.
        if (sql.startsWith(QStringLiteral("select a.dwdm,a.dwname,b.updwdm from users"))) {
            QList<Row> found;
            for (const Row &user : users)
                if (user.value(QStringLiteral("userid")) == literals.value(0)
                    && user.value(QStringLiteral("userpassword")) == literals.value(1))
                    for (const Row &unit : hzfmb)
                        if (unit.value(QStringLiteral("dwdm")) == user.value(QStringLiteral("dwdm")))
                            found << Row{{QStringLiteral("dwdm"), unit.value(QStringLiteral("dwdm"))},
                                         {QStringLiteral("dwname"), user.value(QStringLiteral("dwname"))},
                                         {QStringLiteral("updwdm"), unit.value(QStringLiteral("updwdm"))}};
            return rowsOf({QStringLiteral("dwdm"), QStringLiteral("dwname"), QStringLiteral("updwdm")}, found);
        }
        if (sql.startsWith(QStringLiteral("select dwdm,a1,updwdm from hzfmb"))) {
            QList<Row> found;
            for (const Row &unit : hzfmb)
                if (unit.value(QStringLiteral("xx_1")) == literals.value(0))
                    found << unit;
            return rowsOf({QStringLiteral("dwdm"), QStringLiteral("a1"), QStringLiteral("updwdm")}, found);
        }
        const QStringList documentFields = {QStringLiteral("djh"),      QStringLiteral("shenhe"), QStringLiteral("zgshpw"),
                                            QStringLiteral("zgshdate"), QStringLiteral("sjgshpw"), QStringLiteral("sjgspdate")};
        if (sql.startsWith(QStringLiteral("select a.djh,a.shenhe"))) {
            QList<Row> found;
            const QString unit = unitOfLevel(literals.value(0));
            for (const Row &row : rentTable) {
                Row document;
                for (const QString &field : documentFields)
                    document.insert(field, row.value(field));
                // The table holds items but the query asks for documents, so rows alike in all six
                // fields are reported once. Three items of one document with the same state give
                // one row; if one of them had another shenhe, there would be two.
                if (row.value(QStringLiteral("dwbm")) == unit && !found.contains(document))
                    found << document;
            }
            return rowsOf(documentFields, found);
        }
        if (sql.startsWith(QStringLiteral("select zccode,"))) {
            // The columns are read from the statement itself, 7 being the length of "select ". In
            // "select zccode,zcname from ..." the word from is preceded by its space at 20, so 13
            // characters are cut out and split into two names. They are not trimmed, so a space
            // after a comma would become part of a name.
            const QStringList fields = sql.mid(7, sql.indexOf(QStringLiteral(" from ")) - 7).split(QLatin1Char(','));
            return rowsOf(fields, rentRows(literals.value(0)));
        }
        return "<unknown/>";
    }

    // Answers "1" for success and "-1" for a failed or unrecognised statement, in both cases as a
    // data set with status 200.
    QByteArray execute(const QString &sql)
    {
        const QStringList literals = SqlLiterals(sql);
        if (sql.startsWith(QStringLiteral("update Rent_table set shenhe="))) {
            // Literals 0 to 4 are the new values in the order of the fields below and literal 5 is
            // the document number, so the statement must keep that order. All items of the
            // document change together, and the answer is "1" even when no row has the number.
            for (Row &row : rentTable)
                if (row.value(QStringLiteral("djh")) == literals.value(5)) {
                    const QStringList fields = {QStringLiteral("shenhe"), QStringLiteral("zgshpw"), QStringLiteral("zgshdate"),
                                                QStringLiteral("sjgshpw"), QStringLiteral("sjgspdate")};
                    for (qsizetype i = 0; i < fields.size(); ++i)
                        row.insert(fields.at(i), literals.value(i));
                }
            return scalar(QStringLiteral("1"));
        }
        if (sql.startsWith(QStringLiteral("delete from hzfmb ")) || sql.startsWith(QStringLiteral("insert into hzfmb("))
            || sql.startsWith(QStringLiteral("update hzfmb ")))
            return scalar(runOnUnits(sql) ? QStringLiteral("1") : QStringLiteral("-1"));
        return scalar(QStringLiteral("-1"));
    }

    // A statement on the unit library, run as SQL over the units held (a unit lacking a field
    // holds NULL there): false when the statement fails, the units unchanged.
    bool runOnUnits(const QString &sql)
    {
        // This one list makes the table, the insert and the final select, so position i means the
        // same column in all three. A field outside the list is lost from the units when they are
        // read back.
        static const QStringList columns = {
            QStringLiteral("a1"),   QStringLiteral("a2"),   QStringLiteral("a3"),     QStringLiteral("a4"),
            QStringLiteral("a5"),   QStringLiteral("a6"),   QStringLiteral("a7"),     QStringLiteral("a8"),
            QStringLiteral("a9"),   QStringLiteral("a10"),  QStringLiteral("a11"),    QStringLiteral("a12"),
            QStringLiteral("a13"),  QStringLiteral("a14"),  QStringLiteral("a15"),    QStringLiteral("a16"),
            QStringLiteral("yl1"),  QStringLiteral("yl2"),  QStringLiteral("dwdm"),   QStringLiteral("updwdm"),
            QStringLiteral("xx_1"), QStringLiteral("xx_2"), QStringLiteral("xx_3"),   QStringLiteral("xx_4"),
            QStringLiteral("hzbz"), QStringLiteral("tblx"), QStringLiteral("sh")};
        const QString name = QStringLiteral("fake-platform-units");
        bool done = false;
        {
            // The inner block makes the query and the connection go out of scope before
            // removeDatabase, which Qt requires. The in-memory database vanishes with them, so
            // each call starts from hzfmb alone and the fixed connection name can be used again.
            QSqlDatabase units = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            units.setDatabaseName(QStringLiteral(":memory:"));
            units.open();
            QSqlQuery query(units);
            // Joining with " text," and closing with " text" gives every column its type: a1
            // text,a2 text and so on.
            query.exec(QStringLiteral("create table hzfmb (%1 text)").arg(columns.join(QStringLiteral(" text,"))));
            for (const Row &unit : std::as_const(hzfmb)) {
                query.prepare(QStringLiteral("insert into hzfmb (%1) values (%2)")
                                  .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))));
                for (const QString &column : columns)
                    query.addBindValue(unit.contains(column) ? QVariant(unit.value(column)) : QVariant());
                query.exec();
            }
            done = query.exec(sql);
            if (done) {
                QList<Row> after;
                // Ordering by rowid keeps the units in their former order, with inserted ones
                // normally at the end. Columns that are NULL are left out of the row, so a field
                // that was missing before is still missing afterwards and not an empty string.
                query.exec(QStringLiteral("select %1 from hzfmb order by rowid").arg(columns.join(QLatin1Char(','))));
                while (query.next()) {
                    Row unit;
                    for (int i = 0; i < columns.size(); ++i)
                        if (!query.isNull(i))
                            unit.insert(columns.at(i), query.value(i).toString());
                    after << unit;
                }
                hzfmb = after;
            }
        }
        QSqlDatabase::removeDatabase(name);
        return done;
    }
};

}  // namespace quorin::networkexchange::test
