#include "ferrin/forms/Frm_ferrin.h"

namespace quorin::ferrin {

TForm1::TForm1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("客户端注册工具"));
}

}  // namespace quorin::ferrin

#include "moc_Frm_ferrin.cpp"
