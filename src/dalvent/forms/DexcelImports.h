#pragma once
// The import handlers of the card package's form (the package's cards into the main database, a
// backup file into the summary database), wired to the form's widgets by the form.

#include <QObject>

namespace quorin::dalvent {

class Tfrm_dexcel;

class DexcelImports : public QObject {
    Q_OBJECT
public:
    explicit DexcelImports(Tfrm_dexcel *form);
};

}  // namespace quorin::dalvent
