#include "networkexchange/logic/PlatformExchange.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "networkexchange/logic/PlatformSettings.h"
#include "workflow/logic/Declarations.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

const QString kConnectFailed = u"连接服务器失败！请确认网络或用户帐号密码是否有错！"_s;
const QString kItemConnectFailed = u"处置申报明细\n连接服务器失败！请确认网络或用户帐号密码是否有错1！"_s;
const QString kItemRefused = u"处置申报明细\n服务器返回的信息有误1！"_s;
const QString kLibraryBadAnswer = u"服务器返回的信息有误！"_s;

const QString kVehicles = u"交通工具类"_s;
const QString kBuildings = u"房屋建筑类"_s;
const QString kEquipmentFurniture = u"设备家具类"_s;

// The columns of the dfixlose rows that hold figures.
const QStringList kFigureColumns = {u"num"_s, u"price"_s, u"czje"_s, u"pgje"_s};

// A document of the platform's list: its number and the state with its opinions and dates.
struct PlatformDocument {
    QString number, state, supervisorOpinion, supervisorDate, bureauOpinion, bureauDate;
};

// A document of the unit as it stands locally (the first row's state and opinions).
struct LocalState {
    QString state, supervisorOpinion, supervisorDate, bureauOpinion, bureauDate;
};

LocalState LocalStateOf(const QVariantMap &row)
{
    return {row.value(u"yl3"_s).toString(), row.value(u"zgspyj"_s).toString(), row.value(u"zgshdate"_s).toString(),
            row.value(u"sjgspidea"_s).toString(), row.value(u"sjgspdate"_s).toString()};
}

// The request's answer; a fetch that gets none stops the run with the text given.
std::optional<DataSet> Fetched(const std::function<std::optional<DataSet>()> &request, const QString &stop)
{
    try {
        return request();
    } catch (const PlatformUnreachable &) {
        throw Refusal(stop);
    }
}

// A figure column's text: empty is no figure (NULL), anything else is checked as received.
QVariant FigureText(const QString &text)
{
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

// What a unit brings from the platform before anything of it is written.
struct UnitAnswers {
    QString platformCode;
    QList<PlatformDocument> documents;
    QHash<QString, QList<QVariantList>> downloads;   // by document number: the rows to insert
};

}  // namespace

QString OwnLevelCode(const db::Database &db)
{
    return db.row(u"select xx_1 from fmb"_s).value(u"xx_1"_s).toString().trimmed();
}

PlatformLogin LoginToPlatform(const PlatformClient &client, const QString &user, const QString &password)
{
    const QString sql = u"select a.dwdm,a.dwname,b.updwdm from users a,hzfmb b where a.userid="_s
                        + PlatformClient::quoted(user) + u" and a.userpassword="_s + PlatformClient::quoted(password)
                        + u" and a.dwdm=b.dwdm "_s;
    const std::optional<DataSet> answer = Fetched([&] { return client.returnDataSetPosted(sql); },
                                                  u"连接服务器请求失败！\n\n原因：\n1、网络不通\n2、用户帐号密码是否有错！"_s);
    if (!answer || FirstRecordField(*answer, 1).trimmed().isEmpty())
        throw Refusal(u"服务器返回的信息有误"_s);
    return {user, FirstRecordField(*answer, 0), FirstRecordField(*answer, 1), FirstRecordField(*answer, 2)};
}

const QStringList &DownloadColumns()
{
    static const QStringList columns = {
        u"code"_s,  u"classifyno"_s, u"optiondate"_s, u"dwbm"_s,  u"dwname"_s,    u"fixtureno"_s, u"name"_s,
        u"num"_s,   u"price"_s,      u"czje"_s,       u"pgje"_s,  u"state"_s,     u"dutyman"_s,   u"yl1"_s,
        u"yl2"_s,   u"yl3"_s,        u"yl4"_s,        u"lx"_s,    u"cp"_s,        u"xslc"_s,      u"zd1"_s,
        u"zd2"_s,   u"zd3"_s,        u"tuse"_s,       u"jg"_s,    u"floor"_s,     u"housecard"_s, u"zgspyj"_s,
        u"sjgspidea"_s, u"czspyj"_s, u"zgshdate"_s,   u"sjgspdate"_s};
    return columns;
}

QVariantList DownloadedRow(const DataSet &items, int record, const QString &unitCode, const QString &unitName)
{
    // the field names as static texts: a download maps thousands of records, each by some thirty names
    const auto item = [&](const QString &field) { return items.value(record, field); };
    const QString kind = item(u"zctype"_s);
    const bool building = kind == kBuildings;
    const QString code = (kind == kEquipmentFurniture || kind == kVehicles) ? u"设备"_s : building ? u"房屋"_s : u"其他"_s;
    // the approval date the lists sort by; a document not yet approved has its declaration date
    QString decided = item(u"sbrq"_s);
    if (item(u"sjgspdate"_s).size() > 6)
        decided = item(u"sjgspdate"_s);
    else if (item(u"zgshdate"_s).size() > 6)
        decided = item(u"zgshdate"_s);
    return {code,
            kind == kVehicles ? u"531"_s : u"909"_s,
            decided,
            unitCode,
            unitName,
            item(u"zccode"_s),
            item(u"zcname"_s),
            FigureText(item(u"num"_s)),
            FigureText(item(u"price"_s)),
            FigureText(item(u"price"_s)),
            FigureText(item(u"baseprices"_s)),
            item(u"jjfs"_s),
            item(u"jbr"_s),
            item(u"djh"_s),
            item(u"sbrq"_s),
            item(u"shenhe"_s),
            item(u"sbyy"_s),
            item(u"cllx"_s),
            item(u"cphm"_s),
            item(u"xslc"_s),
            building ? item(u"zldz"_s) : item(u"spec"_s),
            item(u"unit"_s),
            item(u"qudedate"_s),
            item(u"yt"_s),
            item(u"jg"_s),
            item(u"cc"_s),
            building ? item(u"fczh"_s) : item(u"tdzh"_s),
            item(u"zgshpw"_s),
            item(u"sjgshpw"_s),
            item(u"sjgshpw"_s),
            item(u"zgshdate"_s),
            item(u"sjgspdate"_s)};
}

QList<QPair<QString, QString>> UploadItemQuery(const QVariantMap &row, const QString &platformCode,
                                               const QString &unitName, const QString &levelCode, int counter)
{
    const auto stored = [&row](const char *column) {
        const QVariant value = row.value(QString::fromLatin1(column));
        return value.isNull() ? QString() : value.toString();   // a NULL figure is no 0
    };
    const auto star = [&](const char *column) { return StarIfEmpty(stored(column)); };
    const QString code = stored("code");
    QString kind = u"其他类"_s;
    if (code == u"设备"_s || code == u"家具"_s)
        kind = kEquipmentFurniture;
    if (stored("classifyno").startsWith(u"53"_s))
        kind = kVehicles;
    if (code == u"房屋"_s)
        kind = kBuildings;
    bool declaredOk = false;
    bool boughtOk = false;
    const int declared = stored("yl2").left(4).toInt(&declaredOk);
    const int bought = stored("zd3").left(4).toInt(&boughtOk);
    const QString years = declaredOk && boughtOk ? QString::number(declared - bought) : u"0"_s;
    const QString parent =
        levelCode.size() == 3 ? u"000"_s : levelCode.left(std::max<qsizetype>(0, levelCode.size() - 3));
    return {{u"zcname"_s, stored("name")},
            {u"unit1"_s, star("zd2")},
            {u"num"_s, stored("num")},
            {u"price"_s, stored("price")},
            {u"baserices"_s, stored("pgje")},
            {u"jjfs"_s, star("state")},
            {u"usedirection"_s, QString()},
            {u"dwbm"_s, platformCode},
            {u"dwname"_s, unitName},
            {u"jbr"_s, star("dutyman")},
            {u"shenhe"_s, stored("yl3")},
            {u"sbrq"_s, star("yl2")},
            {u"zctype"_s, kind},
            {u"zccode"_s, stored("fixtureno").trimmed()},
            {u"spec"_s, star("zd1")},
            {u"ids"_s, QString::number(counter)},
            {u"djsj"_s, star("yl2")},
            {u"djh"_s, stored("yl1").trimmed()},
            {u"sbyy"_s, star("yl4")},
            {u"gllx"_s, u"处置"_s},
            {u"tdmj"_s, stored("num")},
            {u"jzmj"_s, stored("num")},
            {u"qudetate"_s, star("zd3")},
            {u"cllx"_s, star("lx")},
            {u"cphm"_s, star("cp")},
            {u"xslc"_s, star("xslc")},
            {u"zldz"_s, star("zd1")},
            {u"yt"_s, star("tuse")},
            {u"jg"_s, star("jg")},
            {u"cc"_s, star("floor")},
            {u"sfblcq"_s, QString()},
            {u"fczh"_s, star("housecard")},
            {u"tdzh"_s, star("housecard")},
            {u"dwxz"_s, u"行政事业单位"_s},
            {u"zgshpw"_s, star("zgspyj")},
            {u"sjgshpw"_s, star("czspyj")},
            {u"zgshdate"_s, star("zgshdate")},
            {u"sjgspdate"_s, star("sjgspdate")},
            {u"parentUserid"_s, parent},
            {u"dwdate"_s, years}};
}

namespace {

// The platform documents' items as dfixlose rows, checked as received rows; a document whose items
// do not fit is refused with the reason (nothing of it is written).
QList<QVariantList> DocumentRows(const DataSet &items, const QString &unitCode, const QString &unitName)
{
    QList<QVariantList> rows;
    const ReceivedRowCheck check(u"dfixlose"_s, DownloadColumns());
    for (int record = 0; record < items.records; ++record) {
        if (items.value(record, u"zccode"_s).trimmed().isEmpty())
            break;
        QVariantList values = DownloadedRow(items, record, unitCode, unitName);
        check.check(values, {u"Rent_table"_s, record + 1});
        for (const QString &column : kFigureColumns) {
            QVariant &value = values[DownloadColumns().indexOf(column)];
            if (!value.isNull())
                value = value.toString().toDouble();
        }
        rows << values;
    }
    return rows;
}

// The unit's documents on the platform, each once (a document with rows of two states: its first
// state counts), up to the first record without a number. std::nullopt: the answer is no data set.
std::optional<QList<PlatformDocument>> FetchDocumentList(const PlatformClient &client, const QString &levelCode)
{
    const std::optional<DataSet> list = Fetched(
        [&] {
            return client.returnDataSet(
                u"select a.djh,a.shenhe,a.zgshpw,a.zgshdate,a.sjgshpw,a.sjgspdate from Rent_table a,hzfmb b"
                " where a.dwbm=b.dwdm and b.xx_1="_s
                + PlatformClient::quoted(levelCode)
                + u" group by a.djh,a.shenhe,a.zgshpw,a.zgshdate,a.sjgshpw,a.sjgspdate"_s);
        },
        kConnectFailed);
    if (!list)
        return std::nullopt;
    QList<PlatformDocument> documents;
    QSet<QString> listed;
    for (int r = 0; r < list->records; ++r) {
        const QString number = list->value(r, 0).trimmed();
        if (number.isEmpty())
            break;
        if (listed.contains(number))
            continue;
        listed.insert(number);
        documents << PlatformDocument{number, list->value(r, 1), list->value(r, 2), list->value(r, 3), list->value(r, 4),
                                      list->value(r, 5)};
    }
    return documents;
}

enum class FetchOutcome { Done, Unknown, Unreachable, Unreadable };

// Steps 1 to 3 of a unit: its lookup, its document list and the items of every document it lacks.
FetchOutcome FetchUnit(const db::Database &db, const PlatformClient &client, const QVariantMap &unit, UnitAnswers &out,
                ExchangeResult &result)
{
    const QString unitCode = unit.value(u"dwdm"_s).toString();
    const QString unitName = unit.value(u"a1"_s).toString();
    const QString levelCode = unit.value(u"xx_1"_s).toString().trimmed();
    std::optional<DataSet> lookup;
    try {
        lookup = client.returnDataSet(u"select dwdm,a1,updwdm from hzfmb where xx_1="_s + PlatformClient::quoted(levelCode)
                                      + u" "_s);
    } catch (const PlatformUnreachable &) {
        return FetchOutcome::Unreachable;
    }
    if (!lookup)
        return FetchOutcome::Unreadable;
    if (FirstRecordField(*lookup, 1).trimmed().isEmpty())
        return FetchOutcome::Unknown;
    out.platformCode = FirstRecordField(*lookup, 0);

    const std::optional<QList<PlatformDocument>> documents = FetchDocumentList(client, levelCode);
    if (!documents)
        return FetchOutcome::Unreadable;
    out.documents = *documents;
    for (const PlatformDocument &document : out.documents) {
        const QString &number = document.number;
        if (db.scalar(u"select count(*) from dfixlose where yl1=?"_s, {number}).toInt() > 0)
            continue;
        const std::optional<DataSet> items = Fetched(
            [&] {
                return client.returnDataSet(
                    u"select zccode,zcname,num,price,baseprices,jjfs,jbr,djh,djsj,sbrq,shenhe,sbyy,cllx,cphm,xslc,zldz,"
                    "spec,unit,qudedate,yt,jg,cc,fczh,tdzh,tdmj,jzmj,zctype,zgshpw,sjgshpw,zgshdate,sjgspdate"
                    " from Rent_table where djh="_s
                    + PlatformClient::quoted(number));
            },
            kConnectFailed);
        if (!items)
            return FetchOutcome::Unreadable;
        try {
            const QList<QVariantList> rows = DocumentRows(*items, unitCode, unitName);
            if (!rows.isEmpty())
                out.downloads.insert(number, rows);
        } catch (const Refusal &refused) {
            result.refusedDocuments << u"单据%1：%2"_s.arg(number, refused.message());
        }
    }
    return FetchOutcome::Done;
}

// Step 4: the documents brought in and the states taken, in one transaction; the documents whose
// state the platform is to take.
QList<QPair<PlatformDocument, LocalState>> WriteUnit(const db::Database &db, const QString &unitCode,
                                                     const UnitAnswers &answers, ExchangeResult &result)
{
    QList<QPair<PlatformDocument, LocalState>> toPush;
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {u"监管网交互"_s, {unitCode}, {}});
    // each document's lock before its rows are read: a decision or a file received for it
    // meanwhile is found here, and one made now waits for what is written
    QStringList numbers;
    for (const PlatformDocument &document : answers.documents)
        numbers << document.number;
    workflow::LockDeclarationDocuments(db, numbers);
    for (const PlatformDocument &document : answers.documents) {
        const QVariantMap first = db.row(u"select dwbm,yl3,zgspyj,zgshdate,sjgspidea,sjgspdate from dfixlose where yl1=?"_s,
                                         {document.number});
        if (first.isEmpty()) {
            const auto rows = answers.downloads.constFind(document.number);
            if (rows == answers.downloads.constEnd())
                continue;
            db::BatchInsert batch = db.batchInsert(u"dfixlose"_s, DownloadColumns());
            for (const QVariantList &values : *rows)
                batch.add(values);
            batch.finish();
            ++result.downloaded;
            continue;
        }
        if (first.value(u"dwbm"_s).toString() != unitCode)
            continue;   // the number is another unit's document here: neither side's state moves
        const LocalState local = LocalStateOf(first);
        if (local.state == document.state)
            continue;
        if (StateRank(local.state) < StateRank(document.state)) {
            db.execute(u"update dfixlose set yl3=?,zgspyj=?,sjgspidea=?,czspyj=?,zgshdate=?,sjgspdate=?"
                       " where yl1=? and dwbm=?"_s,
                       {document.state, document.supervisorOpinion, document.bureauOpinion, document.bureauOpinion,
                        document.supervisorDate, document.bureauDate, document.number, unitCode});
            ++result.taken;
        } else {
            toPush << qMakePair(document, local);
        }
    }
    tx.commit();
    return toPush;
}

// The unit's local declaration rows of the documents the platform does not list.
QList<QVariantMap> LocalOnlyRows(const db::Database &db, const QString &unitCode, const QList<PlatformDocument> &listed)
{
    QString sql = u"select * from dfixlose where dwbm=?"_s;
    QVariantList params{unitCode};
    if (!listed.isEmpty()) {
        sql += u" and yl1 not in ("_s;
        for (qsizetype i = 0; i < listed.size(); ++i) {
            sql += i == 0 ? u"?"_s : u",?"_s;
            params << listed.at(i).number;
        }
        sql += u")"_s;
    }
    return db.rows(sql + u" order by yl1,fixtureno"_s, params);
}

}  // namespace

ExchangeResult ExchangeWithPlatform(const db::Database &db, const Session &session, const PlatformClient &client,
                                    const ExchangeRequest &request)
{
    const QString user = request.login.user.trimmed();
    if (user.isEmpty())
        throw Refusal(u"请先登陆监管网平台！"_s);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    ExchangeResult result;
    QSet<QString> seen;
    for (const QString &code : request.unitCodes) {
        if (seen.contains(code) || !scope.contains(code))
            continue;
        seen.insert(code);
        const QVariantMap unit = db.row(u"select dwdm,a1,xx_1 from hzfmb where dwdm=?"_s, {code});
        const QString levelCode = unit.value(u"xx_1"_s).toString().trimmed();
        // only the units the logged-in user supervises: those under its level code
        if (unit.isEmpty() || levelCode.isEmpty() || !levelCode.startsWith(user))
            continue;
        const QString unitName = unit.value(u"a1"_s).toString();
        UnitAnswers answers;
        FetchOutcome fetched = FetchOutcome::Unreadable;
        try {
            fetched = FetchUnit(db, client, unit, answers, result);
        } catch (const PlatformAnswerRefused &) {
            // an answer past its budget: the unit is left as it is, as for an answer that is no data set
        }
        if (fetched == FetchOutcome::Unknown) {
            result.unknownUnits << unitName;
            continue;
        }
        if (fetched == FetchOutcome::Unreachable) {
            result.unreachableUnits << unitName;
            continue;
        }
        if (fetched == FetchOutcome::Unreadable) {
            result.unreadableUnits << unitName;
            continue;
        }
        const QList<QPair<PlatformDocument, LocalState>> toPush = WriteUnit(db, code, answers, result);

        // the platform takes the states that are as far or further here
        for (const auto &push : toPush) {
            const LocalState &local = push.second;
            // the platform's answer to the statement is not used: one past its budget is passed over
            (void)Fetched(
                [&]() -> std::optional<DataSet> {
                    try {
                        return client.executeScalar(
                            u"update Rent_table set shenhe="_s + PlatformClient::quoted(local.state) + u",zgshpw="_s
                            + PlatformClient::quoted(local.supervisorOpinion) + u",zgshdate="_s
                            + PlatformClient::quoted(local.supervisorDate) + u",sjgshpw="_s
                            + PlatformClient::quoted(local.bureauOpinion) + u",sjgspdate="_s
                            + PlatformClient::quoted(local.bureauDate) + u" where Djh="_s
                            + PlatformClient::quoted(push.first.number));
                    } catch (const PlatformAnswerRefused &) {
                        return std::nullopt;
                    }
                },
                kConnectFailed);
            ++result.pushed;
        }

        // the unit's documents the platform does not have, item by item, under the unit's lock and
        // against the platform's list read again inside it: what a second workstation exchanging the
        // unit meanwhile has sent is found there and not sent twice
        if (LocalOnlyRows(db, code, answers.documents).isEmpty()) {
            ++result.exchangedUnits;
            continue;
        }
        db::Transaction tx(db, db::TransactionStart::Writing);
        LockRun(db, {u"监管网交互"_s, {code}, {}});
        std::optional<QList<PlatformDocument>> documents;
        try {
            documents = FetchDocumentList(client, levelCode);
        } catch (const PlatformAnswerRefused &) {
        }
        if (!documents) {
            result.notUploadedUnits << unitName;
            continue;
        }
        int counter = 0;
        for (const QVariantMap &row : LocalOnlyRows(db, code, *documents)) {
            const QList<QPair<QString, QString>> item = UploadItemQuery(row, answers.platformCode, unitName, levelCode, ++counter);
            const std::optional<DataSet> answer = Fetched([&] { return client.insertItem(item); }, kItemConnectFailed);
            const QString outcome = answer ? FirstRecordField(*answer, 0).trimmed() : QString();
            if (!answer || outcome == u"0"_s || outcome == u"-1"_s)
                throw Refusal(kItemRefused);
            ++result.uploaded;
        }
        tx.commit();
        ++result.exchangedUnits;
    }
    return result;
}

int UploadUnitLibrary(const db::Database &db, const Session &session, const PlatformClient &client,
                      const PlatformLogin &login, const QString &typedCode)
{
    if (typedCode != PlatformSuperCode())
        throw Refusal(u"超级验证码！您没有权利更新单位库！"_s);
    const QString user = login.user.trimmed();
    if (user.isEmpty())
        throw Refusal(u"请先登陆监管网平台！"_s);
    // the platform deletes by "like", where these characters match others: a level code holding one
    // could delete units outside it
    static const QRegularExpression wildcards(u"[%_\\[\\]]"_s);
    if (user.contains(wildcards))
        throw Refusal(u"用户编码“%1”含有通配字符，不能更新单位库！"_s.arg(user));
    static const QStringList columns = {u"a1"_s,  u"a2"_s,  u"a3"_s,  u"a4"_s,  u"a5"_s,   u"a6"_s,     u"a7"_s,
                                        u"a8"_s,  u"a9"_s,  u"a10"_s, u"a11"_s, u"a12"_s,  u"a13"_s,    u"a14"_s,
                                        u"a15"_s, u"a16"_s, u"yl1"_s, u"yl2"_s, u"dwdm"_s, u"updwdm"_s, u"xx_1"_s,
                                        u"xx_2"_s, u"xx_3"_s, u"xx_4"_s, u"hzbz"_s, u"tblx"_s};
    // The platform's units under the code are all deleted, so every local unit under it goes back:
    // one the operator may not see would be lost there, and the upload is refused before anything
    // is sent.
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    // two workstations replacing the platform's library at once would interleave their deletes and
    // inserts: the upload takes its turn, the local transaction only holding the lock
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {u"监管网单位库"_s, {}, {}});
    QList<QVariantMap> units;
    for (const QVariantMap &unit : db.rows(u"select "_s + columns.join(u","_s)
                                               + u" from hzfmb where xx_1 like ? order by xx_1,dwdm"_s,
                                           {user + u'%'})) {
        if (!unit.value(u"xx_1"_s).toString().startsWith(user))   // a "%" or "_" of the code is no wildcard
            continue;
        if (!scope.contains(unit.value(u"dwdm"_s).toString()))
            throw Refusal(u"单位“%1”不在您可操作的单位之内，更新单位库会使它从服务器上删除，不能更新单位库！"_s.arg(
                unit.value(u"a1"_s).toString()));
        units << unit;
    }

    // The platform's library is replaced new-first: the new units go up marked sh '2' (not yet in
    // force), then the old ones are deleted and the marks switched to '1'. A failure before the old
    // units are gone takes the marked ones back, so the old library stays whole; the refusal names
    // the step and says what the platform holds.
    const QString under = u"xx_1 like "_s + PlatformClient::quoted(user + u'%');
    const QString marked = under + u" and sh='2'"_s;
    const QString unmarked = under + u" and (sh is null or sh<>'2')"_s;
    const QString removeMarked = u"delete from hzfmb where "_s + marked;
    // the marked units go only while unmarked ones stand: when the old ones are gone, whether or not
    // this workstation heard it, the marked ones are the only library there is
    const QString removeMarkedBesideOld =
        removeMarked + u" and exists(select * from hzfmb where "_s + unmarked + u")"_s;
    const QString switchMarks = u"update hzfmb set sh='1' where "_s + marked;

    struct Failure {
        QString reason;
        bool refused = false;   // the platform answered that the statement failed: it did nothing
    };
    const auto run = [&](const QString &sql) -> std::optional<Failure> {
        try {
            const std::optional<DataSet> answer = client.executeScalar(sql);
            if (!answer)
                return Failure{kLibraryBadAnswer};
            if (FirstRecordField(*answer, 0).trimmed() == u"-1"_s)
                return Failure{kLibraryBadAnswer, true};
            return std::nullopt;
        } catch (const PlatformUnreachable &) {
            return Failure{kConnectFailed};
        } catch (const PlatformAnswerRefused &) {
            return Failure{kLibraryBadAnswer};
        }
    };
    const auto refuse = [](const QString &step, const Failure &failure, const QString &state) {
        return Refusal(u"单位库未能更新：%1时%2\n%3"_s.arg(step, failure.reason, state));
    };
    const QString oldKept = u"服务器上原有的单位库保持不变。"_s;

    // what an earlier update left when it stopped: marked units beside old ones are taken back,
    // marked units alone are that update's library and stand as the old one of this
    const QString tidying = u"清除上次未完成的更新"_s;
    if (const std::optional<Failure> failed = run(removeMarkedBesideOld))
        throw refuse(tidying, *failed, oldKept);
    if (const std::optional<Failure> failed = run(switchMarks))
        throw refuse(tidying, *failed, oldKept);

    for (const QVariantMap &unit : units) {
        QStringList values;
        for (const QString &column : columns)
            values << PlatformClient::quoted(unit.value(column).isNull() ? QString() : unit.value(column).toString());
        const std::optional<Failure> failed =
            run(u"insert into hzfmb("_s + columns.join(u","_s) + u",sh)values("_s + values.join(u","_s) + u",'2')"_s);
        if (!failed)
            continue;
        const QString step = u"发送新单位“%1”"_s.arg(unit.value(u"a1"_s).toString());
        if (run(removeMarked))
            throw refuse(step, *failed,
                         u"已发送的新单位未能撤回，它们在服务器上尚未启用，下次更新单位库时清除；"_s + oldKept);
        throw refuse(step, *failed, oldKept);
    }

    const QString deleting = u"删除旧单位"_s;
    if (const std::optional<Failure> failed = run(u"delete from hzfmb where "_s + unmarked)) {
        // refused: the old units stand; no answer: they may be gone, and then the new ones stay
        if (run(failed->refused ? removeMarked : removeMarkedBesideOld))
            throw refuse(deleting, *failed,
                         u"已发送的新单位未能撤回，它们在服务器上尚未启用，下次更新单位库时清除或启用；请再次更新单位库。"_s);
        throw refuse(deleting, *failed,
                     failed->refused ? oldKept
                                     : u"未能确认旧单位是否已删除：已删除时新单位留在服务器上尚未启用；请再次更新单位库。"_s);
    }
    if (const std::optional<Failure> failed = run(switchMarks))
        throw refuse(u"启用新单位"_s, *failed, u"服务器上原有的单位已删除，新单位已发送但尚未启用；请再次更新单位库。"_s);
    tx.commit();
    return int(units.size());
}

}  // namespace quorin::networkexchange
