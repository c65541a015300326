// clsFavouriteTask: one favourite task of a resource, as the favourites
// window shows it: the four ids, the names, the global and active flags
// read from the master tables, and its change state (0 stored, 2 to be
// deleted, 3 new, to be inserted).
#pragma once

#include <cstdint>

#include <QString>

// Holds one favourite's values together with the mark that tells colFavouriteTasks::SaveDB what to
// write. The setters leave ChangeState alone, so whoever adds or deletes a favourite must set it
// to kNew or kDeleted. SaveDB then inserts or deletes the row, and after the commit sets new ones
// to kStored and drops deleted ones from its list.
class clsFavouriteTask {
public:
    // SaveDB acts on kDeleted and kNew alone and passes over any other value. There is no state
    // for changed names, because the table rows it writes hold only ids.
    static constexpr long kStored = 0;
    static constexpr long kDeleted = 2;
    static constexpr long kNew = 3;

    // Starts as stored, so a new favourite that is not marked kNew is never inserted.
    long ChangeState = kStored;

    bool PhaseIsGlobal() const { return phase_global_; }
    void PhaseIsGlobal(bool value) { phase_global_ = value; }
    bool TaskIsGlobal() const { return task_global_; }
    void TaskIsGlobal(bool value) { task_global_ = value; }
    const QString& TaskName() const { return task_name_; }
    void TaskName(const QString& value) { task_name_ = value; }
    const QString& ProjectName() const { return project_name_; }
    void ProjectName(const QString& value) { project_name_ = value; }
    const QString& ClientName() const { return client_name_; }
    void ClientName(const QString& value) { client_name_ = value; }
    long TaskID() const { return task_id_; }
    void TaskID(long value) { task_id_ = value; }
    long PhaseId() const { return phase_id_; }
    void PhaseId(long value) { phase_id_ = value; }
    long ProjectID() const { return project_id_; }
    void ProjectID(long value) { project_id_ = value; }
    long ClientId() const { return client_id_; }
    void ClientId(long value) { client_id_ = value; }
    const QString& ProjectDescription() const { return project_description_; }
    void ProjectDescription(const QString& value) { project_description_ = value; }
    bool IsActive_Client() const { return active_client_; }
    bool IsActive_Project() const { return active_project_; }
    bool IsActive_Phase() const { return active_phase_; }
    bool IsActive_Task() const { return active_task_; }
    void IsActive_Task(bool value) { active_task_ = value; }
    void IsActive_Phase(bool value) { active_phase_ = value; }
    void IsActive_Project(bool value) { active_project_ = value; }
    void IsActive_Client(bool value) { active_client_ = value; }
    const QString& PhaseName() const { return phase_name_; }
    void PhaseName(const QString& value) { phase_name_ = value; }

    // Every element active: the favourite may be ticked.
    bool All_Active() const { return active_client_ && active_project_ && active_phase_ && active_task_; }

private:
    // The four ids and the resource's id together pick out the table row when SaveDB deletes.
    long client_id_ = 0, project_id_ = 0, phase_id_ = 0, task_id_ = 0;
    QString client_name_, project_name_, project_description_, phase_name_, task_name_;
    bool task_global_ = false, phase_global_ = false;
    // All false until set, so All_Active stays false until each of the four has been set to true.
    // The global flags play no part in it.
    bool active_client_ = false, active_project_ = false, active_phase_ = false, active_task_ = false;
};
