#include "financeexchange/logic/HuaxingRun.h"

#include <algorithm>

#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/util/Text.h"
#include "financeexchange/logic/HuaxingCards.h"
#include "financeexchange/logic/HuaxingReports.h"
#include "financeexchange/logic/HuaxingTables.h"
#include "financeexchange/logic/HuaxingUnits.h"

using namespace Qt::StringLiterals;

namespace quorin::financeexchange {

namespace {

const QString kHxRunOperation = u"华星转换"_s;
const QString kHxPersonnelSheet = u"机构人员情况表"_s;

// The cover columns the own unit's copy carries into the unit library.
const QString kHxCoverCopyColumns =
    u"a1,a2,a3,a4,a5,a6,a7,a8,a9,a10,a11,a12,a13,a14,a15,a16,dwdm,updwdm,yl1,shenh,a18,a17,yl2,xx_1,xx_2,xx_3,xx_4,"
    "xx_5,xx_6,xx_7,xx_8,xx_9,tblx,bank,zh,xa_sh,my_ole,hy,zz_1,zz_2,cz_ysdm"_s;

// An administrative unit or an institution, not of kind 0205.
bool hxConverted(const QVariantMap &cover)
{
    const QString a12 = cover.value(u"a12"_s).toString();
    return (a12.startsWith(u"01"_s) || a12.startsWith(u"02"_s)) && !a12.startsWith(u"0205"_s);
}

QString hxName(const QVariantMap &cover)
{
    return cover.value(u"a1"_s).toString();
}

// Units found in the target already: told as they stand, not as a failure of the unit.
struct HxAlreadyConverted : Refusal {
    explicit HxAlreadyConverted(const QStringList &names)
        : Refusal(u"以下单位已导入华星系统：%1，请先执行第二步初始化数据"_s.arg(ShortList(names)))
    {
    }
};

// a − b of two cells as a figure text with two decimals.
QString hxDifference(const QVariantMap &row, const char *a, const char *b)
{
    return DecimalText(Round2Figure(row.value(QString::fromLatin1(a)).toString())
                               - Round2Figure(row.value(QString::fromLatin1(b)).toString()), 2);
}

}  // namespace

HuaxingResult ConvertToHuaxing(const db::Database &main, const Session &session, const db::Database &target,
                               const HuaxingRequest &request)
{
    const QString date = request.dateText;
    const QString year = date.left(4);
    const auto report = [&request](const HuaxingProgress &p) {
        if (request.progress)
            request.progress(p);
    };

    // the units: the unit library's row, else the own unit's cover; each once, within the scope
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    QStringList codes = scope.within(request.unitCodes);
    codes.removeDuplicates();
    const QVariantMap own = main.row(u"select * from fmb"_s);
    QList<QVariantMap> units;
    QStringList passedOver;   // checked, but neither an administrative unit nor an institution
    for (const QString &code : std::as_const(codes)) {
        QVariantMap cover = main.row(u"select * from hzfmb where dwdm=?"_s, {code});
        if (cover.isEmpty() && own.value(u"dwdm"_s).toString() == code)
            cover = own;
        if (cover.isEmpty())
            continue;
        if (hxConverted(cover))
            units << cover;
        else
            passedOver << hxName(cover);
    }
    std::sort(units.begin(), units.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(u"xx_1"_s).toString() < b.value(u"xx_1"_s).toString();
    });
    if (units.isEmpty() && !passedOver.isEmpty())
        throw Refusal(u"所选单位都不是行政单位或事业单位（单位性质以01或02开头，0205除外），没有可导入的单位：%1"_s.arg(
            ShortList(passedOver)));
    if (units.isEmpty())
        throw Refusal(u"请先选择要导入的单位"_s);

    // checks before any write
    QStringList unitCodes, levelCodes, lacking, converted;
    for (const QVariantMap &cover : std::as_const(units)) {
        const QString code = cover.value(u"dwdm"_s).toString();
        unitCodes << code;
        levelCodes << cover.value(u"xx_1"_s).toString();
        if (!main.scalar(u"select 1 from n_czb_gzbb where biaoshi=? and dwbm=? and times=?"_s, {kHxPersonnelSheet, code, date}).isValid())
            lacking << hxName(cover);
        if (target.scalar(u"select 1 from t_fgdw where f_bm=?"_s, {cover.value(u"xx_1"_s).toString()}).isValid())
            converted << hxName(cover);
    }
    if (!lacking.isEmpty())
        throw Refusal(u"人员机构表不全，请到专用报表中处理！\n%1"_s.arg(ShortList(lacking)));
    if (!converted.isEmpty())
        throw HxAlreadyConverted(converted);
    const HxDictionaries dictionaries = HxDictionaries::load(target);

    // the main database: the own unit's cover in the unit library, the analysis adjustments
    {
        db::Transaction tx(main, db::TransactionStart::Writing);
        LockRun(main, {kHxRunOperation, unitCodes, year});
        if (!own.isEmpty()) {
            // every run copies the own cover, whichever units it converts: runs of other units at
            // the same moment would each delete the row before the other's insert is seen and
            // leave two copies
            LockRun(main, {u"华星转换本单位封面"_s, {own.value(u"dwdm"_s).toString()}, {}});
            main.execute(u"delete from hzfmb where a7 in (select a7 from fmb)"_s);
            main.execute(u"insert into hzfmb ("_s + kHxCoverCopyColumns + u",nd) select "_s + kHxCoverCopyColumns + u",? from fmb"_s,
                         {year});
        }
        const SqlCondition inRun = scope.condition(u"dwbm"_s);
        for (const QString &code : std::as_const(unitCodes))
            for (const QVariantMap &row : main.rows(u"select pxl, a1, a3, a9, a11 from n_czb_gzbb where biaoshi=? and times=? and dwbm=?"_s
                                                        + inRun.text,
                                                    QVariantList{u"分析报告"_s, year, code} + inRun.params))
                main.execute(u"update n_czb_gzbb set a2=?, a10=? where biaoshi=? and times=? and dwbm=? and pxl=?"_s,
                             {hxDifference(row, "a3", "a1"), hxDifference(row, "a11", "a9"), u"分析报告"_s, year, code,
                              row.value(u"pxl"_s)});
        tx.commit();
    }

    // the units, each in a transaction of its own on the target
    const HxUnitDictionaries unitDictionaries = LoadHxUnitDictionaries(main);
    HxCardRun cardRun;
    cardRun.scheme = request.scheme;
    cardRun.dictionaries = &dictionaries;
    for (const QVariantMap &row : main.rows(u"select dwdm, xx_1 from hzfmb"_s))
        cardRun.levelCodes.insert(row.value(u"dwdm"_s).toString(), row.value(u"xx_1"_s).toString());
    HuaxingResult result;
    report({u"开始处理数据...！"_s, {}, 0, int(units.size())});
    for (qsizetype i = 0; i < units.size(); ++i) {
        const QVariantMap cover = ReadHxCover(units.at(i), unitDictionaries, request.settings);
        const HxUnit unit{cover.value(u"xx_1"_s).toString(), cover.value(u"dwdm"_s).toString(), hxName(cover)};
        const QString caption = u"正在处理 【%1】单位的数据"_s.arg(unit.name);
        report({caption, u"开始处理单位信息表...！"_s, int(i + 1), int(units.size())});
        try {
            HxRows rows;
            AddHxUnitRecords(rows, cover, HxPersonnel::load(main, unit.code, date), unitDictionaries, request.settings, date);
            report({caption, u"开始处理统计分析报告...！"_s, int(i + 1), int(units.size())});
            AddHxAnalysisTables(rows, main, cover, date, request.scheme);
            report({caption, u"开始处理附属表...！"_s, int(i + 1), int(units.size())});
            AddHxSupplementaryTables(rows, main, cover, date);
            if (request.cityReports)
                AddHxBalanceSheets(rows, main, cover, date);
            CollectUnitCards(main, scope, unit, cardRun, rows, [&](const QString &status) {
                report({caption, status, int(i + 1), int(units.size())});
            });
            rows.checkAgainst(target);
            db::Transaction tx(target, db::TransactionStart::Writing);
            // the target holds a unit once whatever the date it was converted for: the lock is
            // the unit's over every date, as the check below is
            LockRun(target, {kHxRunOperation, {unit.levelCode}, {}});
            // a run of another workstation may have converted the unit since the check above
            if (target.scalar(u"select 1 from t_fgdw where f_bm=?"_s, {unit.levelCode}).isValid())
                throw HxAlreadyConverted({unit.name});
            rows.write(target);
            CopyHxFinanceAttachments(main, target, cover);
            tx.commit();
        } catch (const HxAlreadyConverted &) {
            throw;
        } catch (const Refusal &r) {
            throw Refusal(u"单位【%1】未能导入：%2"_s.arg(unit.name, r.message()));
        } catch (const db::DbError &e) {
            throw Refusal(u"单位【%1】未能导入：%2"_s.arg(unit.name, e.message()));
        }
        ++result.units;
    }
    return result;
}

}  // namespace quorin::financeexchange
