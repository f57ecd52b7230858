#pragma once
// The commands of the rent collection and of a rent item's part payments, and the arguments they
// are opened with.
//
// "租金收益登记" (group 非转经管理; its hidden twin "租赁单收益登记") opens Tfrm_szj. Opened with
// arguments, the form starts from them:
//   q_dw    the owning unit's text shown in "产权单位："
//   jkuser  the lessee
//   djh     a lease document: its open rent items are listed at once, as choosing it would
// The lease query's "款项收取" gives q_dw alone (the document's zrdw); its list of rent items gives
// all three (the item's zrbm, czkh and djh).
//
// "租金缴款明细" (by name only) opens Tfrm_zdjkmx over one rent item; the rent collection fills:
//   djh, xmcode (the item id), ttotal (the amount due), jkqx (the item's deadline), jkkf (payer),
//   skr (collector), zr_office (the owning unit's text)

#include <QString>

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::leases {

inline QString RentCollectionCommand() { return QStringLiteral("租金收益登记"); }
inline QString RentCollectionTwinCommand() { return QStringLiteral("租赁单收益登记"); }
inline QString ItemPaymentsCommand() { return QStringLiteral("租金缴款明细"); }

// the arguments of 租金收益登记
inline QString CollectionUnitArg() { return QStringLiteral("q_dw"); }
inline QString CollectionLesseeArg() { return QStringLiteral("jkuser"); }
inline QString CollectionDocumentArg() { return QStringLiteral("djh"); }

void RegisterRentCollectionCommands(ui::CommandRegistry &commands);

}  // namespace quorin::leases
