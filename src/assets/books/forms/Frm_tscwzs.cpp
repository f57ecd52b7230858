/*
 * Sets up the shared final-account form for books by handing the base constructor a filled-in
 * design.
 */
#include "assets/books/forms/Frm_tscwzs.h"

#include "assets/books/logic/FinalAccounts.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

QString BookCheckCommand()
{
    return u"N109"_s;
}

namespace {

// A free function, because the base needs the finished design before this class's own constructor
// body runs.
assets::FinalAccountDesign bookFinalAccountDesign()
{
    assets::FinalAccountDesign design;
    design.objectName = u"Frm_tscwzs"_s;
    design.title = u"图书财务决算数据"_s;
    design.table = BookFinalAccounts();
    design.checkCommand = BookCheckCommand();
    return design;
}

}  // namespace

TFrm_tscwzs::TFrm_tscwzs(const ui::FormContext &context, QWidget *parent)
    : assets::FinalAccountForm(context, parent, bookFinalAccountDesign())
{
}

}  // namespace quorin::books

#include "moc_Frm_tscwzs.cpp"
