#pragma once
// The unit records of the 华星 conversion: a unit's cover as the conversion reads it, the
// personnel matrix of its institutions-and-personnel table, and the rows of T_OptComp, t_fgdw,
// T_SbCover_JQ, TZC_CheckAudit, T_ryxx, T_sybm and Renyjgqkb.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include "core/db/Database.h"
#include "financeexchange/logic/HuaxingSettings.h"
#include "financeexchange/logic/HuaxingTables.h"

namespace quorin::financeexchange {

// The finance-region and industry dictionaries, loaded once per run: code text and name by the
// row's number.
struct HxUnitDictionaries {
    QHash<qint64, QPair<QString, QString>> regions;      // jc_financesattach by rwid1
    QHash<qint64, QPair<QString, QString>> industries;   // jc_industrysort by rwid
    QSet<QString> regionKeys, industryKeys;              // the texts of rwid1 and rwid, trimmed
};
HxUnitDictionaries LoadHxUnitDictionaries(const db::Database &main);

// A unit's cover (an hzfmb row, names in lower case) with its code columns read by the
// conversion's rules: a9, yl1, xx_2 other than "01"/"02", a11 other than "1".."4", a13 no finance
// region, xx_3 no industry take their default texts, null ones included; xx_5 keeps six
// characters. The cover in the main database is not changed.
QVariantMap ReadHxCover(QVariantMap cover, const HxUnitDictionaries &dictionaries, const HuaxingSettings &settings);

// The rows of a unit's institutions-and-personnel table in row order: P(i).aN, 1-based; a11 and
// a12 rounded to whole numbers; a row or cell that is not there reads as "".
class HxPersonnel {
public:
    explicit HxPersonnel(QList<QVariantMap> rows = {}) : m_rows(std::move(rows)) {}
    static HxPersonnel load(const db::Database &main, const QString &unitCode, const QString &dateText);
    QString cell(int row, int column) const;

private:
    QList<QVariantMap> m_rows;
};

// The value of t_fgdw's danwflid for the unit category a10 ("9" for none known).
QString HxUnitCategoryId(const QString &a10);

// Adds the unit's records to the rows: T_OptComp, t_fgdw, T_SbCover_JQ, TZC_CheckAudit, T_ryxx,
// T_sybm and Renyjgqkb. The cover is read by ReadHxCover; dateText is the reference date as
// yyyy-MM-dd.
void AddHxUnitRecords(HxRows &rows, const QVariantMap &cover, const HxPersonnel &personnel,
                      const HxUnitDictionaries &dictionaries, const HuaxingSettings &settings, const QString &dateText);

}  // namespace quorin::financeexchange
