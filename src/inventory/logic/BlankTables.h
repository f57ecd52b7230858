#pragma once
// The blank base tables of a stocktaking, filled in by hand: five ruled forms of 25 numbered lines
// (equipment and furniture, buildings and structures, books, land, other assets) with the
// department and date lines over them and the totals and signatures under them. Nothing is read
// from the database.

#include <QStringList>

#include "report/LaidOutDocument.h"

namespace quorin::inventory {

// The captions of the five tables as the form's radio buttons name them.
QStringList BlankTableCaptions();

// The blank table `which` (0 .. 4, in the order of the captions).
report::LaidOutDocument BlankBaseTable(int which);

}  // namespace quorin::inventory
