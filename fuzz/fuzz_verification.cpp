// The outside asset-verification database as the verification views read it: the input is a
// SQLite file attached under the owner name "gyqcuser" (the views' statements name their tables
// with it), walked from its top unit and from the empty code for both report types.
#include <QDir>

#include "FuzzInput.h"
#include "assetuse/logic/VerificationViews.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = fuzz::freshFolder(QStringLiteral("verification"));
    const QString outside = fuzz::writeInput(QStringLiteral("verification/gzhs.db"), data, size);
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = QDir(folder).filePath(QStringLiteral("main.db"));
    db::Database main = db::Database::open(config);
    try {
        main.execRaw(QStringLiteral("attach database %1 as gyqcuser").arg(db::Dialect::literal(outside)));
        const assetuse::VerificationSource source(main);
        QStringList codes{QString()};
        for (const assetuse::VerificationUnit &top : source.topUnit())
            codes << top.code;
        for (const QString &code : codes)
            for (const assetuse::VerificationLayout *layout :
                 {&assetuse::InstitutionVerificationLayout(), &assetuse::AdministrativeVerificationLayout()}) {
                assetuse::DeclarationGrid(*layout, source.declaration(*layout, code));
                assetuse::DeclarationGrid(*layout, source.subtreeDeclaration(*layout, code));
            }
    } catch (const Refusal &) {
    } catch (const db::DbError &) {
    }
    main.close();
    return 0;
}
