#include "assets/equipment/forms/Frm_sbgl.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

#include "assets/equipment/logic/CardSearch.h"
#include "assets/equipment/logic/Lookups.h"
#include "core/data/Session.h"
#include "ui/forms/Widgets.h"

namespace quorin::equipment {

namespace {

EquipmentEditor::Setup generalSetup()
{
    EquipmentEditor::Setup s;
    s.objectName = QStringLiteral("Frm_sbgl");
    s.title = QStringLiteral("通用及专用设备登记");
    s.units = EquipmentEditor::measuringUnits();
    s.defaultUnit = QStringLiteral("台");
    // the catalogue's groups come from classname (fillGroups)
    s.otherInformation = false;
    s.purchasePage = false;
    s.depreciationExtras = false;
    s.depreciationWithCard = true;
    return s;
}

}  // namespace

TFrm_sbgl::TFrm_sbgl(const ui::FormContext &context, QWidget *parent) : EquipmentEditor(context, generalSetup(), parent)
{
    setBasicFields({
        {QStringLiteral("分 类 号："), classifyno}, {QStringLiteral("设备编号："), code},
        {QStringLiteral("设备名称："), edname},     {QStringLiteral("型    号："), specify},
        {QStringLiteral("规    格："), specs},      {QStringLiteral("厂    家："), factory},
        {QStringLiteral("单    价："), price},      {QStringLiteral("数    量："), assets::SideBySide(num, units)},
        {QStringLiteral("凭 证 号："), voucher},    {QStringLiteral("发 票 号："), invoice},
        {QStringLiteral("使用部门："), edlydw},     {QStringLiteral("现    状："), edyqxz},
        {QStringLiteral("使用方向："), edsyfx},     {QStringLiteral("存放地点："), Edit2},
        {QStringLiteral("购 置 人："), user},       {QStringLiteral("验 收 人："), account},
        {QStringLiteral("保 管 人："), edzlr},      {QStringLiteral("购置日期："), buydate},
        {QStringLiteral("登记日期："), optiondate}, {QStringLiteral("启用日期："), accountdate},
    });
    // a new card is bought today unless the operator says otherwise
    buydate->setDate(QDate::currentDate());

    TreeView1->setHeaderHidden(false);
    TreeView1->setHeaderLabel(QStringLiteral("设备分类"));
    fillGroups();
    followCardOnDepreciationPage();
    addSearch(classifyno, QStringLiteral("classifyno"), Match::Prefix, [this] { code->setFocus(); });
    addSearch(code, QStringLiteral("fixtureno"), Match::Contains, [this] { edname->setFocus(); });
    addCardPrint(QStringLiteral("N1"), QStringLiteral("通用设备卡片"), [this] { return generalCard(); });
}

void TFrm_sbgl::fillGroups()
{
    QList<CatalogueGroup> groups;
    if (!run([&] { groups = GeneralRegisterGroups(db()); }))
        return;
    QList<CatalogueNode> nodes;
    for (const CatalogueGroup &g : groups)
        nodes.append({g.code + g.name, g.code, {}});
    setCatalogue(nodes);
}

const ChangeTable &TFrm_sbgl::changeTable() const
{
    return DedicatedChangeTable();
}

SaveOptions TFrm_sbgl::saveOptions() const
{
    return SaveOptions{true};
}

SqlCondition TFrm_sbgl::searchScope() const
{
    return CurrentUnitScope(session());
}

std::optional<EquipmentCard> TFrm_sbgl::liveCardOf(const QString &number) const
{
    return FindLiveCard(db(), session(), number);
}

assets::CardPrint TFrm_sbgl::generalCard() const
{
    return cardPrint(EquipmentCardKind::General);
}

}  // namespace quorin::equipment
