// The search window's pictures: one per kind of record (and its inactive
// form) for the tree and the lists, the toolbar's two buttons, and the
// sorted headings' arrows, all keyed as the window's image list names them.
#pragma once

#include <QIcon>

namespace ui {
class ImageList;
}

namespace Search_Icons {

// Client, InactiveClient, Project, InactiveProject, Phase, InactivePhase,
// Global, GlobalInactive, Task, InactiveTask, Resource, InactiveResource,
// ResourceGroups, InactiveResourceGroups, User, InactiveUser, Ascending,
// Descending.
void Fill(ui::ImageList& images);

QIcon View_Tree();
QIcon Auto_Search();

}  // namespace Search_Icons
