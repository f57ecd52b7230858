/*
 * Joins a department's code and name into one text and takes the code back out of it.
 */
#include "core/data/DepartmentText.h"

namespace quorin {

QString DepartmentText(const QString &code, const QString &name)
{
    return code + kDepartmentSeparator + name;
}

QString DepartmentCodeOf(const QString &text)
{
    const qsizetype stop = text.indexOf(kDepartmentSeparator);
    const qsizetype comma = text.indexOf(QChar(0x3001));   // 、
    qsizetype end = -1;
    // The earlier mark ends the code: "10000、a.b" gives "10000", not "10000、a".
    if (stop >= 0 && comma >= 0)
        end = qMin(stop, comma);
    else
        end = stop >= 0 ? stop : comma;
    return end < 0 ? text : text.left(end);
}

}  // namespace quorin
