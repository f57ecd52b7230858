/*
 * Turns asset cards and their disposal rows into column records for the finance tasks, and writes
 * them to task files identified by slot. For each kind, a list of constants is copied,
 * CardRecordFiller and the kind's own steps overwrite the columns that depend on the card, and the
 * finished record goes to a sink. WriteCardTasks supplies sinks that write to files. Record
 * numbers are drawn as records are made, so kinds that share a file also share or continue one
 * numbering, and the order of the calls decides the numbers.
 */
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
enum class CardAt : int {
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

// The last enumerator gives the record length, 194. A column added after PLACEGUID has to be named
// here instead, or writing it would run past the end of the list.
constexpr int kCardColumns = int(CardAt::PLACEGUID);

using CF = CardField;

const QString kCardZeroGuid = u"00000000000000000000000000000000"_s;
// Written in date columns that have no date of their own; cardCertificate also falls back to it
// for a card without a certificate.
const QString kCardNoDate = u"1899-12-30"_s;

// The columns every card record holds alike, and empty text in the rest; the card sort is the one
// of the kind's eleven class (none for a kind of several classes, whose cards set their own).
QStringList cardCommonDefaults(const AssetKind &kind)
{
    // Created at full length at once, because put and setAt assign by index and do not append.
    QStringList r(kCardColumns);
    // Writes one value into several columns. A later call replaces what an earlier one wrote, and
    // the kinds' own defaults rely on the same rule when they change a value set here.
    const auto put = [&r](std::initializer_list<CardAt> columns, const QString &value) {
        for (CardAt c : columns)
            r[int(c) - 1] = value;
    };
    put({CardAt::BILLTAG}, Class11ToBillTag(kind.elevenClass));
    put({CardAt::MODELID}, u"176"_s);
    put({CardAt::DPRCTWAYID}, u"195"_s);
    put({CardAt::DPRCTSTATE}, u"183"_s);
    put({CardAt::CONFIRMER, CardAt::OPERATOR}, u"系统管理员"_s);
    put({CardAt::GUANLRGUID}, kCardZeroGuid);
    put({CardAt::SHIYRGUID}, u"A5BBB6E0F5E8EE48925C7EF20EC8FEC4"_s);
    put({CardAt::BMGUID}, u"B98829DB5C910B41A2A86156A2EE4365"_s);
    put({CardAt::PLACEGUID}, u"902832872B236C4C973F91A3CE2FAE35"_s);
    put({CardAt::SRCID, CardAt::CONFIRMFLAG, CardAt::STARTFLAG, CardAt::USEDWAYBDID, CardAt::USEDSTATEBDID, CardAt::JIAZXSID}, u"1"_s);
    put({CardAt::PZCREATEDATE, CardAt::MANUDATE, CardAt::BAOXJZRQ, CardAt::DISPDATE, CardAt::ZHUCDJSJ, CardAt::YULRQZD1, CardAt::YULDATE1}, kCardNoDate);
    put({CardAt::TYPEID, CardAt::DEVALUE, CardAt::EXPTMONTH, CardAt::USEDMONTH, CardAt::RMVALUERATE, CardAt::RMVALUE, CardAt::DPRCTRATE, CardAt::DPRCTVALUE, CardAt::EXPTLOAD, CardAt::CMPLTLOAD, CardAt::USESTATE,
         CardAt::ISCREATEPZ, CardAt::ISTRANSFERPZ, CardAt::ZGFLAG, CardAt::OBJID, CardAt::LEVEL, CardAt::OVERDUETIME, CardAt::ISFUTURE, CardAt::ISDPRCTTOTAL, CardAt::PIPENO, CardAt::NUM, CardAt::ASSERTATTRID,
         CardAt::USEDWAY, CardAt::ISUSEDASCHILD, CardAt::ISSCRAP, CardAt::ACCOUNTVALUE, CardAt::DENGJDYBS, CardAt::SHIFYBYY, CardAt::CHELCDID, CardAt::ZIC, CardAt::JINGYMJ, CardAt::WENWDJID,
         CardAt::OLDUSEDWAYBDID, CardAt::OLDUSEDSTATEBDID, CardAt::GUANLRID, CardAt::PINGGJZ, CardAt::SHIYNX, CardAt::YULJCSJID1, CardAt::YULFDZD1, CardAt::YULFDZD2, CardAt::YULFDZD3, CardAt::YULFDZD4,
         CardAt::YULFDZD5, CardAt::YULFDZD6, CardAt::YULFDZD7, CardAt::YULJCSJID2, CardAt::YULFDZD8, CardAt::YULFDZD9, CardAt::GUOZWJL, CardAt::YULINT1, CardAt::YULBOOL1, CardAt::YLJC1ID, CardAt::YLJC2ID,
         CardAt::YLJC3ID, CardAt::YLJC4ID, CardAt::YLJC6ID},
        u"0"_s);
    // the value written off: the tasks take the card's value as its net value, so nothing is written off
    put({CardAt::DPRCTTOTAL}, u"0"_s);
    // the fields of the other kinds' areas and rights, as a kind without them writes them
    put({CardAt::PAIQL, CardAt::JIANZJGID, CardAt::JIANZMJ, CardAt::SHIYMJ, CardAt::DIAXMJ, CardAt::HUIYSMJ, CardAt::CHEKMJ, CardAt::SHITMJ, CardAt::PEIDSMJ, CardAt::JIFMJ, CardAt::TUDMJ, CardAt::TUDZZMMJ, CardAt::QUANSXZID,
         CardAt::ZIYMJ, CardAt::CHUJMJ, CardAt::CHUZMJ, CardAt::XIANZMJ, CardAt::QITMJ, CardAt::BANGSMJ, CardAt::CHUZJZ, CardAt::CHUJJZ, CardAt::DUIWTZJZ, CardAt::DANBJZ, CardAt::XIANZJZ, CardAt::ZIYJZ, CardAt::JUNJ, CardAt::QITJZ,
         CardAt::DUIWTZMJ, CardAt::DUIBMJ},
        u"0"_s);
    // BuildingRecords replaces JUNGRQ and TOURBDWSYSJ with the card's day, and cardCertificate
    // replaces FAZSJ where a certificate is held; for the other kinds these dates stay as set
    // here.
    put({CardAt::JUNGRQ, CardAt::FAZSJ, CardAt::TOURBDWSYSJ}, kCardNoDate);
    put({CardAt::BIANZQKID}, u"1"_s);
    return r;
}

void setAt(QStringList &r, CardAt column, const QString &value)
{
    // Places count from 1 and the list from 0, so QTY, place 20, is written at index 19.
    r[int(column) - 1] = value;
}

// The constants of each kind's record.
QStringList equipmentCardDefaults(const AssetKind &kind)
{
    QStringList r = cardCommonDefaults(kind);
    // Equipment does not go through codes(): the id and code columns of place, department and
    // person keep these constants on each record, and EquipmentRecords sets only the three name
    // columns beside them.
    setAt(r, CardAt::PLACEID, u"1"_s);
    setAt(r, CardAt::PLACECODE, u"1001"_s);
    setAt(r, CardAt::BMID, u"1"_s);
    setAt(r, CardAt::BMCODE, u"1001"_s);
    setAt(r, CardAt::SHIYRID, u"1"_s);
    setAt(r, CardAt::SHIYRCODE, u"001"_s);
    setAt(r, CardAt::CHANQXSID, u"0"_s);
    return r;
}

QStringList areaCardDefaults(const AssetKind &kind)
{
    QStringList r = cardCommonDefaults(kind);
    // Buildings and land look up only their department through codes(). The person's id and code
    // stay constant, and the name is set from the card.
    setAt(r, CardAt::SHIYRID, u"1"_s);
    setAt(r, CardAt::SHIYRCODE, u"001"_s);
    // Replaces the "0" that cardCommonDefaults gives to kinds without such rights, so it has to
    // come after that call.
    setAt(r, CardAt::QUANSXZID, u"1"_s);
    setAt(r, CardAt::JILDWCZB, u"平方米"_s);
    return r;
}

QStringList furnitureCardDefaults(const AssetKind &kind)
{
    QStringList r = cardCommonDefaults(kind);
    // These two columns are not set again while furniture, bedding, animals and plants are filled,
    // so the values reach each of their records unchanged.
    setAt(r, CardAt::CHANQXSID, u"0"_s);
    setAt(r, CardAt::YONGTFLID, u"0"_s);
    return r;
}

QStringList bookCardDefaults(const AssetKind &kind)
{
    QStringList r = cardCommonDefaults(kind);
    setAt(r, CardAt::CHANQXSID, u"2"_s);
    setAt(r, CardAt::YONGTFLID, u"0"_s);
    setAt(r, CardAt::JILDWCZB, u"册"_s);
    // Appended behind the 194 template columns, as entries 195 and 196. They line up with the
    // extra columns BookTaskColumns adds to the header, so the two must be changed together.
    r << u"02"_s << u"无产权"_s;
    return r;
}

QString cardNumber(const QString &text)
{
    return ValidNumberOrZero(text);
}

// Building structures as the finance task codes them.
QString buildingStructureCode(const QString &structure)
{
    static const QHash<QString, QString> codes{
        {u"钢结构"_s, u"1"_s}, {u"混合"_s, u"2"_s}, {u"砖混"_s, u"3"_s}, {u"砖木"_s, u"4"_s}};
    // Any other structure, empty text included, is coded "5".
    return codes.value(structure, u"5"_s);
}

// An equipment card's department as the task names it: the text after the first "." of the
// department column, else after its first "、", else the whole of it, at most 100 characters.
QString equipmentDepartmentPart(const QString &office)
{
    // The "." takes precedence even when a "、" stands before it: "一、教务处.档案室" gives "档案室", while
    // "一、教务处" gives "教务处". The caller then cuts the result further, to a width of 20.
    qsizetype at = office.indexOf(u'.');
    if (at < 0)
        at = office.indexOf(u'、');
    return (at < 0 ? office : office.mid(at + 1)).left(100);
}

// The slot of an equipment bill tag: its eleven class's, for the classes 03 to 09; 0 for none.
int equipmentTaskSlot(const QString &billTag)
{
    // The tag is turned back into its eleven class and read as a number, so "03" becomes slot 3.
    // Text that is no number reads as 0 and, like a class outside 3 to 9, ends as slot 0, which
    // EquipmentRecords skips.
    const int slot = BillTagToClass11(billTag.toInt()).toInt();
    return slot >= 3 && slot <= 9 ? slot : 0;
}

// Filling records: the card's kind, the context and the lookups they share.
class CardRecordFiller {
public:
    CardRecordFiller(const CardTaskContext &context, const QString &kind) : m_context(context), m_kind(KindOf(kind)) {}

    // The columns every kind fills from its card.
    void common(QStringList &r, const FinanceCard &c, qint64 number) const
    {
        const QString &unit = c[CF::Unit];
        setAt(r, CardAt::G_ID, c[CF::Identifier]);
        renumber(r, unit, number);
        setAt(r, CardAt::STDNAME, c[CF::Name]);
        const QString day = this->day(c[CF::Date]);
        for (CardAt column : {CardAt::BILLDATE, CardAt::BUILDDATE, CardAt::USEDATE, CardAt::CONFIRMDATE})
            setAt(r, column, day);
        // Month and year are cut out by position, which needs a day laid out as year-month-day:
        // "2023-07-15" gives "07", written as "7" without the leading zero, and ZTYEAR takes
        // "2023".
        setAt(r, CardAt::PERIOD, QString::number(QStringView(day).mid(5, 2).toInt()));
        setAt(r, CardAt::REMARK, c[CF::Remark]);
        setAt(r, CardAt::RWVRSN, m_context.version);
        setAt(r, CardAt::ZTYEAR, day.left(4));
        setAt(r, CardAt::CATALOGID, c[CF::Catalogue]);
        // Throws for a status that is no whole number, so one such card stops the run before its
        // record reaches the sink.
        const bool disposed = disposedBy(c);
        setAt(r, CardAt::DISPMODE, disposed ? u"50586"_s : u"0"_s);
        setAt(r, CardAt::ISUSED, disposed ? u"1"_s : u"0"_s);
        // The opposite of ISUSED for the card as a whole. FurnitureAppendedRecords sets it again,
        // because there a record describes a disposal and the card itself may still be in use.
        setAt(r, CardAt::WEICZ, disposed ? u"0"_s : u"1"_s);
        setAt(r, CardAt::QITJFLY, cardNumber(c[CF::OtherFunding]));
        setAt(r, CardAt::SHIYSR, cardNumber(c[CF::BusinessIncome]));
        setAt(r, CardAt::QIZYSWSR, cardNumber(c[CF::NonBudgetIncome]));
        setAt(r, CardAt::QIZCZXJYZJ, cardNumber(c[CF::FinanceEducation]));
        const UnitFacts &f = facts(unit);
        setAt(r, CardAt::ORGID, f.id);
        setAt(r, CardAt::ORGCODE, f.levelCode);
        setAt(r, CardAt::ORGNAME, f.name);
        setAt(r, CardAt::ORGGUID, f.guid);
    }

    // The record number and the codes made of it (a unit's part made once per unit; a number of
    // nine digits is its own standard code).
    void renumber(QStringList &r, const QString &unit, qint64 number) const
    {
        // Sets all three number columns together, so that RWID, BILLCODE and BILLSTDCODE cannot
        // disagree. A record that gets a new number has to pass through here again, as disposal()
        // does.
        const QString text = QString::number(number);
        const QString standard = text.size() == 9 ? text : FitFieldWidth(text, 9, u"0"_s);
        // The unit's text is fitted to nine places once and kept, since many cards share a unit.
        // BILLCODE is this part followed by the standard code, so equal numbers in different units
        // still give different codes.
        auto prefix = m_unitPrefixes.constFind(unit);
        if (prefix == m_unitPrefixes.constEnd())
            prefix = m_unitPrefixes.insert(unit, FitFieldWidth(unit, 9, u" "_s));
        setAt(r, CardAt::RWID, text);
        setAt(r, CardAt::BILLCODE, *prefix + standard);
        setAt(r, CardAt::BILLSTDCODE, standard);
    }

    // The three codes of a name in the finance code list (rwid, standard code, coded name) into
    // three columns from `first`; the name cut to 20 bytes where `cutName`.
    void codes(QStringList &r, CardAt first, CodeKind kind, const QString &raw, const QString &unit, bool cutName) const
    {
        const FinanceCodes &codes = *m_context.codes;
        setAt(r, first, codes.rwid(kind, unit, raw));
        // The code and name columns are found by adding 1 and 2 to the first, so `first` must be
        // an id column followed directly by its code and name, as PLACEID (12, 13, 14), BMID (15,
        // 16, 17) and SHIYRID (81, 82, 83) are.
        setAt(r, CardAt(int(first) + 1), codes.stdcode(kind, unit, raw));
        const QString name = codes.codedName(kind, unit, raw);
        setAt(r, CardAt(int(first) + 2), cutName ? CutFieldWidth(name, 20) : name);
    }

    // A disposal row of the card as a record of its own, made from the card's record.
    void disposal(QStringList &r, const FinanceDisposal &d, const QString &unit, qint64 number) const
    {
        // Only the identifier, count, amounts and number change; everything else stays as the
        // card's record had it. That is why the record must be filled from its card first, and why
        // one record can be reused for several disposals in turn.
        setAt(r, CardAt::G_ID, d.identifier);
        setAt(r, CardAt::QTY, d.count);
        for (CardAt column : {CardAt::PRICE, CardAt::ORGNVALUE, CardAt::CURRVALUE, CardAt::CAIZXJFLY, CardAt::YZ})
            setAt(r, column, d.amount);
        renumber(r, unit, number);
    }

    // The card's day as the task writes it (DateOrDefault), each text read once.
    QString day(const QString &text) const
    {
        // Cards often share a date, so each distinct text is converted once. The key is the raw
        // text: two spellings of the same day are kept as two entries.
        auto it = m_days.constFind(text);
        if (it == m_days.constEnd())
            it = m_days.insert(text, DateOrDefault(text));
        return *it;
    }

    const AssetKind &kind() const { return m_kind; }
    const CardTaskContext &context() const { return m_context; }

private:
    // The state rule: a card whose status is a whole number other than 0 is written off.
    bool disposedBy(const FinanceCard &c) const
    {
        bool whole = false;
        // Spaces around the number are ignored, so " 0 " means not written off and "1" or "-1"
        // means written off. Empty text and "1.0" do not convert and are refused, with the card's
        // code in the message so that it can be found.
        const int status = c[CF::Status].trimmed().toInt(&whole);
        if (!whole)
            throw Refusal(u"%1“%2”的状态“%3”不是整数，无法生成财政任务数据，请先改正该卡片。"_s.arg(
                m_kind.caption, c[CF::Code], c[CF::Status]));
        return status != 0;
    }

    const UnitFacts &facts(const QString &unit) const
    {
        // Static, because the function returns a reference and a unit without facts still needs an
        // object that outlives the call. Such a unit is not refused; its ORG columns take the
        // values of this default entry.
        static const UnitFacts none;
        const auto it = m_context.facts->constFind(unit);
        return it == m_context.facts->constEnd() ? none : *it;
    }

    // Held by reference, so the context must live longer than the filler. The record functions
    // keep to this by making the filler as a local variable.
    const CardTaskContext &m_context;
    const AssetKind &m_kind;
    // Filled from const methods and therefore mutable. Because a const call can change these maps,
    // one filler must not be used by several threads at once.
    mutable QHash<QString, QString> m_unitPrefixes;
    mutable QHash<QString, QString> m_days;
};

// A count of a card read as a whole number (its stock); a figure that is no whole number counts
// by its value.
bool cardHasStock(const QString &count)
{
    return FigureOrZero(count) != 0;
}

// Progress every few hundred records.
void cardProgressTick(const TaskProgress &progress, const QString &text, qint64 done)
{
    // Callers count a card before calling, so the first message comes at 500: 1200 cards report
    // twice, and fewer than 500 report nothing. Cards are counted, not records, and an empty
    // callback is allowed.
    if (progress && done % 500 == 0)
        progress(text, done, 0);
}

// A card's own record followed by its disposals' (books, relics, bedding): with stock left the
// card gives its record and each disposal one more; without, the disposals alone, the first in
// the card's place; a card without disposals gives its record.
void cardWithDisposals(const CardRecordFiller &f, QStringList &record, const FinanceCard &c,
                       const QList<FinanceDisposal> &disposals,
                       RecordNumbers &numbers, qint64 number, const RecordSink &sink)
{
    // The card's own number is drawn by the caller and already stands in the record. If the card
    // drew 7 and has two disposals, then with stock left the card keeps 7 and the disposals draw
    // the next two numbers; without stock the first disposal takes 7 and only the second draws
    // one, so no number is lost.
    if (disposals.isEmpty() || cardHasStock(c[CF::Count])) {
        sink(record);
        if (disposals.isEmpty())
            return;
        number = numbers.next();
    }
    for (qsizetype i = 0; i < disposals.size(); ++i) {
        // The first pass uses the number already at hand, either the card's own or the one drawn
        // after the card's record was sent. Drawing here as well would leave a gap.
        if (i > 0)
            number = numbers.next();
        f.disposal(record, disposals[i], c[CF::Unit], number);
        // The same record is overwritten on the next pass, so a sink has to use or copy it before
        // it returns.
        sink(record);
    }
}

// The record of a book (its kind's column); a relic, bedding or an animal or plant sets all of
// its columns from its own card over its kind's constants.
void fillBookCard(const CardRecordFiller &f, QStringList &r, const FinanceCard &c, qint64 number)
{
    f.common(r, c, number);
    const QString &unit = c[CF::Unit];
    f.codes(r, CardAt::PLACEID, CodeKind::Place, c[CF::Place], unit, false);
    f.codes(r, CardAt::BMID, CodeKind::Department, c[CF::Department], unit, false);
    setAt(r, CardAt::QTY, c[CF::Count]);
    for (CardAt column : {CardAt::PRICE, CardAt::ORGNVALUE, CardAt::CURRVALUE, CardAt::YZ})
        setAt(r, column, c[CF::Value]);
    // Checked through cardNumber, while the four value columns above take the card's text as it
    // is.
    setAt(r, CardAt::CAIZXJFLY, cardNumber(c[CF::Value]));
    setAt(r, CardAt::KUAIJPZH, c[CF::Voucher]);
    f.codes(r, CardAt::SHIYRID, CodeKind::Person, c[CF::Purchaser], unit, false);
}

void fillFurnitureCard(const CardRecordFiller &f, QStringList &r, const FinanceCard &c, qint64 number)
{
    // Furniture is filled as a book is, with model, standard and measure added. A change to
    // fillBookCard therefore also changes both parts of the furniture file.
    fillBookCard(f, r, c, number);
    setAt(r, CardAt::GUIGE, c[CF::Model]);
    setAt(r, CardAt::PINP, c[CF::Standard]);
    setAt(r, CardAt::JILDWCZB, c[CF::Measure]);
}

// Bedding, animals and plants, relics: their own persons and funding, not another card's.
void fillItemCard(const CardRecordFiller &f, QStringList &r, const FinanceCard &c, qint64 number)
{
    f.common(r, c, number);
    const QString &unit = c[CF::Unit];
    f.codes(r, CardAt::PLACEID, CodeKind::Place, c[CF::Place], unit, false);
    f.codes(r, CardAt::BMID, CodeKind::Department, c[CF::Department], unit, false);
    setAt(r, CardAt::QTY, c[CF::Count]);
    for (CardAt column : {CardAt::PRICE, CardAt::ORGNVALUE, CardAt::CURRVALUE, CardAt::CAIZXJFLY, CardAt::YZ})
        setAt(r, column, c[CF::Value]);
    setAt(r, CardAt::KUAIJPZH, c[CF::Voucher]);
    f.codes(r, CardAt::SHIYRID, CodeKind::Person, c[CF::EnteredBy], unit, false);
    // Replaces the coded name that codes() has just written with the name as it stands on the
    // card; the id and code from the lookup remain. Calling codes() after this line would undo it.
    setAt(r, CardAt::SHIYRNAME, c[CF::EnteredBy]);
    setAt(r, CardAt::JILDWCZB, c[CF::Measure]);
    if (!f.kind().finance.relicPlace.isEmpty())
        setAt(r, CardAt::ZUOLWZ, c[CF::RelicPlace]);
}

// Items of a kind (bedding, animals and plants, relics) after the records before them.
void itemCardRecords(const CardTaskContext &context, const QString &kind, const QStringList &defaults, RecordNumbers &numbers,
                 const RecordSink &sink, const TaskProgress &progress, const QString &text)
{
    // The filler works with the item's own kind, but the defaults come from the caller. Relics
    // thus start from the books' constants, including the bill tag and the two extra columns their
    // shared header needs; bedding and animals and plants start from the furniture's.
    const CardRecordFiller f(context, kind);
    // Loaded once before the loop and looked up by unit and card code. A card not found there gets
    // an empty list, and cardWithDisposals then sends its plain record.
    const CardDisposals disposals = LoadFinanceDisposals(context, kind);
    qint64 done = 0;
    ForEachFinanceCard(context, kind, {}, [&](const FinanceCard &c) {
        QStringList r = defaults;
        // Drawn from the caller's counter, which has already numbered the earlier records of the
        // same file. A fresh counter here would give out the same numbers twice.
        const qint64 number = numbers.next();
        fillItemCard(f, r, c, number);
        cardWithDisposals(f, r, c, disposals.value(CardKey(c[CF::Unit], c[CF::Code])), numbers, number, sink);
        cardProgressTick(progress, text, ++done);
    });
}

// The buildings' and land's cardCertificate columns.
void cardCertificate(QStringList &r, const FinanceCard &c, const QString &day)
{
    // A certificate text that is not empty decides three columns together: the right is coded "1"
    // instead of "2", the holder is written, and FAZSJ takes the card's day. Without one, the
    // holder is left empty even if the card names one.
    const bool held = !c[CF::Certificate].isEmpty();
    setAt(r, CardAt::CHANQXSID, held ? u"1"_s : u"2"_s);
    setAt(r, CardAt::QUANSZM, held ? c[CF::RightsHolder] : QString());
    setAt(r, CardAt::QUANSZH, c[CF::Certificate]);
    setAt(r, CardAt::FAZSJ, held ? day : kCardNoDate);
}

// The areas and values by use of a building or of land.
void cardUseSplits(QStringList &r, const FinanceCard &c)
{
    setAt(r, CardAt::ZIYMJ, cardNumber(c[CF::OwnArea]));
    setAt(r, CardAt::CHUJMJ, cardNumber(c[CF::LentArea]));
    setAt(r, CardAt::CHUZMJ, cardNumber(c[CF::RentedArea]));
    setAt(r, CardAt::XIANZMJ, cardNumber(c[CF::IdleArea]));
    setAt(r, CardAt::QITMJ, cardNumber(c[CF::OtherArea]));
    setAt(r, CardAt::DUIWTZMJ, cardNumber(c[CF::InvestedArea]));
    setAt(r, CardAt::DUIBMJ, cardNumber(c[CF::GuaranteedArea]));
    // The rented value is written without expansions here. BuildingRecords overwrites it
    // afterwards, and for land it stays as it is.
    setAt(r, CardAt::CHUZJZ, cardNumber(c[CF::RentedValue]));
    setAt(r, CardAt::CHUJJZ, cardNumber(c[CF::LentValue]));
    setAt(r, CardAt::DUIWTZJZ, cardNumber(c[CF::InvestedValue]));
    setAt(r, CardAt::DANBJZ, cardNumber(c[CF::GuaranteedValue]));
    setAt(r, CardAt::XIANZJZ, cardNumber(c[CF::IdleValue]));
    setAt(r, CardAt::ZIYJZ, cardNumber(c[CF::OwnValue]));
    setAt(r, CardAt::QITJZ, cardNumber(c[CF::OtherValue]));
}

// Two decimals of an cardAverage: "0.00" for no area.
QString cardAverage(double total, double area)
{
    return TwoDecimals(area == 0 ? 0 : total / area);
}

}  // namespace

qint64 ChunkedRecordNumber(qint64 n)
{
    // With the last column at 10000 this is 9995 numbers, because the first chunk starts at column
    // 6 and not 5. Counting n from 0, n = 0 gives kBase + 6 and n = 9994 gives kBase + 10000.
    constexpr qint64 first = RecordNumbers::kLastColumn - 5;   // columns 6 .. 10000
    if (n < first)
        return RecordNumbers::kBase + 6 + n;
    const qint64 later = n - first;
    constexpr qint64 chunk = RecordNumbers::kLastColumn - 4;   // columns 5 .. 10000
    // Later chunks hold 9996 numbers each. n = 9995 gives later = 0 and so 2 * kBase + 5; n =
    // 19990 is the last of that chunk at 2 * kBase + 10000; n = 19991 starts the next at 3 * kBase
    // + 5.
    return RecordNumbers::kBase * (2 + later / chunk) + 5 + later % chunk;
}

QStringList BookTaskColumns()
{
    // Books and relics need this longer header because bookCardDefaults makes their records longer
    // than the plain card template.
    return TaskColumns(TaskKind::Card) + BookCardExtraColumns();
}

void BuildingRecords(const CardTaskContext &context, const RecordSink &sink, const TaskProgress &progress)
{
    const CardRecordFiller f(context, u"buildings"_s);
    const QHash<QString, double> expansions = LoadExpansionSums(context);
    const QStringList defaults = areaCardDefaults(f.kind());
    RecordNumbers numbers;
    qint64 done = 0;
    ForEachFinanceCard(context, u"buildings"_s, {}, [&](const FinanceCard &c) {
        QStringList r = defaults;
        f.common(r, c, numbers.next());
        const QString &unit = c[CF::Unit];
        const QString day = f.day(c[CF::Date]);
        // The sum of the expansions is added to the card's own value, or 0 if the building has
        // none. A card worth 100000 with expansions of 20000 is written as 120000.00 in all five
        // value columns.
        const double value = FigureOrZero(c[CF::Value]) + expansions.value(CardKey(unit, c[CF::Code]), 0);
        const QString valueText = TwoDecimals(value);
        f.codes(r, CardAt::BMID, CodeKind::Department, c[CF::Department], unit, true);
        setAt(r, CardAt::QTY, c[CF::OccupiedArea]);
        for (CardAt column : {CardAt::PRICE, CardAt::ORGNVALUE, CardAt::CURRVALUE, CardAt::CAIZXJFLY, CardAt::YZ})
            setAt(r, column, valueText);
        setAt(r, CardAt::KUAIJPZH, c[CF::Voucher]);
        setAt(r, CardAt::SHIYRNAME, c[CF::Keeper]);
        setAt(r, CardAt::ZUOLWZ, c[CF::Location].isEmpty() ? u"本单位内"_s : c[CF::Location]);
        cardCertificate(r, c, day);
        // For a building, the card's model field holds its structure.
        setAt(r, CardAt::JIANZJGID, buildingStructureCode(c[CF::Model]));
        setAt(r, CardAt::JIANZMJ, cardNumber(c[CF::Count]));
        setAt(r, CardAt::SHIYMJ, cardNumber(c[CF::UsedArea]));
        setAt(r, CardAt::DIAXMJ, cardNumber(c[CF::UsedArea]));
        setAt(r, CardAt::HUIYSMJ, cardNumber(c[CF::MeetingArea]));
        setAt(r, CardAt::CHEKMJ, cardNumber(c[CF::GarageArea]));
        setAt(r, CardAt::SHITMJ, cardNumber(c[CF::CanteenArea]));
        setAt(r, CardAt::PEIDSMJ, cardNumber(c[CF::PowerRoomArea]));
        setAt(r, CardAt::JIFMJ, cardNumber(c[CF::MachineRoomArea]));
        setAt(r, CardAt::BANGSMJ, cardNumber(c[CF::OfficeArea]));
        setAt(r, CardAt::JUNGRQ, day);
        setAt(r, CardAt::TOURBDWSYSJ, day);
        cardUseSplits(r, c);
        // the rented value carries the expansions as the building's value does
        setAt(r, CardAt::CHUZJZ, TwoDecimals(FigureOrZero(c[CF::RentedValue]) + expansions.value(CardKey(unit, c[CF::Code]), 0)));
        // Uses the value with expansions, divided by the same count that fills JIANZMJ: 120000
        // over 400 gives 300.00. An area of 0 gives 0.00 and no division.
        setAt(r, CardAt::JUNJ, cardAverage(value, FigureOrZero(c[CF::Count])));
        sink(r);
        cardProgressTick(progress, u"正在填充房屋临时表数据...."_s, ++done);
    });
}

void LandRecords(const CardTaskContext &context, const RecordSink &sink, const TaskProgress &progress)
{
    const CardRecordFiller f(context, u"land"_s);
    const QStringList defaults = areaCardDefaults(f.kind());
    RecordNumbers numbers;
    qint64 done = 0;
    ForEachFinanceCard(context, u"land"_s, {}, [&](const FinanceCard &c) {
        QStringList r = defaults;
        f.common(r, c, numbers.next());
        const QString &unit = c[CF::Unit];
        const QString day = f.day(c[CF::Date]);
        f.codes(r, CardAt::BMID, CodeKind::Department, c[CF::Department], unit, true);
        setAt(r, CardAt::QTY, c[CF::Count]);
        for (CardAt column : {CardAt::PRICE, CardAt::ORGNVALUE, CardAt::CURRVALUE, CardAt::YZ})
            setAt(r, column, c[CF::Value]);
        setAt(r, CardAt::CAIZXJFLY, cardNumber(c[CF::Value]));
        setAt(r, CardAt::SHIYRNAME, c[CF::EnteredBy]);
        setAt(r, CardAt::ZUOLWZ, c[CF::Location].isEmpty() ? u"本单位内"_s : c[CF::Location]);
        cardCertificate(r, c, day);
        setAt(r, CardAt::TUDMJ, cardNumber(c[CF::Count]));
        setAt(r, CardAt::TUDZZMMJ, cardNumber(c[CF::LandUsedArea]));
        cardUseSplits(r, c);
        // Land has no expansions, so the card's value is divided as it stands: 3000000 over 1500
        // gives 2000.00.
        setAt(r, CardAt::JUNJ, cardAverage(FigureOrZero(c[CF::Value]), FigureOrZero(c[CF::Count])));
        sink(r);
        cardProgressTick(progress, u"正在填充土地临时表数据...."_s, ++done);
    });
}

void BookAndRelicRecords(const CardTaskContext &context, const RecordSink &sink, const TaskProgress &progress)
{
    const CardRecordFiller f(context, u"books"_s);
    const QStringList defaults = bookCardDefaults(f.kind());
    const CardDisposals disposals = LoadFinanceDisposals(context, u"books"_s);
    RecordNumbers numbers;
    qint64 done = 0;
    ForEachFinanceCard(context, u"books"_s, {}, [&](const FinanceCard &c) {
        QStringList r = defaults;
        const qint64 number = numbers.next();
        fillBookCard(f, r, c, number);
        cardWithDisposals(f, r, c, disposals.value(CardKey(c[CF::Unit], c[CF::Code])), numbers, number, sink);
        cardProgressTick(progress, u"正在填充图书临时表数据...."_s, ++done);
    });
    // Must follow the books: the relics go into the same file and continue the same counter,
    // starting from the books' defaults so that their records have the same length.
    itemCardRecords(context, u"relics"_s, defaults, numbers, sink, progress, u"正在填充文物临时表数据...."_s);
}

qint64 FurnitureCardRecords(const CardTaskContext &context, const RecordSink &sink, const TaskProgress &progress)
{
    const CardRecordFiller f(context, u"furniture"_s);
    const AssetKind &k = f.kind();
    const QStringList defaults = furnitureCardDefaults(k);
    RecordNumbers numbers;
    qint64 done = 0;
    // the cards still on the register, held in part or whole
    const SqlCondition live{k.notDisposedCondition({}), {}};
    ForEachFinanceCard(context, u"furniture"_s, live, [&](const FinanceCard &c) {
        QStringList r = defaults;
        fillFurnitureCard(f, r, c, numbers.next());
        sink(r);
        // Called once the card's number has been used, so that the counter is ready for the next
        // card.
        numbers.wrapWhenFull();
        cardProgressTick(progress, u"正在填充家具临时表数据...."_s, ++done);
    });
    // The base reached by the live cards. WriteCardTasks hands it to FurnitureAppendedRecords,
    // which must start above it because its records are added to the same file.
    return numbers.base();
}

void FurnitureAppendedRecords(const CardTaskContext &context, qint64 afterBase, const RecordSink &sink,
                              const TaskProgress &progress)
{
    const CardRecordFiller f(context, u"furniture"_s);
    const AssetKind &k = f.kind();
    const QStringList defaults = furnitureCardDefaults(k);
    const CardDisposals disposals = LoadFinanceDisposals(context, u"furniture"_s);
    // Starts one whole base above the last one used by the live cards, at column 5, so the
    // appended numbers cannot meet those already given out.
    RecordNumbers numbers(5, afterBase + RecordNumbers::kBase);
    qint64 done = 0;
    // the cards disposed of in whole or in part: one record for each of their disposals
    const SqlCondition disposed{k.disposedWhollyOrInPartCondition({}), {}};
    ForEachFinanceCard(context, u"furniture"_s, disposed, [&](const FinanceCard &c) {
        QStringList r = defaults;
        // The card's record serves only as a pattern and is not sent itself. The number passed
        // here is replaced when disposal() renumbers the record, so no number is drawn for the
        // card.
        fillFurnitureCard(f, r, c, RecordNumbers::kBase);
        // A card that meets the condition but has no disposal rows gives no record here. One
        // disposed of in part appears here for its disposals, and among the live cards for what is
        // left.
        for (const FinanceDisposal &d : disposals.value(CardKey(c[CF::Unit], c[CF::Code]))) {
            f.disposal(r, d, c[CF::Unit], numbers.next());
            // A card disposed of in part may still have status 0, for which common() wrote "1";
            // the record of a disposal must not keep that.
            setAt(r, CardAt::WEICZ, u"0"_s);
            sink(r);
        }
        numbers.wrapWhenFull();
        cardProgressTick(progress, u"正在填充家具临时表数据...."_s, ++done);
    });
    itemCardRecords(context, u"clothing"_s, defaults, numbers, sink, progress, u"正在填充被服临时表数据...."_s);
    itemCardRecords(context, u"things"_s, defaults, numbers, sink, progress, u"正在填充动植物临时表数据...."_s);
}

void EquipmentRecords(const CardTaskContext &context, const std::function<void(int slot, const QStringList &record)> &sink,
                      const TaskProgress &progress)
{
    const CardRecordFiller f(context, u"equipment"_s);
    const QStringList defaults = equipmentCardDefaults(f.kind());
    // Each slot becomes a file of its own and so has its own counter, created when the slot's
    // first card turns up.
    QHash<int, RecordNumbers> numbers;
    qint64 done = 0;
    const QString text = u"正在填充设备临时表数据"_s;
    // One record is reused for all cards and is not reset to the defaults. Each column that
    // depends on the card must therefore be set for every card, even when empty; setting one only
    // under a condition would carry over the previous card's value.
    QStringList r = defaults;
    ForEachFinanceCard(context, u"equipment"_s, {}, [&](const FinanceCard &c) {
        const QString tag = Class11ToBillTag(c[CF::ElevenClass]);
        const int slot = equipmentTaskSlot(tag);
        // Left before common() is called, so a card outside the seven classes draws no number, is
        // not counted and does not have its status checked.
        if (slot == 0)
            return;
        RecordNumbers &n = numbers[slot];
        f.common(r, c, n.next());
        n.wrapWhenFull();
        // The defaults hold a bill tag for the kind as a whole; equipment covers several classes,
        // so each card brings its own.
        setAt(r, CardAt::BILLTAG, tag);
        setAt(r, CardAt::PLACENAME, CutFieldWidth(c[CF::Place], 20));
        setAt(r, CardAt::BMNAME, CutFieldWidth(equipmentDepartmentPart(c[CF::Department]), 20));
        setAt(r, CardAt::GUIGE, FitFieldWidth(c[CF::Model], 20, QString()));
        setAt(r, CardAt::QTY, c[CF::Count]);
        for (CardAt column : {CardAt::PRICE, CardAt::ORGNVALUE, CardAt::CURRVALUE, CardAt::YZ})
            setAt(r, column, c[CF::Value]);
        setAt(r, CardAt::PINP, FitFieldWidth(c[CF::Standard], 20, QString()));
        setAt(r, CardAt::KUAIJPZH, c[CF::Voucher]);
        setAt(r, CardAt::SHIYRNAME, c[CF::Purchaser]);
        setAt(r, CardAt::CHEJH, c[CF::ChassisNumber]);
        setAt(r, CardAt::CHEPH, c[CF::Plate]);
        setAt(r, CardAt::FADJH, c[CF::EngineNumber]);
        setAt(r, CardAt::PAIQL, cardNumber(c[CF::Displacement]));
        // Only this exact text gives "2"; any other, empty included, gives "1".
        setAt(r, CardAt::BIANZQKID, c[CF::Staffing] == u"非财政在编"_s ? u"2"_s : u"1"_s);
        setAt(r, CardAt::YONGTFLID, VehicleUseCode(c[CF::VehicleUse]));
        setAt(r, CardAt::JILDWCZB, c[CF::Measure]);
        setAt(r, CardAt::CAIZXJFLY, cardNumber(c[CF::Value]));
        sink(slot, r);
        ++done;
        if (progress && done % 500 == 0)
            progress(text + QString::number(done) + u"...."_s, done, 0);
    });
}

namespace {

// A task file of the run's folder, named by its slot and the run's clock.
struct CardSlotFile {
    WrittenTask task;
    std::unique_ptr<TaskFileWriter> writer;

    CardSlotFile(const CardTaskContext &context, const QString &folder, int slot, LineStyle style, const QStringList &header)
    {
        task = {slot, TaskFileName(slot, context.clock)};
        writer = std::make_unique<TaskFileWriter>(QDir(folder).filePath(QString::fromUtf8(task.name)), style);
        // The header is written as soon as the object exists, so making a CardSlotFile already
        // means the file will have content. cardGridTaskWhenAny puts off making one for this
        // reason.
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
void cardGridTaskWhenAny(const CardTaskContext &context, const QString &folder, int slot, const Records &records,
                     const TaskProgress &progress, QList<WrittenTask> &written)
{
    std::unique_ptr<CardSlotFile> file;
    records(context, [&](const QStringList &record) {
        // Made on the first record, so a kind without cards leaves no file and no entry in the
        // list. The header is still written before that first record.
        if (!file)
            file = std::make_unique<CardSlotFile>(context, folder, slot, LineStyle::Grid, TaskColumns(TaskKind::Card));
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
    std::map<int, std::unique_ptr<CardSlotFile>> equipment;
    // All seven files must exist before the cards are read, because the sink below uses the entry
    // without a check. The range has to match the one in equipmentTaskSlot: a slot missing here
    // would yield a null pointer. A class without cards still gets a file with its header.
    for (int slot = 3; slot <= 9; ++slot)
        equipment[slot] = std::make_unique<CardSlotFile>(context, folder, slot, LineStyle::QueryExport, card);
    EquipmentRecords(context, [&](int slot, const QStringList &record) { equipment[slot]->writer->record(record); }, progress);
    for (auto &entry : equipment)
        written << entry.second->commit();

    // furniture: the live cards, then the disposals, bedding and animals and plants as grid lines
    {
        CardSlotFile furniture(context, folder, 11, LineStyle::QueryExport, card);
        const RecordSink sink = [&furniture](const QStringList &record) { furniture.writer->record(record); };
        // The live cards must go first: the base they return sets where the appended numbers
        // start, and the writer changes its line style only once they are all written.
        const qint64 base = FurnitureCardRecords(context, sink, progress);
        furniture.writer->setStyle(LineStyle::Grid);
        FurnitureAppendedRecords(context, base, sink, progress);
        written << furniture.commit();
    }

    // Slots need not be written in order; the returned list follows the order of writing: 3 to 9,
    // then 11, 2, 1 and 10, less those not made.
    cardGridTaskWhenAny(context, folder, 2, BuildingRecords, progress, written);
    cardGridTaskWhenAny(context, folder, 1, LandRecords, progress, written);

    // books and relics when the reporting units hold books at all
    if (AnyReportedCard(context, u"books"_s)) {
        // Relics share this file, so they are written only when the check for books succeeds. Once
        // it does, the file is made and listed whatever number of records follows.
        CardSlotFile books(context, folder, 10, LineStyle::Grid, BookTaskColumns());
        BookAndRelicRecords(context, [&books](const QStringList &record) { books.writer->record(record); }, progress);
        written << books.commit();
    }
    return written;
}

}  // namespace quorin::financeexchange
