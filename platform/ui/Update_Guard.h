// Begin_Update on a list or tree model now and End_Update when the scope
// ends, on every way out, so a fill that fails still ends with its reset.
#pragma once

namespace ui {

template <class Model>
class Update_Guard {
public:
    explicit Update_Guard(Model& model) : model_(model) { model_.Begin_Update(); }
    ~Update_Guard() { model_.End_Update(); }
    Update_Guard(const Update_Guard&) = delete;
    Update_Guard& operator=(const Update_Guard&) = delete;

private:
    Model& model_;
};

}  // namespace ui
