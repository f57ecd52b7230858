#pragma once
// The registration of a client workstation: the data sources of the server's databases, listed in
// the database list (alldatabase.DB) copied beside the tool with the server's qmr.ini, written
// into the workstation's ODBC file, and the list copied into the client's program folder.

#include <QString>

namespace quorin::ferrin {

struct ClientRequest {
    QString clientFolder;   // Quorin's program folder on the workstation
    QString toolFolder;     // the tool's own folder, holding qmr.ini and alldatabase.DB
    QString odbcIni;        // the ODBC file written
};

// What a registration did.
struct ClientRegistration {
    int sources = 0;        // data sources written
    int passedOver = 0;     // rows of the list without a database name
};

// The folder the installation of this workstation recorded (the registry stand-in); empty when
// none.
QString RecordedProgramFolder();

// Throws Refusal with the message shown; nothing is written then.
ClientRegistration RegisterClient(const ClientRequest &request);

// The message shown when the registration is done.
QString RegisteredText();

}  // namespace quorin::ferrin
