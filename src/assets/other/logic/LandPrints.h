#pragma once
// The land tab's inventory card ("清查卡片"): the plot as the tab's fields hold it (not as stored),
// on one A4 portrait page under the title "土地", with its picture tdtx/<number>.jpg when there is
// one, for the preview.

#include <QHash>
#include <QString>

#include "report/LaidOutDocument.h"

namespace quorin::other {

// texts: the tab's fields by earth column (code, name, classifyno, area, total, earthcard,
// address, tdly, zd1, zd2, accountdate, abstract).
report::LaidOutDocument LandInventoryCardDocument(const QHash<QString, QString> &texts);

}  // namespace quorin::other
