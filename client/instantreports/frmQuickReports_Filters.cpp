// The designer's filters, prompts, date and approval filters, names,
// totals, time format, expenses, Apply and Clear.  Written with those
// handlers; until then nothing is connected.
#include "frmQuickReports.h"

void frmQuickReports::Connect_Filter_Events() {}
