/*
 * Sets dataOptional before the base class sees the context, so a closed main database does not
 * keep these forms from opening.
 */
#include "dalvent/forms/DalventForm.h"

namespace quorin::dalvent {

namespace {

ui::FormContext WithoutMainDatabase(ui::FormContext context)
{
    // The context is a copy, so the caller's own keeps its setting.
    context.dataOptional = true;
    return context;
}

}  // namespace

DalventForm::DalventForm(const ui::FormContext &context, DalventData &data, QWidget *parent)
    : ui::Form(WithoutMainDatabase(context), parent), m_dalvent(data)
{
}

}  // namespace quorin::dalvent

#include "moc_DalventForm.cpp"
