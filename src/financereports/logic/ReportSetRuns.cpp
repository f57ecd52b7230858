#include "financereports/logic/ReportSetRuns.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

QString ReportSetRunOperation()
{
    return u"n_czb_gzbb"_s;
}

}  // namespace quorin::financereports
