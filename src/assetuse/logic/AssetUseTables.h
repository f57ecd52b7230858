#pragma once
// The tables of asset use, income, verification and public resources. No command of the system
// writes most of them: the verification declarations (TZC_HSHZ, TZC_HSMX), the handling limits
// (TZC_ZCFL), the verification system's unit list (TZC_HSDW), the paid-use registrations,
// declarations and assets (zc_dwsy_dj, zc_dwsy, zc_dwsy_mx), the income handed over
// (czsysj_lose) and the evaluations (vr_pgb) come from outside; they are declared so that a read
// of a missing table is reported rather than answered by creating it. The public-resource projects
// (vrk_ggzygl) and the report documents (vrk_wdgl) are received with the units' upload files; the
// documents are also stored by the report document form.

#include <QString>

namespace quorin::db {
class SchemaRegistry;
}  // namespace quorin::db

namespace quorin::assetuse {

void DeclareAssetUseTables(db::SchemaRegistry &schema, const QString &owner);

}  // namespace quorin::assetuse
