// The designer's summary levels: the type and entity handlers and their
// cascade.  Written with those handlers; until then nothing is connected.
#include "frmQuickReports.h"

void frmQuickReports::Connect_Summary_Events() {}
