// The Forms collection: loaded windows in load order.
#include "Forms.h"

#include <algorithm>

namespace ui {

namespace {

// Built on the first call, so the list exists even for a window that joins during static
// initialisation.
std::vector<Loaded_Form*>& Loaded() {
    static std::vector<Loaded_Form*> forms;
    return forms;
}

}  // namespace

// Keeps destroyed windows out of the list; harmless after an earlier Leave.
Loaded_Form::~Loaded_Form() { Leave(); }

void Loaded_Form::Join() {
    auto& forms = Loaded();
    // A window that joins twice keeps its first place in the order.
    if (std::find(forms.begin(), forms.end(), this) == forms.end()) forms.push_back(this);
}

void Loaded_Form::Leave() {
    auto& forms = Loaded();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

std::vector<Loaded_Form*> Loaded_Form::All() { return Loaded(); }

Loaded_Form* Loaded_Form::Find(const QString& name) {
    for (Loaded_Form* form : Loaded())
        if (form->Form_Name() == name) return form;
    return nullptr;
}

}  // namespace ui
