/*
 * Gives the shared final-account form its texts, table, check command and button names in one
 * design value; the class adds no behaviour of its own.
 */
#include "inventory/forms/Frm_cwzs.h"

#include "inventory/logic/CheckTable.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

assets::FinalAccountDesign assetFinalAccountDesign()
{
    assets::FinalAccountDesign design;
    design.objectName = u"Frm_cwzs"_s;
    design.title = u"财务决算数据"_s;
    design.table = AssetFinalAccounts();
    design.checkCommand = InventoryCheckCommand();
    design.saveButton = u"BitBtn1"_s;
    design.checkButton = u"BitBtn2"_s;
    design.exitButton = u"BitBtn3"_s;
    return design;
}

}  // namespace

// The design is built anew for each form and handed to the base constructor.
TFrm_cwzs::TFrm_cwzs(const ui::FormContext &context, QWidget *parent)
    : assets::FinalAccountForm(context, parent, assetFinalAccountDesign())
{
}

}  // namespace quorin::inventory

#include "moc_Frm_cwzs.cpp"
