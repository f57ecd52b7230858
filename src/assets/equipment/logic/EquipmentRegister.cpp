// The equipment register as the card kit knows it.
#include "assets/equipment/logic/CardStore.h"

namespace quorin::equipment {

const assets::CardTable &EquipmentCardTable()
{
    static const assets::CardTable table = [] {
        using namespace assets;
        CardTable t;
        t.table = QStringLiteral("apparatus");
        t.changeKind = QStringLiteral("设备");
        t.codeColumn = QStringLiteral("fixtureno");
        t.stateColumn = QStringLiteral("sign");
        t.codeUniquePerUnit = false;   // card numbers are unique over the whole table
        t.duplicateCodeMessage = msg::duplicateNumber();
        t.goneMessage = msg::cardGone();
        t.updateFailure = QStringLiteral("数据存储错误，请确定编号是否重复！");
        const FieldCaptions &captions = EquipmentCard::captions();
        const QStringList dates{QStringLiteral("optiondate"), QStringLiteral("buydate"), QStringLiteral("accountdate"),
                                QStringLiteral("factorydate"), QStringLiteral("movedate")};
        for (const QString &column : EquipmentCard::insertColumns()) {
            const QString caption = captions.value(column, column);
            if (column == QLatin1String("price"))
                t.columns << AmountColumn(column, caption);
            else if (column == QLatin1String("num"))
                t.columns << CountColumn(column, caption);
            else if (dates.contains(column))
                t.columns << DateColumn(column, caption);
            else
                t.columns << TextColumn(column, caption);
        }
        t.changes = EquipmentChangeRows();
        CardCompanion bdk;
        bdk.table = QStringLiteral("bdk");
        bdk.codeColumn = QStringLiteral("code");
        bdk.kindColumn = QStringLiteral("type");
        bdk.kindValue = t.changeKind;
        bdk.uses = DisposedWithCard;
        bdk.disposedColumn = QStringLiteral("sign");
        bdk.disposedValue = QStringLiteral("1");
        bdk.disposalCondition = QStringLiteral("isnull(sign,'')<>'1'");
        bdk.liveValue = QStringLiteral("0");
        t.companions << bdk;
        for (const char *name : {"zjbase", "fqzj"}) {
            CardCompanion base;
            base.table = QString::fromLatin1(name);
            base.codeColumn = QStringLiteral("drinum");
            base.nameColumn = QStringLiteral("driname");
            base.kindColumn = QStringLiteral("classify");
            base.kindValue = t.changeKind;
            base.uses = FollowsCode | DeletedWithCard;
            t.companions << base;
        }
        t.companions[1].uses |= DisposedWithCard;
        t.companions[1].disposedColumn = QStringLiteral("zjstate");
        t.companions[1].disposedValue = QStringLiteral("报损");
        t.companions[1].disposalCondition = QStringLiteral("isnull(zjstate,'')<>'报损'");
        t.companions[1].liveValue = QStringLiteral("在提");
        t.companions[1].keyColumns = {QStringLiteral("classify"), QStringLiteral("drinum"), QStringLiteral("dwbm")};
        CardCompanion pictures;
        pictures.table = QStringLiteral("vrk_tpgl");
        pictures.codeColumn = QStringLiteral("code");
        pictures.kindColumn = QStringLiteral("classify");
        pictures.kindValue = t.changeKind;
        t.companions << pictures;
        CardCompanion accessories;
        accessories.table = QStringLiteral("accessory");
        accessories.codeColumn = QStringLiteral("fixtureno");
        accessories.nameColumn = QStringLiteral("fixname");
        t.companions << accessories;
        DisposalDefinition d;
        d.table = QStringLiteral("fixlose");
        d.codeColumn = QStringLiteral("fixtureno");
        for (const char *c : {"classifyno", "class11", "class6", "glclass", "fixtureno", "code", "name", "num", "price", "office"})
            d.copiedColumns << qMakePair(QString::fromLatin1(c), QString::fromLatin1(c));
        d.copiedColumns << qMakePair(QStringLiteral("office_2"), QStringLiteral("field1"));
        d.captions = {
            {QStringLiteral("optiondate"), QStringLiteral("处置日期")}, {QStringLiteral("voucher"), QStringLiteral("单据号")},
            {QStringLiteral("fileno"), QStringLiteral("批文号")},       {QStringLiteral("pgje"), QStringLiteral("评估金额")},
            {QStringLiteral("czje"), QStringLiteral("处置收入")},       {QStringLiteral("account"), QStringLiteral("回收部门")},
            {QStringLiteral("dutyman"), QStringLiteral("保管人")},      {QStringLiteral("abstract"), QStringLiteral("备注")},
        };
        d.goneMessage = msg::cardGone();
        d.alreadyDisposedMessage = msg::alreadyDisposed();
        d.noCardMessage = QStringLiteral("请先定位要处置的设备！");
        t.disposal = d;
        return t;
    }();
    return table;
}

}  // namespace quorin::equipment
