// The uploads into the network edition: the network upload of one local unit, its sixteen-class
// edition and the stand-alone edition, on the fixture's two units and a network edition of the
// test's own.

#include <QSet>
#include <atomic>
#include <barrier>
#include <gtest/gtest.h>
#include <thread>

#include "NetworkFixture.h"
#include "Refusals.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/UnitScope.h"
#include "networkexchange/logic/NetworkSteps.h"
#include "networkexchange/logic/NetworkUpload.h"

namespace quorin::networkexchange::test {

using namespace Qt::StringLiterals;

namespace {

// Drives UploadToNetwork from a local database holding units U1 and U2 into a second database that
// plays the network edition. A test seeds local cards and disposals, calls upload(), then reads
// the server tables back through net(). upload() builds the request from its arguments and from
// m_range and m_confirmed, which stay as a test set them for its later calls. Network and
// sixteen-class runs replace the chosen server unit's rows, while stand-alone runs only append;
// most tests tell these apart by planting server rows first or by running twice.
class NetworkUpload : public NetworkDb {
protected:
    void SetUp() override
    {
        NetworkDb::SetUp();
        m_net = std::make_unique<SecondDatabase>(database(), u"net"_s);
        CreateNetworkTables(net());
        // Each server unit has two identifiers: A01 is the comid0 and 1 the comid. Network and
        // sixteen-class runs here pass A01, stand-alone runs pass 1, and the one passed is what
        // the sent rows carry in their unit column.
        AddServerUnit(net(), u"A01"_s, u"1"_s, u"一中"_s);
        AddServerUnit(net(), u"A02"_s, u"2"_s, u"二中"_s);
    }
    // The delete touches the current operator's rows alone and finds nothing in a test that gave
    // no bar.
    void TearDown() override
    {
        m_net.reset();
        db().execute(u"delete from userright where code=?"_s, {session.CurUserID});   // (a bar a test gave)
    }

    // For seeding and checking. The upload itself is handed m_net->edition(), whose PostgreSQL
    // session has only the system catalogue on its search path, so the bare table names used in
    // these helpers would not resolve there.
    const db::Database &net() const { return m_net->db(); }

    UploadResult upload(const QSet<Box> &boxes, UploadEdition edition = UploadEdition::Network,
                        const QString &serverId = u"A01"_s, const Progress &progress = {})
    {
        UploadRequest request;
        request.edition = edition;
        // The name stays the same whichever identifier is passed, so a check has to go by the
        // identifier.
        request.server = {serverId, u"一中"_s};
        // A stand-alone run takes the rows of every unit the operator may see, so it carries no
        // local unit; the other editions are refused without one.
        request.localUnit = edition == UploadEdition::StandAlone ? QString() : u"U1"_s;
        request.boxes = boxes;
        request.range = m_range;
        request.appendConfirmed = m_confirmed;
        return UploadToNetwork(db(), m_net->edition(), session, request, progress);
    }

    // The column of a meaning in the kind's card or disposal table.
    static QString col(const QString &kind, Col meaning) { return ColumnOf(KindOf(kind), meaning); }

    // A disposal row of the kind, its columns given by meaning.
    static void addDisposal(const QString &kind, const QString &unit, const QList<QPair<Col, QVariant>> &values)
    {
        // Meanings are turned into column names through the kind's description, so a test needs no
        // knowledge of how the disposal table of a kind names its columns.
        const AssetKind &k = KindOf(kind);
        QVariantMap row{{k.disposals.unitColumn, unit}};
        for (const auto &[meaning, value] : values)
            row.insert(ColumnOf(k, meaning), value);
        // Only a kind that describes a kind column gets its mark. It is inserted last, so it
        // replaces whatever the caller's values put in that column.
        if (!k.disposals.kindColumn.isEmpty())
            row.insert(k.disposals.kindColumn, k.disposals.kindValue);
        assets::test::InsertRow(db(), k.disposals.table, row);
    }

    // The values of a network column in the server unit's rows, sorted.
    QStringList serverValues(const QString &table, const QString &column, const QString &serverId = u"A01"_s,
                             const QString &unitColumn = u"comid"_s) const
    {
        QStringList values;
        // Table and column names are pasted into the statement and only the identifier is bound.
        // The row's keys are looked up in lower case, since callers write DVCODE as well as
        // hscode; a key that did not match would give an empty text, not an error.
        for (const QVariantMap &row : net().rows(u"select %1 from %2 where %3=?"_s.arg(column, table, unitColumn), {serverId}))
            values << row.value(column.toLower()).toString();
        // Sorting frees the checks from the order the engine returns rows in. Duplicates are kept,
        // which the check on appending twice relies on.
        values.sort();
        return values;
    }
    // A value of the server row found by its code.
    QVariant serverValue(const QString &table, const QString &codeColumn, const QString &code, const QString &column) const
    {
        // Searches by code alone, whatever unit the row belongs to, so a test using it must keep
        // that code to a single row of the table.
        return net().scalar(u"select %1 from %2 where %3=?"_s.arg(column, table, codeColumn), {code});
    }

    // Every row of every network table, as text, for a comparison of two states.
    QStringList dump() const
    {
        QStringList out;
        for (const NetworkTable &t : NetworkTables())
            for (const QVariantMap &row : net().rows(u"select * from %1"_s.arg(t.name)))
                out << t.name + u": "_s + QStringList(row.keys()).join(u","_s) + u"="_s + [&] {
                    // NULL is written as a mark of its own, because as plain text it would look
                    // the same as an empty value and a change from one to the other would go
                    // unseen.
                    QStringList v;
                    for (const QVariant &value : row)
                        value.isNull() ? v << u"<null>"_s : v << value.toString();
                    return v.join(u"|"_s);
                }();
        // A run that clears and refills a table may leave its rows in another physical order;
        // sorted, two dumps differ only when the contents do.
        out.sort();
        return out;
    }

    void insertServerRow(const QString &table, const QVariantMap &row) const
    {
        QStringList marks;
        for (int i = 0; i < row.size(); ++i)
            marks << u"?"_s;
        // keys() and values() of a QVariantMap both follow the key order, so each bound value
        // meets its column. The map must not be empty, or the statement would have no columns.
        net().execute(u"insert into %1 (%2) values (%3)"_s.arg(table, row.keys().join(u","_s), marks.join(u","_s)),
                      row.values());
    }

    std::unique_ptr<SecondDatabase> m_net;
    // First and last day, both included. Left empty, the upload is not limited by date.
    std::optional<std::pair<QDate, QDate>> m_range;
    // The operator's agreement to append. Without it a stand-alone run is refused once the server
    // identifier already has rows.
    bool m_confirmed = false;
};

const QString kEquipment = u"equipment"_s;

TEST_F(NetworkUpload, TheLocalUnitsEquipmentReplacesTheServerUnitsAndNothingElse)
{
    const QString cls = col(kEquipment, Col::Class);
    QStringList codes;
    for (int i = 1; i <= 25; ++i) {
        // Padded to three digits, so 3 gives E003 and the list is already in text order. Unpadded,
        // E10 would sort before E2 and the comparison with the sorted server values would fail.
        codes << u"E%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        addCard(kEquipment, codes.last(), u"U1"_s, {{cls, u"0610"_s}});
    }
    addCard(kEquipment, u"F001"_s, u"U2"_s, {{cls, u"0610"_s}});   // another local unit's
    // OLD stands under the unit uploaded to and must disappear; OTHER stands under A02 and must
    // survive, which shows that the clearing is limited to one server unit.
    insertServerRow(u"TDEVICE"_s, {{u"classno"_s, u"0610"_s}, {u"DVCODE"_s, u"OLD"_s}, {u"COMID"_s, u"A01"_s}});
    insertServerRow(u"TDEVICE"_s, {{u"classno"_s, u"0610"_s}, {u"DVCODE"_s, u"OTHER"_s}, {u"COMID"_s, u"A02"_s}});

    QStringList texts;
    const UploadResult result = upload({Box::Equipment}, UploadEdition::Network, u"A01"_s,
                                       [&](const QString &text, int, int) { texts << text; });
    // The equipment box runs two steps, cards and then disposals, and a step that sends nothing is
    // still listed with 0. Progress is reported once for each row sent, so the empty disposal step
    // adds no text to the 25.
    EXPECT_EQ(result.rowsByStep, (QList<QPair<QString, int>>{{u"equipment"_s, 25}, {u"equipmentDisposals"_s, 0}}));
    EXPECT_EQ(texts.size(), 25);
    EXPECT_TRUE(texts.contains(u"总共25条记录导入设备库第  3条记录"_s));
    EXPECT_EQ(serverValues(u"TDEVICE"_s, u"DVCODE"_s), codes);
    EXPECT_EQ(serverValues(u"TDEVICE"_s, u"DVCODE"_s, u"A02"_s), QStringList{u"OTHER"_s});
    EXPECT_EQ(result.lastCardRows.rows(db()).size(), 25);   // the grid's rows: the last card step's

    // a second run leaves the server as the first did
    const QStringList once = dump();
    upload({Box::Equipment});
    EXPECT_EQ(dump(), once);
}

TEST_F(NetworkUpload, ValuesCrossAsTheirKindsSay)
{
    addDisposal(u"furniture"_s, u"U1"_s, {{Col::DCode, u"J1"_s}, {Col::DCount, 4}, {Col::DValue, 1000}});
    addDisposal(u"furniture"_s, u"U1"_s, {{Col::DCode, u"J2"_s}, {Col::DCount, 0}, {Col::DValue, 500}});
    // Two halves are needed to tell the rounding rules apart: rounding halves up would give 121
    // and 122, cutting off 120 and 121, and only rounding to the even number gives 120 and 122.
    addCard(u"land"_s, u"T1"_s, u"U1"_s, {}, 120.5);
    addCard(u"land"_s, u"T2"_s, u"U1"_s, {}, 121.5);
    // the money texts: empty, and a figure (an empty text where the engine keeps one in a number column)
    const QVariant empty = db().engine() == db::Engine::SQLite ? QVariant(u""_s) : QVariant();
    addDisposal(kEquipment, u"U1"_s, {{Col::DClass, u"0610"_s}, {Col::DCode, u"E1"_s}, {Col::DAppraised, empty},
                                      {Col::DProceeds, u"12.5"_s}});
    addCard(u"relics"_s, u"R1"_s, u"U1"_s, {{col(u"relics"_s, Col::SecondDepartment), u"陈列室"_s}});
    upload({Box::Equipment, Box::Furniture, Box::Land, Box::Relics});

    const struct {
        const char *table, *code, *column;
        QString value;
        double expected;
    } cases[] = {
        {"TFITMENTDEAL", "fmcode", "fmdprice", u"J1"_s, 250},   // 1000 over 4
        {"TFITMENTDEAL", "fmcode", "fmdprice", u"J2"_s, 0},     // a quantity of 0
        {"TGROUND", "GDCODE", "USEBY", u"T1"_s, 120},            // halves to the even number
        {"TGROUND", "GDCODE", "USEBY", u"T2"_s, 122},
        {"TDEVICEDEAL", "DVCODE", "moneyjudge", u"E1"_s, 0},     // an empty money text
        {"TDEVICEDEAL", "DVCODE", "moneydeal", u"E1"_s, 12.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        const QVariant got = serverValue(QString::fromLatin1(c.table), QString::fromLatin1(c.code), c.value,
                                         QString::fromLatin1(c.column));
        // A row that never arrived must fail here, because an invalid QVariant turns into 0 and
        // would pass for the cases that expect 0.
        ASSERT_TRUE(got.isValid()) << c.value.toStdString();
        EXPECT_DOUBLE_EQ(got.toDouble(), c.expected) << c.value.toStdString();
    }
    // a text of no value and a fixed empty text arrive as empty texts
    for (const auto &[table, code, value, column] :
         {std::tuple{u"TDEVICEDEAL"_s, u"DVCODE"_s, u"E1"_s, u"remark"_s}, std::tuple{u"TEXHIBIT"_s, u"EBCODE"_s, u"R1"_s, u"USEWAY"_s}}) {
        // Null and empty are checked apart: Qt treats a null QString as equal to an empty one, so
        // the comparison alone would accept a NULL column.
        const QVariant text = serverValue(table, code, value, column);
        EXPECT_FALSE(text.isNull()) << column.toStdString();
        EXPECT_EQ(text.toString(), u""_s);
    }
    EXPECT_EQ(serverValue(u"TEXHIBIT"_s, u"EBCODE"_s, u"R1"_s, u"USEDEP"_s).toString(), u"陈列室"_s);
}

TEST_F(NetworkUpload, ADateRangeClearsAndSendsOnlyTheRowsDatedInIt)
{
    const QString cls = col(kEquipment, Col::Class), registered = col(kEquipment, Col::Registered);
    for (const auto &[code, date] : {std::pair{u"E1"_s, u"2024-01-10"_s}, std::pair{u"E2"_s, u"2024-02-29"_s},
                                     std::pair{u"E3"_s, u"2024-03-01"_s}})
        addCard(kEquipment, code, u"U1"_s, {{cls, u"0610"_s}, {registered, date}});
    insertServerRow(u"TDEVICE"_s, {{u"DVCODE"_s, u"IN"_s}, {u"REGDATE"_s, u"2024-01-05"_s}, {u"COMID"_s, u"A01"_s}});
    insertServerRow(u"TDEVICE"_s, {{u"DVCODE"_s, u"OUT"_s}, {u"REGDATE"_s, u"2023-12-01"_s}, {u"COMID"_s, u"A01"_s}});
    // The range works on both sides. It picks the local rows to send, leaving out E3, dated one
    // day after the end, and it picks the server rows to clear, so IN goes although no local row
    // has its code.
    m_range = std::pair{QDate(2024, 1, 1), QDate(2024, 2, 29)};
    upload({Box::Equipment});
    // the end day is included; the server row dated before the range stays
    EXPECT_EQ(serverValues(u"TDEVICE"_s, u"DVCODE"_s), (QStringList{u"E1"_s, u"E2"_s, u"OUT"_s}));
}

// A failure in any step leaves every table of the server as it was before the run.
TEST_F(NetworkUpload, AFailureMidwayLeavesTheServerAsItWas)
{
    const QString cls = col(kEquipment, Col::Class);
    addCard(kEquipment, u"E1"_s, u"U1"_s, {{cls, u"0610"_s}});
    addCard(kEquipment, u"E2"_s, u"U1"_s, {{cls, u"0610"_s}});
    addCard(u"furniture"_s, u"J1"_s, u"U1"_s);
    // OLD and OLDJ are rows a successful run would clear, so finding them afterwards shows that
    // the clearing was taken back along with the inserts.
    insertServerRow(u"TDEVICE"_s, {{u"classno"_s, u"0610"_s}, {u"DVCODE"_s, u"OLD"_s}, {u"COMID"_s, u"A01"_s}});
    insertServerRow(u"TFITMENT"_s, {{u"fmcode"_s, u"OLDJ"_s}, {u"comid"_s, u"A01"_s}});

    // a money text that is no number, in the step after the cards were sent (a database file
    // whose number column holds text: SQLite keeps what it is given)
    if (db().engine() == db::Engine::SQLite) {
        addDisposal(kEquipment, u"U1"_s, {{Col::DClass, u"0610"_s}, {Col::DCode, u"E1"_s}, {Col::DAppraised, u"abc"_s}});
        const QStringList before = dump();
        const Refusal refused = quorin::test::RefusalOf([&] { upload({Box::Equipment, Box::Furniture}); });
        // The refusal has to name the server table and the code of the row, so that the bad figure
        // can be found.
        EXPECT_TRUE(refused.message().contains(u"TDEVICEDEAL"_s)) << refused.message().toStdString();
        EXPECT_TRUE(refused.message().contains(u"E1"_s)) << refused.message().toStdString();
        EXPECT_EQ(dump(), before);
        // Takes the bad disposal out again, so that the second half can fail on the duplicate code
        // alone.
        db().execute(u"delete from %1"_s.arg(KindOf(kEquipment).disposals.table));
    }

    // a row the network edition refuses (its number already taken under another server unit)
    net().execRaw(u"create unique index ux_tdevice_code on tdevice (dvcode)"_s);
    // E2 is held under A02, so clearing the rows of A01 does not free the code and sending the
    // local E2 breaks the unique index.
    insertServerRow(u"TDEVICE"_s, {{u"DVCODE"_s, u"E2"_s}, {u"COMID"_s, u"A02"_s}});
    const QStringList before2 = dump();
    // This failure comes from the database itself and surfaces as DbError, where the unreadable
    // money text was a Refusal; another exception type would escape the catch and fail the test.
    try {
        upload({Box::Furniture, Box::Equipment});
        ADD_FAILURE() << "the run went through";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(u"TDEVICE"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(dump(), before2);
}

TEST_F(NetworkUpload, EquipmentAndVehiclesGoToTheirOwnTables)
{
    const AssetKind &k = KindOf(kEquipment);
    // The first digit of the class code decides the table: 5210 begins with 5 and goes to
    // TVEHICLE, 0610 does not and goes to TDEVICE. Disposals are split by the same rule but share
    // TDEVICEDEAL.
    addCard(kEquipment, u"E06"_s, u"U1"_s, {{col(kEquipment, Col::Class), u"0610"_s}});
    addCard(kEquipment, u"V52"_s, u"U1"_s,
            {{col(kEquipment, Col::Class), u"5210"_s}, {ColumnOf(k, Col::Plate), u"鲁A12345"_s},
             {ColumnOf(k, Col::Engine), u"FDJ1"_s}, {ColumnOf(k, Col::Displacement), u"1.6"_s},
             {ColumnOf(k, Col::Chassis), u"CJ1"_s}, {ColumnOf(k, Col::VehicleUse), u"公务用车"_s}});
    addCard(kEquipment, u"NOCLASS"_s, u"U1"_s, {{col(kEquipment, Col::Class), u""_s}});   // sent by neither
    addDisposal(kEquipment, u"U1"_s, {{Col::DClass, u"0610"_s}, {Col::DCode, u"E06"_s}});
    addDisposal(kEquipment, u"U1"_s, {{Col::DClass, u"5210"_s}, {Col::DCode, u"V52"_s}});
    upload({Box::Equipment, Box::Vehicles});
    EXPECT_EQ(serverValues(u"TDEVICE"_s, u"DVCODE"_s, u"A01"_s, u"COMID"_s), QStringList{u"E06"_s});
    EXPECT_EQ(serverValues(u"TVEHICLE"_s, u"DVCODE"_s, u"A01"_s, u"COMID"_s), QStringList{u"V52"_s});
    const QVariantMap vehicle = net().row(u"select checode, chefdjh, chepql, chedphm, cheuse from tvehicle"_s);
    EXPECT_EQ(vehicle, (QVariantMap{{u"checode"_s, u"鲁A12345"_s}, {u"chefdjh"_s, u"FDJ1"_s}, {u"chepql"_s, u"1.6"_s},
                                    {u"chedphm"_s, u"CJ1"_s}, {u"cheuse"_s, u"公务用车"_s}}));
    EXPECT_EQ(serverValues(u"TDEVICEDEAL"_s, u"DVCODE"_s), (QStringList{u"E06"_s, u"V52"_s}));

    // the vehicles alone refill the vehicle disposals and leave the equipment's on the server
    db().execute(u"delete from %1"_s.arg(k.disposals.table));
    // With no local disposals left, the vehicle step clears V52 from the server and sends nothing
    // in its place. E06 stays, because the equipment step that would clear it does not run.
    upload({Box::Vehicles});
    EXPECT_EQ(serverValues(u"TDEVICEDEAL"_s, u"DVCODE"_s), QStringList{u"E06"_s});
}

TEST_F(NetworkUpload, TheSixteenClassEditionSendsEquipmentUnderSixteenClasses)
{
    const QString cls = col(kEquipment, Col::Class), eleven = col(kEquipment, Col::ElevenClass);
    // The eleven class 05 becomes 520000, which begins with 5, so the card goes to TVEHICLE even
    // though its own code 0610 would send it to TDEVICE. The table is thus chosen by the converted
    // class.
    addCard(kEquipment, u"C05"_s, u"U1"_s, {{cls, u"0610"_s}, {eleven, u"05"_s}});   // a vehicle by its eleven class
    addCard(kEquipment, u"C03"_s, u"U1"_s, {{cls, u""_s}, {eleven, u"03"_s}});       // no class code of its own
    // For 11 the conversion gives an empty text, and the card falls back on its own 0610.
    addCard(kEquipment, u"C11"_s, u"U1"_s, {{cls, u"0610"_s}, {eleven, u"11"_s}});   // no sixteen class: its own
    addDisposal(kEquipment, u"U1"_s, {{Col::DClass, u"0610"_s}, {Col::DElevenClass, u"10"_s}, {Col::DCode, u"D10"_s}});
    // Read before and after the run, in code order, to show that the converted classes are written
    // to the server only.
    const auto local = [&] {
        return db().rows(u"select %1, %2 from %3 order by %4"_s.arg(cls, eleven, KindOf(kEquipment).table,
                                                                    col(kEquipment, Col::Code)));
    };
    const QList<QVariantMap> before = local();
    upload({Box::Equipment, Box::Vehicles}, UploadEdition::SixteenClass);
    EXPECT_EQ(serverValue(u"TVEHICLE"_s, u"DVCODE"_s, u"C05"_s, u"classno"_s).toString(), u"520000"_s);
    EXPECT_EQ(serverValue(u"TDEVICE"_s, u"DVCODE"_s, u"C03"_s, u"classno"_s).toString(), u"060000"_s);
    EXPECT_EQ(serverValue(u"TDEVICE"_s, u"DVCODE"_s, u"C11"_s, u"classno"_s).toString(), u"0610"_s);
    EXPECT_EQ(serverValue(u"TDEVICEDEAL"_s, u"DVCODE"_s, u"D10"_s, u"classno"_s).toString(), u"850000"_s);
    EXPECT_EQ(serverValues(u"TDEVICE"_s, u"DVCODE"_s, u"A01"_s, u"COMID"_s), (QStringList{u"C03"_s, u"C11"_s}));
    EXPECT_EQ(local(), before);   // the local rows keep their own codes

    // without equipment ticked the vehicles go by their own class codes
    upload({Box::Vehicles}, UploadEdition::SixteenClass);
    // C05 now counts by its own 0610, so no card qualifies as a vehicle, and the row the first run
    // left in TVEHICLE has been cleared.
    EXPECT_TRUE(serverValues(u"TVEHICLE"_s, u"DVCODE"_s, u"A01"_s, u"COMID"_s).isEmpty());
}

TEST_F(NetworkUpload, TheStandAloneEditionAppendsEveryUnitsRowsUnderOneIdentifier)
{
    const QString cls = col(kEquipment, Col::Class), houseClass = col(u"buildings"_s, Col::Class);
    addCard(kEquipment, u"E1"_s, u"U1"_s, {{cls, u"0610"_s}});
    addCard(kEquipment, u"E2"_s, u"U2"_s, {{cls, u"0610"_s}});
    // Building classes beginning with 03 are structures and go to THOUSETAG; 0201 and 0501 go to
    // thouse. The cards are spread over both units to show that neither is left out.
    addCard(u"buildings"_s, u"H02"_s, u"U1"_s, {{houseClass, u"0201"_s}});
    addCard(u"buildings"_s, u"H05"_s, u"U2"_s, {{houseClass, u"0501"_s}});
    addCard(u"buildings"_s, u"H03"_s, u"U1"_s, {{houseClass, u"0301"_s}});
    const QSet<Box> boxes{Box::Equipment, Box::Houses, Box::Structures};
    // Needs no agreement, as nothing stands under identifier 1 yet.
    upload(boxes, UploadEdition::StandAlone, u"1"_s);
    EXPECT_EQ(serverValues(u"TDEVICE"_s, u"DVCODE"_s, u"1"_s), (QStringList{u"E1"_s, u"E2"_s}));
    EXPECT_EQ(serverValues(u"thouse"_s, u"hscode"_s, u"1"_s), (QStringList{u"H02"_s, u"H05"_s}));
    EXPECT_EQ(serverValues(u"THOUSETAG"_s, u"hstcode"_s, u"1"_s), QStringList{u"H03"_s});

    // a second run appends only when the operator agreed
    const QStringList once = dump();
    EXPECT_EQ(quorin::test::RefusalOf([&] { upload(boxes, UploadEdition::StandAlone, u"1"_s); }).message(),
              AppendNotConfirmedText());
    EXPECT_EQ(dump(), once);
    EXPECT_GT(ServerUnitRowCount(m_net->edition(), u"1"_s), 0);
    m_confirmed = true;
    upload(boxes, UploadEdition::StandAlone, u"1"_s);
    // Each code appears twice: an agreed second run adds to the earlier rows and clears none of
    // them.
    EXPECT_EQ(serverValues(u"TDEVICE"_s, u"DVCODE"_s, u"1"_s), (QStringList{u"E1"_s, u"E1"_s, u"E2"_s, u"E2"_s}));
}

// The stand-alone edition sends the house disposals of every class but the structures' as it sends
// the houses; the structures' go by their own step.
TEST_F(NetworkUpload, TheStandAloneEditionSendsHouseDisposalsOfEveryClassButTheStructures)
{
    for (const auto &[code, houseClass] : {std::pair{u"H02"_s, u"0201"_s}, std::pair{u"H05"_s, u"0501"_s},
                                           std::pair{u"H03"_s, u"0301"_s}})
        addDisposal(u"buildings"_s, u"U1"_s, {{Col::DClass, houseClass}, {Col::DCode, code}});
    upload({Box::Houses}, UploadEdition::StandAlone, u"1"_s);
    EXPECT_EQ(serverValues(u"thousedeal"_s, u"hscode"_s, u"1"_s), (QStringList{u"H02"_s, u"H05"_s}));
    // The first run has left rows under identifier 1, so the next one goes ahead as agreed to.
    m_confirmed = true;
    upload({Box::Structures}, UploadEdition::StandAlone, u"1"_s);
    // Both steps write to thousedeal. H03 joins the other two, and neither of those is doubled, so
    // the structures step sends its own class alone.
    EXPECT_EQ(serverValues(u"thousedeal"_s, u"hscode"_s, u"1"_s), (QStringList{u"H02"_s, u"H03"_s, u"H05"_s}));
}

TEST_F(NetworkUpload, EveryEditionRunsOnlyWithTheUnitsItNeeds)
{
    addCard(kEquipment, u"E1"_s, u"U1"_s, {{col(kEquipment, Col::Class), u"0610"_s}});
    const struct {
        UploadEdition edition;
        QString server, local;
        bool runs;
    } cases[] = {
        {UploadEdition::Network, u"A01"_s, u""_s, false},
        {UploadEdition::Network, u""_s, u"U1"_s, false},
        {UploadEdition::SixteenClass, u"A01"_s, u""_s, false},
        {UploadEdition::StandAlone, u""_s, u""_s, false},
        {UploadEdition::StandAlone, u"1"_s, u""_s, true},   // no local unit to choose
    };
    for (const auto &c : cases) {
        // Built by hand, since upload() would fill in U1 for the editions that need a local unit
        // and the missing one could not be tried.
        UploadRequest request;
        request.edition = c.edition;
        request.server = {c.server, {}};
        request.localUnit = c.local;
        request.boxes = {Box::Equipment};
        if (c.runs) {
            // value(0) gives a pair with 0 when no step ran, so an empty result fails the
            // comparison instead of reading past the list.
            EXPECT_EQ(UploadToNetwork(db(), m_net->edition(), session, request).rowsByStep.value(0).second, 1);
        } else {
            EXPECT_EQ(quorin::test::RefusalOf([&] { UploadToNetwork(db(), m_net->edition(), session, request); }).message(),
                      u"请选择要导入的单位"_s);
        }
    }
}

// A unit the operator is barred from is neither uploaded nor sent with every unit's rows.
TEST_F(NetworkUpload, ABarredUnitsRowsStayHome)
{
    const QString cls = col(kEquipment, Col::Class);
    addCard(kEquipment, u"E1"_s, u"U1"_s, {{cls, u"0610"_s}});
    addCard(kEquipment, u"E2"_s, u"U2"_s, {{cls, u"0610"_s}});
    db().execute(u"insert into userright (code, userright, office) values (?, 'U2', 'F')"_s, {session.CurUserID});
    // The bar is given in both places, the userright table and the session's own list, so that the
    // two agree.
    session.BarredUnits = {u"U2"_s};
    UploadRequest request;
    request.server = {u"A01"_s, {}};
    request.localUnit = u"U2"_s;
    request.boxes = {Box::Equipment};
    EXPECT_EQ(quorin::test::RefusalOf([&] { UploadToNetwork(db(), m_net->edition(), session, request); }).message(),
              UnitScope::outOfScopeText());
    // Choosing the barred unit outright is refused, but a run over every unit goes through and
    // leaves that unit's rows out.
    upload({Box::Equipment}, UploadEdition::StandAlone, u"1"_s);
    EXPECT_EQ(serverValues(u"TDEVICE"_s, u"DVCODE"_s, u"1"_s), QStringList{u"E1"_s});
}

TEST_F(NetworkUpload, ARelicFreeUnitIsNotedAndARefusedStructureIsPassedOver)
{
    const QString houseClass = col(u"buildings"_s, Col::Class);
    addCard(u"buildings"_s, u"S1"_s, u"U1"_s, {{houseClass, u"0301"_s}, {col(u"buildings"_s, Col::Name), u"围墙"_s}});
    addCard(u"buildings"_s, u"S2"_s, u"U1"_s, {{houseClass, u"0302"_s}});
    net().execRaw(u"create unique index ux_thousetag_code on thousetag (hstcode)"_s);
    // S1 is taken under A02, so the upload into A01 cannot clear it and the index refuses the
    // local S1.
    insertServerRow(u"THOUSETAG"_s, {{u"hstcode"_s, u"S1"_s}, {u"COMID"_s, u"A02"_s}});
    const UploadResult result = upload({Box::Relics, Box::Structures});
    // Notices follow the order of the steps, relics before structures. A refused structure becomes
    // a notice with its code and name and S2 is still sent, unlike a refused equipment row, which
    // undoes the whole run.
    EXPECT_EQ(result.notices, (QStringList{u"数据库无文物记录"_s, u"房屋编号记录为S1房屋名称为围墙"_s}));
    EXPECT_EQ(serverValues(u"THOUSETAG"_s, u"hstcode"_s, u"A01"_s, u"COMID"_s), QStringList{u"S2"_s});
}

// Two workstations uploading one unit into one server unit at once: the runs follow each other,
// and the server holds the unit's rows once.
TEST_F(NetworkUpload, TwoUploadsAtOnceLeaveOneCopy)
{
    const QString cls = col(kEquipment, Col::Class);
    for (int i = 1; i <= 5; ++i)
        addCard(kEquipment, u"E%1"_s.arg(i), u"U1"_s, {{cls, u"0610"_s}});
    // Both threads meet here twice a round: before the upload, so that the two runs start
    // together, and after it, so that neither gets a round ahead.
    std::barrier meet(2);
    // Failures are counted and checked after the joins, since an exception leaving a thread's
    // function would end the whole test program.
    std::atomic<int> failures = 0;
    const auto workstation = [&] {
        // Each thread opens its own connections to both databases, as two separate machines would;
        // only the session is shared.
        const db::Database local = database().openAnother();
        const db::Database server = m_net->openAnother();
        UploadRequest request;
        request.server = {u"A01"_s, {}};
        request.localUnit = u"U1"_s;
        request.boxes = {Box::Equipment};
        for (int round = 0; round < 3; ++round) {
            meet.arrive_and_wait();
            try {
                UploadToNetwork(local, server, session, request);
            } catch (...) {
                ++failures;
            }
            // Reached after a failed upload as well, because the catch swallows the exception;
            // otherwise the other thread would wait at the barrier forever.
            meet.arrive_and_wait();
        }
    };
    std::thread first(workstation), second(workstation);
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    // Six runs have sent five rows each. Had two runs overlapped, both clearing before either
    // inserted, the table would hold ten.
    EXPECT_EQ(serverValues(u"TDEVICE"_s, u"DVCODE"_s).size(), 5);
}

}  // namespace

}  // namespace quorin::networkexchange::test
