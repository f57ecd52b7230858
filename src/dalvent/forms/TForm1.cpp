#include "dalvent/forms/TForm1.h"

#include "dalvent/logic/DalventData.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::dalvent {

TForm1::TForm1(DalventData &data, ui::CommandRegistry &commands, QWidget *parent) : QMainWindow(parent)
{
    Q_UNUSED(data);
    Q_UNUSED(commands);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("资产清查软件数据接口"));
}

}  // namespace quorin::dalvent

#include "moc_TForm1.cpp"
