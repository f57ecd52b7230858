// Compiled with the flags of each logic library by the "logic_libraries_have_no_widgets" test,
// which passes only when this include is not found there.
#include <QWidget>

int widgetProbe()
{
    return sizeof(QWidget);
}
