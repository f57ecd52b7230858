#pragma once
// The base of Dalvent's forms: a ui::Form that opens whether the main database is open or not
// (its data() and db() then fail naming the missing configuration), with Dalvent's data module
// beside the context: the package system database, the summary database, the session.

#include "ui/forms/Form.h"

namespace quorin::dalvent {

class DalventData;

class DalventForm : public ui::Form {
    Q_OBJECT
public:
    DalventForm(const ui::FormContext &context, DalventData &data, QWidget *parent = nullptr);
    DalventData &dalvent() const { return m_dalvent; }

private:
    DalventData &m_dalvent;
};

}  // namespace quorin::dalvent
