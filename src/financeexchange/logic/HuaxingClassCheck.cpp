#include "financeexchange/logic/HuaxingClassCheck.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/db/Database.h"
#include "core/util/Text.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// The statements are written for any engine the target may be: correlated subqueries in place of
// "update ... from", min() where the target's own statements took any matching row, flags
// compared as quoted literals (they hold whether the target keeps them as numbers or texts), and
// rounding through numeric. Dates are shifted in code: a foreign database has no date helpers.

// Six and sixteen classes: a card's code that is no leaf takes the lowest leaf sharing its first
// `prefix` characters.
QString hxLeafByPrefix(const QString &classification, int prefix, const QString &column)
{
    return u"(select min(m.%1) from %2 m where m.f_end='1' and substr(m.f_bm,1,%3)=substr(t_zckp.f_flbm,1,%3))"_s
        .arg(column, classification)
        .arg(prefix);
}

QString hxNoLeaf(const QString &classification)
{
    return u"not exists(select 1 from %1 b where b.f_bm=t_zckp.f_flbm and b.f_end='1')"_s.arg(classification);
}

void hxCheckSixClasses(const db::Database &target)
{
    const QString classification = u"t_zcfl06"_s;
    for (const int prefix : {5, 4}) {
        const QString leaf = hxLeafByPrefix(classification, prefix, u"f_bm"_s);
        target.execute(u"update t_zckp set f_flbm=%1 where %2 and %1 is not null"_s.arg(leaf, hxNoLeaf(classification)));
    }
    const QString pairMissing =
        u"not exists(select 1 from t_zcfl06 b where b.f_hzlx2=t_zckp.f_hxzl and b.f_bm=t_zckp.f_flbm and b.f_end='1')"_s;
    target.execute(u"update t_zckp set f_hxzl=(select min(m.f_hzlx2) from t_zcfl06 m where m.f_bm=t_zckp.f_flbm "
                   "and m.f_end='1') where "_s
                   + pairMissing
                   + u" and exists(select 1 from t_zcfl06 m where m.f_bm=t_zckp.f_flbm and m.f_end='1')"_s);
    // Category and code from one leaf: both values are read from the row as it was before.
    const QString leaf = hxLeafByPrefix(classification, 5, u"f_bm"_s);
    target.execute(u"update t_zckp set f_hxzl=(select min(l.f_hzlx2) from t_zcfl06 l where l.f_end='1' and l.f_bm=%1), "
                   "f_flbm=%1 where %2 and %1 is not null"_s.arg(leaf, pairMissing));
}

void hxCheckElevenClasses(const db::Database &target, const std::function<void(const QString &)> &status)
{
    // The code without its last two characters (a three-character code: its first two) must
    // start a leaf; shorter codes share no prefix.
    const QString kept = u"(case when length(t_zckp.f_flbm)>3 then length(t_zckp.f_flbm)-2 "
                         "when length(t_zckp.f_flbm)=3 then 2 else 0 end)"_s;
    const QString leaf = u"(select min(m.f_bm) from t_zcfl m where m.f_end='1' and %1>0 "
                         "and substr(m.f_bm,1,%1)=substr(t_zckp.f_flbm,1,%1))"_s.arg(kept);
    target.execute(u"update t_zckp set f_flbm=%1 where %2 and %1 is not null"_s.arg(leaf, hxNoLeaf(u"t_zcfl"_s)));
    status(u"正在更新错误分类号1...！"_s);
    target.execute(u"update t_zckp set f_flbm='909' where "_s + hxNoLeaf(u"t_zcfl"_s));
    status(u"正在更新错误大类分类...！"_s);
    target.execute(u"update t_zckp set f_hxzl=(select min(b.f_hzlx3) from t_zcfl b where b.f_bm=t_zckp.f_flbm), "
                   "f_fjs21='01', f_zjbm='03' where exists(select 1 from t_zcfl b where b.f_bm=t_zckp.f_flbm)"_s);
}

// "update a set <a.col = f(a, b)> from <table> a, <other> b where <a rows> and <b rows> and <join>"
// as one correlated update: each assignment reads the one matching row of `other`.
struct HxSet {
    QString column;
    QString value;   // over the updated row's columns (plain names) and "b." columns
};

void hxJoinedUpdate(const db::Database &target, const QString &table, const QString &rows, const QString &other,
                    const QString &join, const QList<HxSet> &sets)
{
    QStringList assignments;
    for (const HxSet &set : sets)
        assignments.append(u"%1=(select min(%2) from %3 b where %4)"_s.arg(set.column, set.value, other, join));
    target.execute(u"update %1 set %2 where %3 and exists(select 1 from %4 b where %5)"_s.arg(
        table, assignments.join(u", "_s), rows, other, join));
}

QString hxRound(const QString &expression)
{
    return u"round(cast(%1 as numeric),2)"_s.arg(expression);
}

void hxDeriveStatistics(const db::Database &target)
{
    const QString sameRow = u"b.f_dw=t_tjbb.f_dw and b.f_row=t_tjbb.f_row"_s;
    const QString sameSide = sameRow + u" and substr(b.f_sheetid,length(b.f_sheetid)-1,2)="
                                        "substr(t_tjbb.f_sheetid,length(t_tjbb.f_sheetid)-1,2)"_s;
    // Land of institutions joins their intangible assets.
    hxJoinedUpdate(target, u"t_tjbb"_s, u"f_sheetid='WXZC_SY'"_s, u"t_tjbb"_s,
                   sameRow + u" and b.f_sheetid='TDQK_SY'"_s,
                   {{u"f_field1"_s, u"t_tjbb.f_field1+b.f_field1"_s}, {u"f_field2"_s, u"t_tjbb.f_field2+b.f_field2"_s},
                    {u"f_field11"_s, u"t_tjbb.f_field11+b.f_field1"_s}, {u"f_field12"_s, u"t_tjbb.f_field12+b.f_field2"_s},
                    {u"f_field17"_s, u"t_tjbb.f_field17+b.f_field1"_s}, {u"f_field18"_s, u"t_tjbb.f_field18+b.f_field2"_s}});
    // Land value moves from the fixed assets to the land column of the basic situation.
    for (const auto &side : {std::pair{u"XZ"_s, u"f_field9"_s}, std::pair{u"SY"_s, u"f_field10"_s}}) {
        hxJoinedUpdate(target, u"t_tjbb"_s, u"upper(f_sheetid) like 'BASICQK_%1%'"_s.arg(side.first), u"t_tjbb"_s,
                       sameSide + u" and upper(b.f_sheetid) like 'TDQK_%1%'"_s.arg(side.first),
                       {{u"f_field3"_s, hxRound(u"t_tjbb.f_field3-b.f_field2"_s)},
                        {side.second, hxRound(u"t_tjbb.%1+b.f_field2"_s.arg(side.second))}});
    }
    const QStringList plain = {
        u"update t_tjbb set f_field2=%1, f_field7=%2 where upper(f_sheetid) like 'BASICQK%'"_s.arg(
            hxRound(u"f_field1-f_field3-f_field8-f_field9-f_field10-f_field11"_s),
            hxRound(u"f_field3-f_field4-f_field5-f_field6"_s)),
        u"update t_tjbb set f_field10=%1, f_field20=%2, f_field22=%3 where upper(f_sheetid) like 'CLQK%'"_s.arg(
            hxRound(u"f_field2-f_field4-f_field6-f_field8"_s),
            hxRound(u"f_field2-f_field12-f_field14-f_field16-f_field18"_s),
            hxRound(u"f_field2-f_field24-f_field26"_s)),
        u"update t_tjbb set f_field7=f_field3, f_field8=f_field4 where upper(f_sheetid)='FWQK_XZ'"_s,
        u"update t_tjbb set f_field3=%1, f_field4=%2 where upper(f_sheetid)='FWQK_XZ'"_s.arg(
            hxRound(u"f_field1-f_field5-f_field7-f_field9"_s), hxRound(u"f_field2-f_field6-f_field8-f_field10"_s)),
        u"update t_tjbb set f_field4=%1 where upper(f_sheetid)='FWQK_SY'"_s.arg(
            hxRound(u"f_field2-f_field6-f_field8-f_field10"_s)),
        u"update t_tjbb set f_field4=%1 where upper(f_sheetid) like 'TDQK%'"_s.arg(
            hxRound(u"f_field2-f_field6-f_field8-f_field10"_s)),
    };
    for (const QString &statement : plain)
        target.execute(statement);
    hxJoinedUpdate(target, u"t_tjbb"_s, u"upper(f_sheetid) like 'ASSET%'"_s, u"t_tjbb"_s,
                   sameSide + u" and upper(b.f_sheetid) like 'BASICQK%'"_s,
                   {{u"f_field12"_s, hxRound(u"b.f_field3-t_tjbb.f_field2-t_tjbb.f_field4-t_tjbb.f_field6"
                                             "-t_tjbb.f_field8-t_tjbb.f_field10"_s)}});
}

void hxDeriveChangeAnalysis(const db::Database &target)
{
    const QString sameUnit = u"b.f_dw=biandqkfxb.f_dwbm and b.f_year=biandqkfxb.f_year"_s;
    hxJoinedUpdate(target, u"biandqkfxb"_s, u"1=1"_s, u"t_tjbb"_s,
                   sameUnit + u" and b.f_row like 'Hy0%' and upper(b.f_sheetid) like 'BASICQK_SY%'"_s,
                   {{u"gudzc_dangnbbs_sy"_s, u"b.f_field3"_s}, {u"wuxzc_dangnbbs_sy"_s, u"b.f_field10"_s}});
    hxJoinedUpdate(target, u"biandqkfxb"_s, u"1=1"_s, u"t_tjbb"_s,
                   sameUnit + u" and b.f_row like 'Hy00%' and upper(b.f_sheetid) like 'BASICQK_XZ%'"_s,
                   {{u"gudzc_dangnbbs_xz"_s, u"b.f_field3"_s}, {u"wuxzc_dangnbbs_xz"_s, u"b.f_field9"_s}});
    target.execute(u"update biandqkfxb set "
                   "qitgdzc_dangnbbs_sy=gudzc_dangnbbs_sy-fanwgzw_dangnbbs_sy-qic_dangnbbs_sy-danj200wsb_dangnbbs_sy, "
                   "qitgdzc_dangnbbs_xz=gudzc_dangnbbs_xz-fanwgzw_dangnbbs_xz-qic_dangnbbs_xz-danj20wsb_dangnbbs_xz"_s);
    const QStringList items = {u"wuxzc"_s, u"gudzc"_s, u"qitgdzc"_s};
    QStringList changes;
    for (const QString &side : {u"sy"_s, u"xz"_s}) {
        for (const QString &item : items)
            changes.append(u"%1_zengjed_%2=%1_dangnbbs_%2-%1_shangnbbs_%2"_s.arg(item, side));
    }
    target.execute(u"update biandqkfxb set "_s + changes.join(u", "_s));
    for (const QString &side : {u"sy"_s, u"xz"_s}) {
        for (const QString &item : items) {
            target.execute(u"update biandqkfxb set %1_zengjbfb_%2=%3 where %1_shangnbbs_%2>0"_s.arg(
                item, side, hxRound(u"%1_zengjed_%2/%1_shangnbbs_%2*100"_s.arg(item, side))));
        }
    }
}

void hxDeriveCardColumns(const db::Database &target)
{
    // Each card takes the unit of measure of its own class.
    target.execute(u"update t_zckp set f_dw=(select min(b.f_dw) from t_zcfl b where b.f_bm=t_zckp.f_flbm) "
                   "where exists(select 1 from t_zcfl b where b.f_bm=t_zckp.f_flbm)"_s);
    target.execute(u"update t_zckp set f_dw='件' where f_dw is null or f_dw=''"_s);
    target.execute(u"update t_zckp set f_fjd20=f_fjd9 where f_hxzl like '01%'"_s);
    target.execute(u"update t_zckp set f_fjd20=f_fjd9 where f_hxzl like '02%'"_s);
    target.execute(u"update t_zckp set f_rzrq='1950-01-01' where coalesce(f_rzrq,'1900-01-01')<='1949-01-01'"_s);
    target.execute(u"update t_zckp set f_rztzh='0' where f_rztzh=''"_s);
    target.execute(u"update t_zckp set f_pzh='0' where f_pzh=''"_s);
}

struct HxCheckedCard {
    QString code, unit, entered, disposedOn, keeper, user;
    bool disposed = false;
    QVariant value, quantity;
};

// An ISO day of a stored date text (a time part ignored); invalid when it is none.
QDate hxDay(const QString &text)
{
    return QDate::fromString(text.left(10), u"yyyy-MM-dd"_s);
}

// The text one month earlier; a text that is no date stays as it is.
QString hxMonthBefore(const QString &text)
{
    const QDate day = hxDay(text);
    return day.isValid() ? day.addMonths(-1).toString(Qt::ISODate) : text;
}

void hxWriteCardRecords(const db::Database &target, const std::function<void(const QString &)> &status)
{
    QList<HxCheckedCard> cards;
    QSqlQuery query = target.exec(u"select f_bm, f_dwbm, f_rzrq, f_bf, f_bfrq, f_initje, f_initsl, f_zbg, f_fbg "
                                  "from t_zckp order by f_bm"_s);
    while (query.next()) {
        HxCheckedCard card;
        card.code = query.value(0).toString();
        card.unit = query.value(1).toString();
        card.entered = query.value(2).toString();
        card.disposed = query.value(3).toString().trimmed() == u"1"_s;
        card.disposedOn = query.value(4).toString();
        card.value = query.value(5);
        card.quantity = query.value(6);
        card.keeper = query.value(7).toString();
        card.user = query.value(8).toString();
        cards.append(card);
    }
    // A disposed card without a disposal date was disposed the day after it was entered.
    for (HxCheckedCard &card : cards) {
        if (!card.disposed || (!card.disposedOn.isEmpty() && !card.disposedOn.startsWith(u"1900-01-01"_s)))
            continue;
        const QDate entered = hxDay(card.entered);
        if (!entered.isValid())
            continue;
        card.disposedOn = entered.addDays(1).toString(Qt::ISODate);
        target.execute(u"update t_zckp set f_bfrq=? where f_bm=?"_s, {card.disposedOn, card.code});
    }

    status(u"正在更新卡片数据信息...！"_s);
    {
        db::BatchInsert values = target.batchInsert(
            u"t_netvalue"_s, {u"f_dwbm"_s, u"f_zcbm"_s, u"f_dj"_s, u"f_sl"_s, u"f_je"_s, u"f_startperiod"_s,
                              u"f_endperiod"_s, u"f_tempnewzcbh"_s});
        for (const HxCheckedCard &card : cards) {
            // Periods start a month before entry and end a month before disposal; open ends stay.
            const QString end = card.disposed ? hxMonthBefore(card.disposedOn.left(10)) : u"9999-12-31"_s;
            values.add({card.unit, card.code, card.value, card.quantity, card.value, hxMonthBefore(card.entered), end,
                        card.code});
        }
        values.finish();
    }

    status(u"正在更新报废数据信息...！"_s);
    db::BatchInsert disposals = target.batchInsert(
        u"tkp_zccz"_s,
        {u"f_id"_s, u"f_rq"_s, u"f_zdr"_s, u"f_ozcbh"_s, u"f_odw"_s, u"f_obgy"_s, u"f_osyr"_s, u"f_odb"_s,
         u"f_nzcbh"_s, u"f_ndw"_s, u"f_nbgy"_s, u"f_nsyr"_s, u"f_qrr"_s, u"f_qrrq"_s, u"f_djlx"_s, u"f_je"_s,
         u"f_dj"_s, u"f_sl"_s, u"f_cztype"_s, u"f_tempnewzcbh"_s, u"f_oks"_s, u"f_nks"_s});
    for (const HxCheckedCard &card : cards) {
        if (!card.disposed)
            continue;
        const QString day = card.disposedOn.left(10);
        disposals.add({NewGuidStr(), day, u"001"_s, card.code, card.unit, card.keeper, card.user, 0, card.code,
                       card.unit, card.keeper, card.user, u"001"_s, day, 4, card.value, card.value, card.quantity, 0,
                       card.code, u" "_s, u" "_s});
    }
    disposals.finish();
}

}  // namespace

void CheckHuaxingClasses(const db::Database &target, ClassScheme scheme,
                         const std::function<void(const QString &)> &status)
{
    const auto say = [&status](const QString &text) {
        if (status)
            status(text);
    };
    db::Transaction transaction(target, db::TransactionStart::Writing);
    // a second workstation's check waits here and then finds the first one's net values
    LockRun(target, {u"华星分类查错"_s, {}, {}});
    if (target.scalar(u"select count(*) from t_netvalue"_s).toLongLong() > 0)
        throw Refusal(u"已执行过分类查错，请先执行第二步初始化数据。"_s);

    say(u"正在更新错误分类号...！"_s);
    if (scheme == ClassScheme::Eleven)
        hxCheckElevenClasses(target, say);
    else
        hxCheckSixClasses(target);
    hxDeriveStatistics(target);
    hxDeriveChangeAnalysis(target);

    say(u"正在更新基础数据信息...！"_s);
    hxDeriveCardColumns(target);
    hxWriteCardRecords(target, say);
    transaction.commit();
}

}  // namespace quorin::financeexchange
