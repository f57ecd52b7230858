/*
 * Sets up the shared equipment editor for the general register. A setup structure gives the base
 * class the captions, units and pages; the constructor then adds the catalogue, two searches and
 * the card print. The overrides tell the base which change table, save options and unit scope to
 * use.
 */
#include "assets/equipment/forms/Frm_sbgl.h"

#include <QDate>
#include "ui/forms/DateInput.h"
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

#include "assets/equipment/logic/CardSearch.h"
#include "assets/equipment/logic/Lookups.h"
#include "core/data/Session.h"
#include "ui/forms/Widgets.h"

namespace quorin::equipment {

namespace {

// A free function because its result is passed to the base constructor, which runs before this
// class's own part exists.
EquipmentEditor::Setup generalSetup()
{
    EquipmentEditor::Setup s;
    s.objectName = QStringLiteral("Frm_sbgl");
    s.title = QStringLiteral("通用及专用设备登记");
    s.units = EquipmentEditor::measuringUnits();
    s.defaultUnit = QStringLiteral("台");
    // the catalogue's groups come from classname (fillGroups)
    s.fundingNumberOnly = false;
    s.basicPage = {
        {QStringLiteral("classifyno"), QStringLiteral("分 类 号：")}, {QStringLiteral("fixtureno"), QStringLiteral("设备编号：")},
        {QStringLiteral("name"), QStringLiteral("设备名称：")},       {QStringLiteral("specify"), QStringLiteral("型    号：")},
        {QStringLiteral("specs"), QStringLiteral("规    格：")},      {QStringLiteral("factory"), QStringLiteral("厂    家：")},
        {QStringLiteral("price"), QStringLiteral("单    价：")},      {QStringLiteral("num"), QStringLiteral("数    量：")},
        {QStringLiteral("units"), {}},
        {QStringLiteral("voucher"), QStringLiteral("凭 证 号：")},    {QStringLiteral("invoice"), QStringLiteral("发 票 号：")},
        {QStringLiteral("office"), QStringLiteral("使用部门：")},     {QStringLiteral("state"), QStringLiteral("现    状：")},
        {QStringLiteral("usedirection"), QStringLiteral("使用方向：")}, {QStringLiteral("field2"), QStringLiteral("存放地点：")},
        {QStringLiteral("username"), QStringLiteral("购 置 人：")},   {QStringLiteral("account"), QStringLiteral("验 收 人：")},
        {QStringLiteral("dutyman"), QStringLiteral("保 管 人：")},    {QStringLiteral("buydate"), QStringLiteral("购置日期：")},
        {QStringLiteral("optiondate"), QStringLiteral("登记日期：")}, {QStringLiteral("accountdate"), QStringLiteral("启用日期：")},
    };
    s.purchasePage = false;
    s.depreciationExtras = false;
    s.depreciationWithCard = true;
    return s;
}

}  // namespace

// The base has created the widgets by the time the body runs. Class codes are searched by prefix
// and then lead to the number field; numbers are searched by a contained part and lead to the
// name.
TFrm_sbgl::TFrm_sbgl(const ui::FormContext &context, QWidget *parent) : EquipmentEditor(context, generalSetup(), parent)
{
    TreeView1->setHeaderHidden(false);
    TreeView1->setHeaderLabel(QStringLiteral("设备分类"));
    fillGroups();
    followCardOnDepreciationPage();
    addSearch(classifyno, QStringLiteral("classifyno"), Match::Prefix, [this] { code->setFocus(); });
    addSearch(code, QStringLiteral("fixtureno"), Match::Contains, [this] { edname->setFocus(); });
    // The card is laid out when the command runs, not here, so it shows what the editor holds at
    // that moment.
    addCardPrint(QStringLiteral("N1"), QStringLiteral("通用设备卡片"), [this] { return generalCard(); });
}

// Makes one flat level of tree nodes, each showing code and name run together: code "03" with name
// "设备" reads "03设备", while "03" stays its key. If the groups cannot be read, the tree is left
// unchanged.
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

// Searches stay with the operator's current unit, not with the other units the operator may see.
UnitScope TFrm_sbgl::searchScope() const
{
    return unitScope();
}

assets::CardPrint TFrm_sbgl::generalCard() const
{
    return cardPrint(EquipmentCardKind::General);
}

}  // namespace quorin::equipment

#include "moc_Frm_sbgl.cpp"
