/*
 * Turns the shared unaccepted-asset form into the idle-asset table purely through constructor
 * arguments: its texts and the table definition from IdleElevenClassTable().
 */
#include "industry/forms/TFrm_xztj.h"

#include "industry/logic/IdleAssets.h"

namespace quorin::industry {

TFrm_xztj::TFrm_xztj(const ui::FormContext &context, QWidget *parent)
    : intangible::UnacceptedForm(context, parent,
                                 {QStringLiteral("Frm_xztj"), QStringLiteral("闲置资产十一类统计"), QStringLiteral("闲置资产十一类"),
                                  QStringLiteral("正在生成十一类统计表"), IdleElevenClassTable()})
{
}

}  // namespace quorin::industry

#include "moc_TFrm_xztj.cpp"
