#pragma once
// The registration of a client workstation: the data sources of the server's databases, listed in
// the configuration files copied beside the tool, written into the workstation's ODBC file.

#include <QString>

namespace quorin::ferrin {

struct ClientRequest {
    QString clientFolder;   // Quorin's program folder on the workstation
    QString toolFolder;     // the tool's own folder, holding qmr.ini and alldatabase.DB
    QString odbcIni;        // the ODBC file written
};

// Throws Refusal; nothing is written then.
void RegisterClient(const ClientRequest &request);

}  // namespace quorin::ferrin
