#pragma once
// Dalvent's settings, qmr.ini section "资产清查接口" of the program folder: read, never written,
// never shown. The passwords the packages were delivered with are their defaults.

#include <QString>

namespace quorin::dalvent {

QString ParadoxPassword();      // "Paradox密码"
QString PackagePassword();      // "清查软件密码": the package databases' login
QString PackageUser();          // "清查软件用户": default the main database's user
QString OperationPassword();    // "操作密码": starts the backup program
QString DownloadHost();         // "升级下载地址": where the column upgrade file is offered
QString TemplateFolder();       // "模板目录": the report package's template tables
QString PackageFolder();        // "清查软件目录": where the inventory software is installed
QString MakerTelephone();       // "厂家电话": the main window's red note; empty hides it

}  // namespace quorin::dalvent
