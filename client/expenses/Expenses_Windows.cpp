// The expense entry dialog and the claim list, opened by name from the main
// window's commands and from the timesheet entry dialog.
#include "Expenses_Windows.h"

#include <memory>

#include "Client_Session.h"
#include "Window_Catalog.h"
#include "frmAddExpense.h"
#include "frmViewExpenses.h"

namespace Expenses_Windows {

void Register() {
    Window_Catalog::Register<frmAddExpense>("frmAddExpense");
    Window_Catalog::Register<frmViewExpenses>("frmViewExpenses");
}

}  // namespace Expenses_Windows
