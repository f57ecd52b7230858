/*
 * Builds a heading label six points larger than the label's own font, and bold; the parent owns
 * it.
 */
#include "assets/buildings/forms/ReportTitle.h"

#include <QLabel>

namespace quorin::buildings {

QLabel *ReportTitleLabel(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    return title;
}

}  // namespace quorin::buildings
