#include "financeexchange/logic/CardRecords.h"

#include <QDir>
#include <QHash>
#include <map>
#include <memory>

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "financeexchange/logic/TaskFileNames.h"
#include "financeexchange/logic/TaskRecords.h"
#include "financeexchange/logic/TaskValues.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// The places of the card template's columns (from 1), by their names; 18 is the model text.
enum CardColumn : int {
    G_ID = 1, RWID = 2, BILLTAG = 3, MODELID = 4, BILLCODE = 5, STDNAME = 6, TYPEID = 7, SRCID = 8,
    BILLDATE = 9, BUILDDATE = 10, USEDATE = 11, PLACEID = 12, PLACECODE = 13, PLACENAME = 14, BMID = 15, BMCODE = 16,
    BMNAME = 17, GUIGE = 18, QTYUNIT = 19, QTY = 20, PRICE = 21, DPRCTWAYID = 22, ORGNVALUE = 23, DEVALUE = 24,
    EXPTMONTH = 25, USEDMONTH = 26, RMVALUERATE = 27, RMVALUE = 28, DPRCTRATE = 29, DPRCTVALUE = 30, DPRCTTOTAL = 31, CURRVALUE = 32,
    EXPTLOAD = 33, CMPLTLOAD = 34, LOADUNIT = 35, USESTATE = 36, DPRCTSTATE = 37, PERIOD = 38, REMARK = 39, CONFIRMFLAG = 40,
    CONFIRMER = 41, CONFIRMDATE = 42, ISCREATEPZ = 43, PZCREATER = 44, PZCREATEDATE = 45, ISTRANSFERPZ = 46, OPERATOR = 47, RWVRSN = 48,
    ORGID = 49, ZTYEAR = 50, CATALOGID = 51, NAMEPLATE = 52, MANUFACTORY = 53, MANUDATE = 54, HOLDUNIT = 55, ZGFLAG = 56,
    SHRTNAME = 57, PRNTCODE = 58, STARTFLAG = 59, OBJID = 60, LEVEL = 61, OVERDUETIME = 62, ISFUTURE = 63, ISDPRCTTOTAL = 64,
    PIPENO = 65, NUM = 66, ASSERTATTRID = 67, USEDWAY = 68, DISPMODE = 69, ISUSED = 70, ASSETUSER = 71, ISUSEDASCHILD = 72,
    ISSCRAP = 73, ACCOUNTVALUE = 74, USEDWAYBDID = 75, CHUZCJDFDW = 76, PINP = 77, USEDSTATEBDID = 78, JIAZXSID = 79, KUAIJPZH = 80,
    SHIYRID = 81, SHIYRCODE = 82, SHIYRNAME = 83, BAOXJZRQ = 84, DENGJDYBS = 85, SHIFYBYY = 86, WEICZ = 87, ZUOLWZ = 88,
    CHANQXSID = 89, GUANLDW = 90, CHELCDID = 91, CHEJH = 92, CHEPH = 93, CHANGPXH = 94, FADJH = 95, PAIQL = 96,
    BIANZQKID = 97, YONGTFLID = 98, JIANZJGID = 99, JIANZMJ = 100, SHIYMJ = 101, DIAXMJ = 102, HUIYSMJ = 103, CHEKMJ = 104,
    SHITMJ = 105, PEIDSMJ = 106, JIFMJ = 107, JUNGRQ = 108, QUANSZM = 109, QUANSZH = 110, FAZSJ = 111, CHUJDW = 112,
    CHUZDW = 113, TOURBDWSYSJ = 114, TUDMJ = 115, TUDZZMMJ = 116, DIH = 117, QUANSXZID = 118, ZIC = 119, ZIYMJ = 120,
    CHUJMJ = 121, CHUZMJ = 122, JINGYMJ = 123, XIANZMJ = 124, QITMJ = 125, WENWDJID = 126, HONGSBJ = 127, OLDUSEDWAYBDID = 128,
    OLDUSEDSTATEBDID = 129, GUANLRID = 130, GUANLRBM = 131, GUANLR = 132, JILDWCZB = 133, CAIZXJFLY = 134, QITJFLY = 135, DISPDATE = 136,
    ORGCODE = 137, ORGNAME = 138, BILLSTDCODE = 139, PINGGJZ = 140, ZHUCDJJG = 141, ZHUCDJSJ = 142, ZHUANLH = 143, PIZWH = 144,
    BANGSMJ = 145, SHIYNX = 146, QINGCXTZCBH = 147, TIAOMBH = 148, YULJCSJID1 = 149, YULFDZD1 = 150, YULFDZD2 = 151, YULFDZD3 = 152,
    YULFDZD4 = 153, YULFDZD5 = 154, YULRQZD1 = 155, YULFDZD6 = 156, YULFDZD7 = 157, YULJCSJID2 = 158, YULZFCZD1 = 159, YULZFCZD2 = 160,
    YULZFCZD3 = 161, YULFDZD8 = 162, YULFDZD9 = 163, SHIRY = 164, TAIZH = 165, CGZZXSID = 166, SHIYSR = 167, QIZYSWSR = 168,
    QIZCZXJYZJ = 169, CHUZJZ = 170, CHUJJZ = 171, DUIWTZJZ = 172, DANBJZ = 173, XIANZJZ = 174, ZIYJZ = 175, JUNJ = 176,
    GUOZWJL = 177, QITJZ = 178, DUIWTZMJ = 179, DUIBMJ = 180, YULINT1 = 181, YULDATE1 = 182, YULBOOL1 = 183, YLJC1ID = 184,
    YLJC2ID = 185, YLJC3ID = 186, YLJC4ID = 187, YLJC6ID = 188, YZ = 189, GUANLRGUID = 190, SHIYRGUID = 191, ORGGUID = 192,
    BMGUID = 193, PLACEGUID = 194
};

constexpr int kCardColumns = PLACEGUID;

using F = CardField;

const QString kZeroGuid = u"00000000000000000000000000000000"_s;
const QString kNoDate = u"1899-12-30"_s;

// The columns every card record holds alike, and empty text in the rest.
QStringList commonDefaults()
{
    QStringList r(kCardColumns);
    const auto put = [&r](std::initializer_list<int> columns, const QString &value) {
        for (int c : columns)
            r[c - 1] = value;
    };
    put({MODELID}, u"176"_s);
    put({DPRCTWAYID}, u"195"_s);
    put({DPRCTSTATE}, u"183"_s);
    put({CONFIRMER, OPERATOR}, u"系统管理员"_s);
    put({GUANLRGUID}, kZeroGuid);
    put({SHIYRGUID}, u"A5BBB6E0F5E8EE48925C7EF20EC8FEC4"_s);
    put({BMGUID}, u"B98829DB5C910B41A2A86156A2EE4365"_s);
    put({PLACEGUID}, u"902832872B236C4C973F91A3CE2FAE35"_s);
    put({SRCID, CONFIRMFLAG, STARTFLAG, USEDWAYBDID, USEDSTATEBDID, JIAZXSID}, u"1"_s);
    put({PZCREATEDATE, MANUDATE, BAOXJZRQ, DISPDATE, ZHUCDJSJ, YULRQZD1, YULDATE1}, kNoDate);
    put({TYPEID, DEVALUE, EXPTMONTH, USEDMONTH, RMVALUERATE, RMVALUE, DPRCTRATE, DPRCTVALUE, EXPTLOAD, CMPLTLOAD, USESTATE,
         ISCREATEPZ, ISTRANSFERPZ, ZGFLAG, OBJID, LEVEL, OVERDUETIME, ISFUTURE, ISDPRCTTOTAL, PIPENO, NUM, ASSERTATTRID,
         USEDWAY, ISUSEDASCHILD, ISSCRAP, ACCOUNTVALUE, DENGJDYBS, SHIFYBYY, CHELCDID, ZIC, JINGYMJ, WENWDJID,
         OLDUSEDWAYBDID, OLDUSEDSTATEBDID, GUANLRID, PINGGJZ, SHIYNX, YULJCSJID1, YULFDZD1, YULFDZD2, YULFDZD3, YULFDZD4,
         YULFDZD5, YULFDZD6, YULFDZD7, YULJCSJID2, YULFDZD8, YULFDZD9, GUOZWJL, YULINT1, YULBOOL1, YLJC1ID, YLJC2ID,
         YLJC3ID, YLJC4ID, YLJC6ID},
        u"0"_s);
    // the value written off: the tasks take the card's value as its net value, so nothing is written off
    put({DPRCTTOTAL}, u"0"_s);
    // the fields of the other kinds' areas and rights, as a kind without them writes them
    put({PAIQL, JIANZJGID, JIANZMJ, SHIYMJ, DIAXMJ, HUIYSMJ, CHEKMJ, SHITMJ, PEIDSMJ, JIFMJ, TUDMJ, TUDZZMMJ, QUANSXZID,
         ZIYMJ, CHUJMJ, CHUZMJ, XIANZMJ, QITMJ, BANGSMJ, CHUZJZ, CHUJJZ, DUIWTZJZ, DANBJZ, XIANZJZ, ZIYJZ, JUNJ, QITJZ,
         DUIWTZMJ, DUIBMJ},
        u"0"_s);
    put({JUNGRQ, FAZSJ, TOURBDWSYSJ}, kNoDate);
    put({BIANZQKID}, u"1"_s);
    return r;
}

void set(QStringList &r, int column, const QString &value)
{
    r[column - 1] = value;
}

// The constants of each kind's record.
QStringList equipmentDefaults()
{
    QStringList r = commonDefaults();
    set(r, PLACEID, u"1"_s);
    set(r, PLACECODE, u"1001"_s);
    set(r, BMID, u"1"_s);
    set(r, BMCODE, u"1001"_s);
    set(r, SHIYRID, u"1"_s);
    set(r, SHIYRCODE, u"001"_s);
    set(r, CHANQXSID, u"0"_s);
    return r;
}

QStringList areaKindDefaults(const QString &billTag)
{
    QStringList r = commonDefaults();
    set(r, BILLTAG, billTag);
    set(r, SHIYRID, u"1"_s);
    set(r, SHIYRCODE, u"001"_s);
    set(r, QUANSXZID, u"1"_s);
    set(r, JILDWCZB, u"平方米"_s);
    return r;
}

QStringList furnitureDefaults()
{
    QStringList r = commonDefaults();
    set(r, BILLTAG, u"1377"_s);
    set(r, CHANQXSID, u"0"_s);
    set(r, YONGTFLID, u"0"_s);
    return r;
}

QStringList bookDefaults()
{
    QStringList r = commonDefaults();
    set(r, BILLTAG, u"1372"_s);
    set(r, CHANQXSID, u"2"_s);
    set(r, YONGTFLID, u"0"_s);
    set(r, JILDWCZB, u"册"_s);
    r << u"02"_s << u"无产权"_s;
    return r;
}

QString N(const QString &text)
{
    return ValidNumberOrZero(text);
}

// Building structures as the finance task codes them.
QString structureCode(const QString &structure)
{
    static const QHash<QString, QString> codes{
        {u"钢结构"_s, u"1"_s}, {u"混合"_s, u"2"_s}, {u"砖混"_s, u"3"_s}, {u"砖木"_s, u"4"_s}};
    return codes.value(structure, u"5"_s);
}

// An equipment card's department as the task names it: the text after the first "." of the
// department column, else after its first "、", else the whole of it, at most 100 characters.
QString departmentPart(const QString &office)
{
    qsizetype at = office.indexOf(u'.');
    if (at < 0)
        at = office.indexOf(u'、');
    return (at < 0 ? office : office.mid(at + 1)).left(100);
}

// The slot of an equipment bill tag (classes 03 to 09); 0 for none.
int equipmentSlot(const QString &billTag)
{
    static const QHash<QString, int> tagSlots{{u"1352"_s, 3}, {u"1356"_s, 4}, {u"1362"_s, 5}, {u"1374"_s, 6},
                                           {u"1365"_s, 7}, {u"1358"_s, 8}, {u"1367"_s, 9}};
    return tagSlots.value(billTag, 0);
}

// Filling records: the card's kind, the context and the lookups they share.
class RecordFiller {
public:
    RecordFiller(const CardTaskContext &context, const QString &kind) : m_context(context), m_kind(KindOf(kind)) {}

    // The columns every kind fills from its card.
    void common(QStringList &r, const FinanceCard &c, qint64 number) const
    {
        const QString &unit = c[F::Unit];
        set(r, G_ID, c[F::Identifier]);
        renumber(r, unit, number);
        set(r, STDNAME, c[F::Name]);
        const QString day = DateOrDefault(c[F::Date]);
        for (int column : {BILLDATE, BUILDDATE, USEDATE, CONFIRMDATE})
            set(r, column, day);
        set(r, PERIOD, QString::number(QStringView(day).mid(5, 2).toInt()));
        set(r, REMARK, c[F::Remark]);
        set(r, RWVRSN, m_context.version);
        set(r, ZTYEAR, day.left(4));
        set(r, CATALOGID, c[F::Catalogue]);
        const bool disposed = disposedBy(c);
        set(r, DISPMODE, disposed ? u"50586"_s : u"0"_s);
        set(r, ISUSED, disposed ? u"1"_s : u"0"_s);
        set(r, WEICZ, disposed ? u"0"_s : u"1"_s);
        set(r, QITJFLY, N(c[F::OtherFunding]));
        set(r, SHIYSR, N(c[F::BusinessIncome]));
        set(r, QIZYSWSR, N(c[F::NonBudgetIncome]));
        set(r, QIZCZXJYZJ, N(c[F::FinanceEducation]));
        const UnitFacts &f = facts(unit);
        set(r, ORGID, f.id);
        set(r, ORGCODE, f.levelCode);
        set(r, ORGNAME, f.name);
        set(r, ORGGUID, f.guid);
    }

    // The record number and the codes made of it.
    static void renumber(QStringList &r, const QString &unit, qint64 number)
    {
        const QString text = QString::number(number);
        const QString standard = FitFieldWidth(text, 9, u"0"_s);
        set(r, RWID, text);
        set(r, BILLCODE, FitFieldWidth(unit, 9, u" "_s) + standard);
        set(r, BILLSTDCODE, standard);
    }

    // The three codes of a name in the finance code list (rwid, standard code, coded name) into
    // three columns from `first`; the name cut to 20 bytes where `cutName`.
    void codes(QStringList &r, int first, CodeKind kind, const QString &raw, const QString &unit, bool cutName) const
    {
        const FinanceCodes &codes = *m_context.codes;
        set(r, first, codes.rwid(kind, unit, raw));
        set(r, first + 1, codes.stdcode(kind, unit, raw));
        const QString name = codes.codedName(kind, unit, raw);
        set(r, first + 2, cutName ? CutFieldWidth(name, 20) : name);
    }

    // A disposal row of the card as a record of its own, made from the card's record.
    static void disposal(QStringList &r, const FinanceDisposal &d, const QString &unit, qint64 number)
    {
        set(r, G_ID, d.identifier);
        set(r, QTY, d.count);
        for (int column : {PRICE, ORGNVALUE, CURRVALUE, CAIZXJFLY, YZ})
            set(r, column, d.amount);
        renumber(r, unit, number);
    }

    const AssetKind &kind() const { return m_kind; }
    const CardTaskContext &context() const { return m_context; }

private:
    // The state rule: a card whose status is a whole number other than 0 is written off.
    bool disposedBy(const FinanceCard &c) const
    {
        bool whole = false;
        const int status = c[F::Status].trimmed().toInt(&whole);
        if (!whole)
            throw Refusal(u"%1“%2”的状态“%3”不是整数，无法生成财政任务数据，请先改正该卡片。"_s.arg(
                m_kind.caption, c[F::Code], c[F::Status]));
        return status != 0;
    }

    const UnitFacts &facts(const QString &unit) const
    {
        static const UnitFacts none;
        const auto it = m_context.facts->constFind(unit);
        return it == m_context.facts->constEnd() ? none : *it;
    }

    const CardTaskContext &m_context;
    const AssetKind &m_kind;
};

// A count of a card read as a whole number (its stock); a figure that is no whole number counts
// by its value.
bool hasStock(const QString &count)
{
    return FigureOrZero(count) != 0;
}

// Progress every few hundred records.
void tick(const TaskProgress &progress, const QString &text, qint64 done)
{
    if (progress && done % 500 == 0)
        progress(text, done, 0);
}

// A card's own record followed by its disposals' (books, relics, bedding): with stock left the
// card gives its record and each disposal one more; without, the disposals alone, the first in
// the card's place; a card without disposals gives its record.
void withDisposals(QStringList &record, const FinanceCard &c, const QList<FinanceDisposal> &disposals,
                   RecordNumbers &numbers, qint64 number, const RecordSink &sink)
{
    if (disposals.isEmpty() || hasStock(c[F::Count])) {
        sink(record);
        if (disposals.isEmpty())
            return;
        number = numbers.next();
    }
    for (qsizetype i = 0; i < disposals.size(); ++i) {
        if (i > 0)
            number = numbers.next();
        RecordFiller::disposal(record, disposals[i], c[F::Unit], number);
        sink(record);
    }
}

// The record of a book (its kind's column); a relic, bedding or an animal or plant sets all of
// its columns from its own card over its kind's constants.
void fillBook(const RecordFiller &f, QStringList &r, const FinanceCard &c, qint64 number)
{
    f.common(r, c, number);
    const QString &unit = c[F::Unit];
    f.codes(r, PLACEID, CodeKind::Place, c[F::Place], unit, false);
    f.codes(r, BMID, CodeKind::Department, c[F::Department], unit, false);
    set(r, QTY, c[F::Count]);
    for (int column : {PRICE, ORGNVALUE, CURRVALUE, YZ})
        set(r, column, c[F::Value]);
    set(r, CAIZXJFLY, N(c[F::Value]));
    set(r, KUAIJPZH, c[F::Voucher]);
    f.codes(r, SHIYRID, CodeKind::Person, c[F::Purchaser], unit, false);
}

void fillFurniture(const RecordFiller &f, QStringList &r, const FinanceCard &c, qint64 number)
{
    fillBook(f, r, c, number);
    set(r, GUIGE, c[F::Model]);
    set(r, PINP, c[F::Standard]);
    set(r, JILDWCZB, c[F::Measure]);
}

// Bedding, animals and plants, relics: their own persons and funding, not another card's.
void fillItem(const RecordFiller &f, QStringList &r, const FinanceCard &c, qint64 number)
{
    f.common(r, c, number);
    const QString &unit = c[F::Unit];
    f.codes(r, PLACEID, CodeKind::Place, c[F::Place], unit, false);
    f.codes(r, BMID, CodeKind::Department, c[F::Department], unit, false);
    set(r, QTY, c[F::Count]);
    for (int column : {PRICE, ORGNVALUE, CURRVALUE, CAIZXJFLY, YZ})
        set(r, column, c[F::Value]);
    set(r, KUAIJPZH, c[F::Voucher]);
    f.codes(r, SHIYRID, CodeKind::Person, c[F::EnteredBy], unit, false);
    set(r, SHIYRNAME, c[F::EnteredBy]);
    set(r, JILDWCZB, c[F::Measure]);
    if (!f.kind().finance.relicPlace.isEmpty())
        set(r, ZUOLWZ, c[F::RelicPlace]);
}

// Items of a kind (bedding, animals and plants, relics) after the records before them.
void itemRecords(const CardTaskContext &context, const QString &kind, const QStringList &defaults, RecordNumbers &numbers,
                 const RecordSink &sink, const TaskProgress &progress, const QString &text)
{
    const RecordFiller f(context, kind);
    const CardDisposals disposals = LoadFinanceDisposals(context, kind);
    qint64 done = 0;
    ForEachFinanceCard(context, kind, {}, [&](const FinanceCard &c) {
        QStringList r = defaults;
        const qint64 number = numbers.next();
        fillItem(f, r, c, number);
        withDisposals(r, c, disposals.value(CardKey(c[F::Unit], c[F::Code])), numbers, number, sink);
        tick(progress, text, ++done);
    });
}

// The buildings' and land's certificate columns.
void certificate(QStringList &r, const FinanceCard &c, const QString &day)
{
    const bool held = !c[F::Certificate].isEmpty();
    set(r, CHANQXSID, held ? u"1"_s : u"2"_s);
    set(r, QUANSZM, held ? c[F::RightsHolder] : QString());
    set(r, QUANSZH, c[F::Certificate]);
    set(r, FAZSJ, held ? day : kNoDate);
}

// The areas and values by use of a building or of land.
void useSplits(QStringList &r, const FinanceCard &c)
{
    set(r, ZIYMJ, N(c[F::OwnArea]));
    set(r, CHUJMJ, N(c[F::LentArea]));
    set(r, CHUZMJ, N(c[F::RentedArea]));
    set(r, XIANZMJ, N(c[F::IdleArea]));
    set(r, QITMJ, N(c[F::OtherArea]));
    set(r, DUIWTZMJ, N(c[F::InvestedArea]));
    set(r, DUIBMJ, N(c[F::GuaranteedArea]));
    set(r, CHUZJZ, N(c[F::RentedValue]));
    set(r, CHUJJZ, N(c[F::LentValue]));
    set(r, DUIWTZJZ, N(c[F::InvestedValue]));
    set(r, DANBJZ, N(c[F::GuaranteedValue]));
    set(r, XIANZJZ, N(c[F::IdleValue]));
    set(r, ZIYJZ, N(c[F::OwnValue]));
    set(r, QITJZ, N(c[F::OtherValue]));
}

// Two decimals of an average: "0.00" for no area.
QString average(double total, double area)
{
    return TwoDecimals(area == 0 ? 0 : total / area);
}

}  // namespace

qint64 ChunkedRecordNumber(qint64 n)
{
    constexpr qint64 first = RecordNumbers::kLastColumn - 5;   // columns 6 .. 10000
    if (n < first)
        return RecordNumbers::kBase + 6 + n;
    const qint64 later = n - first;
    constexpr qint64 chunk = RecordNumbers::kLastColumn - 4;   // columns 5 .. 10000
    return RecordNumbers::kBase * (2 + later / chunk) + 5 + later % chunk;
}

QStringList BookTaskColumns()
{
    return TaskColumns(TaskKind::Card) + BookCardExtraColumns();
}

void BuildingRecords(const CardTaskContext &context, const RecordSink &sink, const TaskProgress &progress)
{
    const RecordFiller f(context, u"buildings"_s);
    const QHash<QString, double> expansions = LoadExpansionSums(context);
    const QStringList defaults = areaKindDefaults(u"1363"_s);
    RecordNumbers numbers;
    qint64 done = 0;
    ForEachFinanceCard(context, u"buildings"_s, {}, [&](const FinanceCard &c) {
        QStringList r = defaults;
        f.common(r, c, numbers.next());
        const QString &unit = c[F::Unit];
        const QString day = DateOrDefault(c[F::Date]);
        const double value = FigureOrZero(c[F::Value]) + expansions.value(CardKey(unit, c[F::Code]), 0);
        const QString valueText = TwoDecimals(value);
        f.codes(r, BMID, CodeKind::Department, c[F::Department], unit, true);
        set(r, QTY, c[F::OccupiedArea]);
        for (int column : {PRICE, ORGNVALUE, CURRVALUE, CAIZXJFLY, YZ})
            set(r, column, valueText);
        set(r, KUAIJPZH, c[F::Voucher]);
        set(r, SHIYRNAME, c[F::Keeper]);
        set(r, ZUOLWZ, c[F::Location].isEmpty() ? u"本单位内"_s : c[F::Location]);
        certificate(r, c, day);
        set(r, JIANZJGID, structureCode(c[F::Model]));
        set(r, JIANZMJ, N(c[F::Count]));
        set(r, SHIYMJ, N(c[F::UsedArea]));
        set(r, DIAXMJ, N(c[F::UsedArea]));
        set(r, HUIYSMJ, N(c[F::MeetingArea]));
        set(r, CHEKMJ, N(c[F::GarageArea]));
        set(r, SHITMJ, N(c[F::CanteenArea]));
        set(r, PEIDSMJ, N(c[F::PowerRoomArea]));
        set(r, JIFMJ, N(c[F::MachineRoomArea]));
        set(r, BANGSMJ, N(c[F::OfficeArea]));
        set(r, JUNGRQ, day);
        set(r, TOURBDWSYSJ, day);
        useSplits(r, c);
        // the rented value carries the expansions as the building's value does
        set(r, CHUZJZ, TwoDecimals(FigureOrZero(c[F::RentedValue]) + expansions.value(CardKey(unit, c[F::Code]), 0)));
        set(r, JUNJ, average(value, FigureOrZero(c[F::Count])));
        sink(r);
        tick(progress, u"正在填充房屋临时表数据...."_s, ++done);
    });
}

void LandRecords(const CardTaskContext &context, const RecordSink &sink, const TaskProgress &progress)
{
    const RecordFiller f(context, u"land"_s);
    const QStringList defaults = areaKindDefaults(u"1369"_s);
    RecordNumbers numbers;
    qint64 done = 0;
    ForEachFinanceCard(context, u"land"_s, {}, [&](const FinanceCard &c) {
        QStringList r = defaults;
        f.common(r, c, numbers.next());
        const QString &unit = c[F::Unit];
        const QString day = DateOrDefault(c[F::Date]);
        f.codes(r, BMID, CodeKind::Department, c[F::Department], unit, true);
        set(r, QTY, c[F::Count]);
        for (int column : {PRICE, ORGNVALUE, CURRVALUE, YZ})
            set(r, column, c[F::Value]);
        set(r, CAIZXJFLY, N(c[F::Value]));
        set(r, SHIYRNAME, c[F::EnteredBy]);
        set(r, ZUOLWZ, c[F::Location].isEmpty() ? u"本单位内"_s : c[F::Location]);
        certificate(r, c, day);
        set(r, TUDMJ, N(c[F::Count]));
        set(r, TUDZZMMJ, N(c[F::LandUsedArea]));
        useSplits(r, c);
        set(r, JUNJ, average(FigureOrZero(c[F::Value]), FigureOrZero(c[F::Count])));
        sink(r);
        tick(progress, u"正在填充土地临时表数据...."_s, ++done);
    });
}

void BookAndRelicRecords(const CardTaskContext &context, const RecordSink &sink, const TaskProgress &progress)
{
    const RecordFiller f(context, u"books"_s);
    const QStringList defaults = bookDefaults();
    const CardDisposals disposals = LoadFinanceDisposals(context, u"books"_s);
    RecordNumbers numbers;
    qint64 done = 0;
    ForEachFinanceCard(context, u"books"_s, {}, [&](const FinanceCard &c) {
        QStringList r = defaults;
        const qint64 number = numbers.next();
        fillBook(f, r, c, number);
        withDisposals(r, c, disposals.value(CardKey(c[F::Unit], c[F::Code])), numbers, number, sink);
        tick(progress, u"正在填充图书临时表数据...."_s, ++done);
    });
    itemRecords(context, u"relics"_s, defaults, numbers, sink, progress, u"正在填充文物临时表数据...."_s);
}

qint64 FurnitureCardRecords(const CardTaskContext &context, const RecordSink &sink, const TaskProgress &progress)
{
    const RecordFiller f(context, u"furniture"_s);
    const AssetKind &k = f.kind();
    const QStringList defaults = furnitureDefaults();
    RecordNumbers numbers;
    qint64 done = 0;
    // the cards still held in part or whole
    const SqlCondition live{u" and coalesce(trim(%1),'')<>?"_s.arg(k.stateColumn), {k.disposedState}};
    ForEachFinanceCard(context, u"furniture"_s, live, [&](const FinanceCard &c) {
        QStringList r = defaults;
        fillFurniture(f, r, c, numbers.next());
        sink(r);
        numbers.wrapWhenFull();
        tick(progress, u"正在填充家具临时表数据...."_s, ++done);
    });
    return numbers.base();
}

void FurnitureAppendedRecords(const CardTaskContext &context, qint64 afterBase, const RecordSink &sink,
                              const TaskProgress &progress)
{
    const RecordFiller f(context, u"furniture"_s);
    const AssetKind &k = f.kind();
    const QStringList defaults = furnitureDefaults();
    const CardDisposals disposals = LoadFinanceDisposals(context, u"furniture"_s);
    RecordNumbers numbers(5, afterBase + RecordNumbers::kBase);
    qint64 done = 0;
    // the cards disposed of in whole or in part: one record for each of their disposals
    SqlCondition disposed{u" and (trim(%1)=?"_s.arg(k.stateColumn), {k.disposedState}};
    disposed.text += k.registeredCount.isEmpty() || k.registeredIsPresent
                         ? u")"_s
                         : u" or %1<>%2)"_s.arg(k.registeredCount, k.count);
    ForEachFinanceCard(context, u"furniture"_s, disposed, [&](const FinanceCard &c) {
        QStringList r = defaults;
        fillFurniture(f, r, c, RecordNumbers::kBase);
        for (const FinanceDisposal &d : disposals.value(CardKey(c[F::Unit], c[F::Code]))) {
            RecordFiller::disposal(r, d, c[F::Unit], numbers.next());
            set(r, WEICZ, u"0"_s);
            sink(r);
        }
        numbers.wrapWhenFull();
        tick(progress, u"正在填充家具临时表数据...."_s, ++done);
    });
    const QStringList itemDefaults = furnitureDefaults();
    itemRecords(context, u"clothing"_s, itemDefaults, numbers, sink, progress, u"正在填充被服临时表数据...."_s);
    itemRecords(context, u"things"_s, itemDefaults, numbers, sink, progress, u"正在填充动植物临时表数据...."_s);
}

void EquipmentRecords(const CardTaskContext &context, const std::function<void(int slot, const QStringList &record)> &sink,
                      const TaskProgress &progress)
{
    const RecordFiller f(context, u"equipment"_s);
    const QStringList defaults = equipmentDefaults();
    QHash<int, RecordNumbers> numbers;
    qint64 done = 0;
    const QString text = u"正在填充设备临时表数据"_s;
    QStringList r = defaults;
    ForEachFinanceCard(context, u"equipment"_s, {}, [&](const FinanceCard &c) {
        const QString tag = Class11ToBillTag(c[F::ElevenClass]);
        const int slot = equipmentSlot(tag);
        if (slot == 0)
            return;
        RecordNumbers &n = numbers[slot];
        f.common(r, c, n.next());
        n.wrapWhenFull();
        set(r, BILLTAG, tag);
        set(r, PLACENAME, CutFieldWidth(c[F::Place], 20));
        set(r, BMNAME, CutFieldWidth(departmentPart(c[F::Department]), 20));
        set(r, GUIGE, FitFieldWidth(c[F::Model], 20, QString()));
        set(r, QTY, c[F::Count]);
        for (int column : {PRICE, ORGNVALUE, CURRVALUE, YZ})
            set(r, column, c[F::Value]);
        set(r, PINP, FitFieldWidth(c[F::Standard], 20, QString()));
        set(r, KUAIJPZH, c[F::Voucher]);
        set(r, SHIYRNAME, c[F::Purchaser]);
        set(r, CHEJH, c[F::ChassisNumber]);
        set(r, CHEPH, c[F::Plate]);
        set(r, FADJH, c[F::EngineNumber]);
        set(r, PAIQL, N(c[F::Displacement]));
        set(r, BIANZQKID, c[F::Staffing] == u"非财政在编"_s ? u"2"_s : u"1"_s);
        set(r, YONGTFLID, VehicleUseCode(c[F::VehicleUse]));
        set(r, JILDWCZB, c[F::Measure]);
        set(r, CAIZXJFLY, N(c[F::Value]));
        sink(slot, r);
        ++done;
        if (progress && done % 500 == 0)
            progress(text + QString::number(done) + u"...."_s, done, 0);
    });
}

namespace {

// A task file of the run's folder, named by its slot and the run's clock.
struct SlotFile {
    WrittenTask task;
    std::unique_ptr<TaskFileWriter> writer;

    SlotFile(const CardTaskContext &context, const QString &folder, int slot, LineStyle style, const QStringList &header)
    {
        task = {slot, TaskFileName(slot, context.clock)};
        writer = std::make_unique<TaskFileWriter>(QDir(folder).filePath(QString::fromUtf8(task.name)), style);
        writer->header(header);
    }
    WrittenTask commit()
    {
        writer->commit();
        return task;
    }
};

// A grid task written only when it has records.
template <typename Records>
void gridTaskWhenAny(const CardTaskContext &context, const QString &folder, int slot, const Records &records,
                     const TaskProgress &progress, QList<WrittenTask> &written)
{
    std::unique_ptr<SlotFile> file;
    records(context, [&](const QStringList &record) {
        if (!file)
            file = std::make_unique<SlotFile>(context, folder, slot, LineStyle::Grid, TaskColumns(TaskKind::Card));
        file->writer->record(record);
    }, progress);
    if (file)
        written << file->commit();
}

}  // namespace

QList<WrittenTask> WriteCardTasks(const CardTaskContext &context, const QString &folder, const TaskProgress &progress)
{
    QList<WrittenTask> written;
    const QStringList card = TaskColumns(TaskKind::Card);

    // equipment by class, each class a file of its own, all from one reading of the cards
    std::map<int, std::unique_ptr<SlotFile>> equipment;
    for (int slot = 3; slot <= 9; ++slot)
        equipment[slot] = std::make_unique<SlotFile>(context, folder, slot, LineStyle::QueryExport, card);
    EquipmentRecords(context, [&](int slot, const QStringList &record) { equipment[slot]->writer->record(record); }, progress);
    for (auto &entry : equipment)
        written << entry.second->commit();

    // furniture: the live cards, then the disposals, bedding and animals and plants as grid lines
    {
        SlotFile furniture(context, folder, 11, LineStyle::QueryExport, card);
        const RecordSink sink = [&furniture](const QStringList &record) { furniture.writer->record(record); };
        const qint64 base = FurnitureCardRecords(context, sink, progress);
        furniture.writer->setStyle(LineStyle::Grid);
        FurnitureAppendedRecords(context, base, sink, progress);
        written << furniture.commit();
    }

    gridTaskWhenAny(context, folder, 2, BuildingRecords, progress, written);
    gridTaskWhenAny(context, folder, 1, LandRecords, progress, written);

    // books and relics when the reporting units hold books at all
    if (AnyReportedCard(context, u"books"_s)) {
        SlotFile books(context, folder, 10, LineStyle::Grid, BookTaskColumns());
        BookAndRelicRecords(context, [&books](const QStringList &record) { books.writer->record(record); }, progress);
        written << books.commit();
    }
    return written;
}

}  // namespace quorin::financeexchange
