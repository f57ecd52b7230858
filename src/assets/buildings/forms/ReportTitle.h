#pragma once
// The large bold heading the building report forms show above their lists.

#include <QString>

class QLabel;
class QWidget;

namespace quorin::buildings {

QLabel *ReportTitleLabel(const QString &text, QWidget *parent);

}  // namespace quorin::buildings
