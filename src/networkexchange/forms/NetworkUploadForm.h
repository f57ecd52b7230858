#pragma once
// The forms of the uploads into the network edition (the network upload, its sixteen-class and
// stand-alone editions): Button1 sends the ticked categories of the chosen units through the
// upload's logic, the button disabled while it runs; the stand-alone edition asks before it
// appends to a server unit that already holds rows.

#include "networkexchange/forms/NetworkExchangeForm.h"
#include "networkexchange/logic/NetworkUpload.h"

namespace quorin::networkexchange {

class NetworkUploadForm : public NetworkExchangeForm {
    Q_OBJECT
public:
    NetworkUploadForm(const ui::FormContext &context, const NetworkFormDesign &design, UploadEdition edition,
                      QWidget *parent = nullptr);

protected:
    void exchange() override { upload(); }

private:
    UploadEdition m_edition;

    void upload();
};

}  // namespace quorin::networkexchange
