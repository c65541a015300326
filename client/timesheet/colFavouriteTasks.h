// colFavouriteTasks: a resource's favourite tasks (1-based positions, no
// keys), read from tblFavouriteTasks with their names and flags, and the
// pending deletions and insertions written back in one transaction.
#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "clsFavouriteTask.h"

namespace ado {
class Connection;
}

class colFavouriteTasks {
public:
    // The connection the favourites are read and written on.
    explicit colFavouriteTasks(std::shared_ptr<ado::Connection> connection);

    // Replaces the list with the resource's favourites.
    bool LoadDB(long resource_id);
    // Writes the pending deletions and insertions as one transaction.  On a
    // failure nothing is written, the error is raised, and every favourite
    // keeps its change state, so a later save repeats the whole of it.
    bool SaveDB();
    std::shared_ptr<clsFavouriteTask> Add(long ClientId, long ProjectID, long PhaseId, long TaskID,
                                          const QString& ClientName, const QString& ProjectName,
                                          const QString& ProjectDescription, const QString& PhaseName,
                                          const QString& TaskName, bool TaskIsGlobal, bool PhaseIsGlobal);
    const std::shared_ptr<clsFavouriteTask>& Item(long index) const;  // 1-based; 9 outside
    long Count() const { return static_cast<long>(items_.size()); }
    // Takes a favourite off the list only; the table is not touched.
    void Remove(long index);
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    long ResourceID() const { return resource_id_; }

private:
    std::shared_ptr<ado::Connection> connection_;
    std::vector<std::shared_ptr<clsFavouriteTask>> items_;
    long resource_id_ = 0;
};
