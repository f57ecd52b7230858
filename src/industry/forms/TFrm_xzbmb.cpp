/*
 * Configures the shared distribution form for idle assets. The constructor hands over the address
 * of what IdleDistribution() returns, so that function must keep returning a lasting object.
 */
#include "industry/forms/TFrm_xzbmb.h"

#include "industry/logic/IdleAssets.h"

namespace quorin::industry {

TFrm_xzbmb::TFrm_xzbmb(const ui::FormContext &context, QWidget *parent)
    : statistics::DistributionForm(context, parent,
                                   {QStringLiteral("Frm_xzbmb"), QStringLiteral("闲置资产部门分布情况表"),
                                    QStringLiteral("闲置资产单位分布情况"), QStringLiteral("闲置资产单位分布情况表"), {},
                                    &IdleDistribution()})
{
}

}  // namespace quorin::industry

#include "moc_TFrm_xzbmb.cpp"
