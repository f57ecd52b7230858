#include "dalvent/forms/TForm7.h"

namespace quorin::dalvent {

TForm7::TForm7(const ui::FormContext &context, DalventData &data, QWidget *parent)
    : DalventForm(context, data, parent)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("与资产清查报表软件数据接口"));
}

}  // namespace quorin::dalvent

#include "moc_TForm7.cpp"
