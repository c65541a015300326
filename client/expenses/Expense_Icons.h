// The expense windows' pictures, drawn here rather than shipped as files:
// the group and category images of the entry dialog and the state buttons
// of the claim list's toolbar.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace Expense_Icons {

QIcon Group();
QIcon Category();
// A state button's picture: a coloured disc with a short text on it.
QIcon State(const QColor& colour, const QString& text);

}  // namespace Expense_Icons
