// Sub-command sheet: animation sheets and their sprite descriptions.
#include "tools/demodata/demodata.h"
#include "tools/demodata/sheetDescription.h"

int demoCommandSheet(int argc, char** argv)
{
    return demoRunDescription(argc, argv, "sheet", sheetMakeAll);
}
