// The resource window's keyboard layout, rebuilt at each change of tab:
// only the shown tab's inputs are tab stops, only its labels, check boxes
// and Reset button carry access keys (several keys repeat across tabs, so
// each reaches one control at a time), and its controls come first in the
// keyboard order, followed by the four window buttons.  A control that is
// no tab stop can still be clicked.  Each label's access key leads to the
// control after it in its tab's order (its buddy, set when it is built).
#include <initializer_list>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "Client_Trap.h"
#include "frmResourceMaintenance.h"
#include "ui/CheckBox.h"
#include "ui/ImageCombo.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/TextBox.h"

namespace {

// Qt::StrongFocus takes the focus by Tab key and by click, Qt::ClickFocus by click alone, so a
// false state takes the control out of the Tab order but leaves the mouse working. The new policy
// replaces whatever the control had before. The pointers are used unchecked, so the controls must
// exist before the first layout.
void Tab_Stops(std::initializer_list<QWidget*> controls, bool state) {
    for (QWidget* control : controls) control->setFocusPolicy(state ? Qt::StrongFocus : Qt::ClickFocus);
}

// A caption with its access key, and without.
struct Caption {
    // A QLabel or a QAbstractButton; Write_Captions passes over any other kind of widget without a
    // word.
    QWidget* control;
    // The ampersand stands before the letter that becomes the access key, as in "Gra&de:" for
    // Alt+D.
    const char* with_key;
    // The same words without the ampersand. The two texts must otherwise match, or the visible
    // caption would change whenever the tab does.
    const char* plain;
};

// Access keys are switched by rewriting the text, because Qt reads the key from the ampersand.
// With state true "&Surname:" claims Alt+S; with false "Surname:" gives it up, and another tab's
// control can have the letter.
void Write_Captions(std::initializer_list<Caption> captions, bool state) {
    for (const Caption& c : captions) {
        const QString text = QString::fromUtf8(state ? c.with_key : c.plain);
        // QWidget has no setText of its own, so the widget's real type decides the call. Check
        // boxes and push buttons share the QAbstractButton branch.
        if (auto* label = qobject_cast<QLabel*>(c.control))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(c.control))
            button->setText(text);
    }
}

// The caption routines and the tab-stop routines of the first two tabs
// stop at an error without a message.
template <class F>
void Quietly(F&& body) {
    // An exception ends the body at the control where it arose: those before it keep their new
    // state, those after it the old one. Layout_For then goes on with the next tab.
    try {
        body();
    } catch (...) {
    }
}

}  // namespace

// ---- tab stops ---------------------------------------------------------------------------------

void frmResourceMaintenance::Set_TabStops_State_Tab0(bool state) {
    // The order inside this list has no effect, since each control just gets a focus policy. The
    // keyboard order comes from Set_TabIndexes_Tab0, where txtResourceID_ is the third control and
    // not the first.
    Quietly([&] {
        Tab_Stops({txtResourceID_, txtResourceName_, cmdSearch_, txtSurname_, txtForename_, imgcboTitle_, txtJobTitle_,
                   txtGrade_, imgcboResourceGroup_, chkExpenses_Permitted_, chkHuman_, chkActive_},
                  state);
    });
}

void frmResourceMaintenance::Set_TabStops_State_Tab1(bool state) {
    Quietly([&] { Tab_Stops({txtAddress_, txtPostcode_}, state); });
}

void frmResourceMaintenance::Set_TabStops_State_Tab2(bool state) {
    Client_Trap(".Set_TabStops_State_Tab2",
                [&] { Tab_Stops({txtTelNoHome_, txtTelNoInternal_, txtEmail_, txtFaxNo_}, state); });
}

void frmResourceMaintenance::Set_TabStops_State_Tab3(bool state) {
    Client_Trap(".Set_TabStops_State_Tab3", [&] { Tab_Stops({txtNotes_}, state); });
}

// The find buttons are the stops here, and the approver boxes beside them are left alone. This
// sets the focus policy and not the enabled state, so a level closed by the sign-off rule stays
// closed, and Qt passes over a disabled button when Tab is pressed.
void frmResourceMaintenance::Set_TabStops_State_Tab4(bool state) {
    Client_Trap(".Set_TabStops_State_Tab4", [&] {
        Tab_Stops({cmdFindExSignOff_[0], cmdFindExSignOff_[1], cmdFindExSignOff_[2], cmdFindExSignOff_[3],
                   cmdClearExpenses_Signoffs_},
                  state);
    });
}

void frmResourceMaintenance::Set_TabStops_State_Tab5(bool state) {
    Client_Trap(".Set_TabStops_State_Tab5", [&] {
        Tab_Stops({cmdFindTSSignOff_[0], cmdFindTSSignOff_[1], cmdFindTSSignOff_[2], cmdFindTSSignOff_[3],
                   cmdClearTS_SignOffs_, cmdFindTSSignOffAdmin_},
                  state);
    });
}

// As on the sign-off tabs, the buttons that pick or clear a value are the stops.
void frmResourceMaintenance::Set_TabStops_State_Tab6(bool state) {
    Client_Trap(".Set_TabStops_State_Tab6", [&] {
        Tab_Stops({cmdProjectSearch_, cmdPhaseSearch_, cmdTaskSearch_, cmdClearDefaults_}, state);
    });
}

// ---- captions ----------------------------------------------------------------------------------

void frmResourceMaintenance::Set_Access_Keys_Tab0(bool state) {
    // A letter may be used once within a tab. This one takes C, M, S, F, T, D, J, U, E, H and V,
    // so a new caption here needs another letter. The same letter on a different tab does no harm,
    // as that tab's captions are plain while this one is shown.
    Quietly([&] {
        Write_Captions({{lblResourceID_, "Resour&ce Ref:", "Resource Ref:"},
                        {lblName_, "Na&me:", "Name:"},
                        {lblSurname_, "&Surname:", "Surname:"},
                        {lblForename_, "&Forename:", "Forename:"},
                        {lblTitle_, "&Title:", "Title:"},
                        {lblGrade_, "Gra&de:", "Grade:"},
                        {lblJobTitle_, "&Job Title:", "Job Title:"},
                        {lblGroup_, "Gro&up:", "Group:"},
                        {chkExpenses_Permitted_, "&Expense Claims Permitted:", "Expense Claims Permitted:"},
                        {chkHuman_, "&Human Resource:", "Human Resource:"},
                        {chkActive_, "Acti&ve:", "Active:"}},
                       state);
    });
}

void frmResourceMaintenance::Set_Access_Keys_Tab1(bool state) {
    Quietly([&] {
        Write_Captions({{lblAddress_, "A&ddress:", "Address:"}, {lblPostcode_, "&Postcode:", "Postcode:"}}, state);
    });
}

// H and E are also taken on the first tab, by chkHuman_ and chkExpenses_Permitted_. This works
// because Layout_For passes true to one tab's routine at a time.
void frmResourceMaintenance::Set_Access_Keys_Tab2(bool state) {
    Quietly([&] {
        Write_Captions({{lblTelNoInternal_, "Tel No (&Internal):", "Tel No (Internal):"},
                        {lblTelNoHome_, "Tel No (&Home):", "Tel No (Home):"},
                        {lblEMail_, "&EMail:", "EMail:"},
                        {lblFaxNo_, "Fax N&o:", "Fax No:"}},
                       state);
    });
}

void frmResourceMaintenance::Set_Access_Keys_Tab3(bool state) {
    Quietly([&] { Write_Captions({{lblNotes_, "N&otes:", "Notes:"}}, state); });
}

// The digits 1 to 4 and the E of Reset come back on the timesheet tab, so these two tabs must not
// both have their keys on.
void frmResourceMaintenance::Set_Access_Keys_Tab4(bool state) {
    Quietly([&] {
        Write_Captions({{lblEx_SignOff_[0], "SignOff &1:", "SignOff 1:"},
                        {lblEx_SignOff_[1], "SignOff &2:", "SignOff 2:"},
                        {lblEx_SignOff_[2], "SignOff &3:", "SignOff 3:"},
                        {lblEx_SignOff_[3], "SignOff &4:", "SignOff 4:"},
                        {cmdClearExpenses_Signoffs_, "R&eset", "Reset"}},
                       state);
    });
}

void frmResourceMaintenance::Set_Access_Keys_Tab5(bool state) {
    Quietly([&] {
        Write_Captions({{lblTS_SignOff_[0], "SignOff &1:", "SignOff 1:"},
                        {lblTS_SignOff_[1], "SignOff &2:", "SignOff 2:"},
                        {lblTS_SignOff_[2], "SignOff &3:", "SignOff 3:"},
                        {lblTS_SignOff_[3], "SignOff &4:", "SignOff 4:"},
                        {lblTS_SignOffAdmin_, "SignOff A&dmin:", "SignOff Admin:"},
                        {cmdClearTS_SignOffs_, "R&eset", "Reset"}},
                       state);
    });
}

void frmResourceMaintenance::Set_Access_Keys_Tab6(bool state) {
    Quietly([&] {
        Write_Captions({{lblProject_, "&Project:", "Project:"},
                        {lblPhase_, "P&hase:", "Phase:"},
                        {lblTask_, "&Task:", "Task:"},
                        {cmdClearDefaults_, "R&eset", "Reset"}},
                       state);
    });
}

// ---- the layout of each tab --------------------------------------------------------------------

void frmResourceMaintenance::Layout_For(int shown, const std::vector<QWidget*>& order) {
    // Every tab is written at each change and the tab shown before is not remembered, so the
    // outcome depends on the new index alone. With shown at 2, the third tab's controls become
    // stops and its captions get their keys, while the other six tabs lose both. The four window
    // buttons are in none of these routines and keep their own focus policy.
    Set_TabStops_State_Tab0(shown == 0);
    Set_TabStops_State_Tab1(shown == 1);
    Set_TabStops_State_Tab2(shown == 2);
    Set_TabStops_State_Tab3(shown == 3);
    Set_TabStops_State_Tab4(shown == 4);
    Set_TabStops_State_Tab5(shown == 5);
    Set_TabStops_State_Tab6(shown == 6);
    Set_Access_Keys_Tab0(shown == 0);
    Set_Access_Keys_Tab1(shown == 1);
    Set_Access_Keys_Tab2(shown == 2);
    Set_Access_Keys_Tab3(shown == 3);
    Set_Access_Keys_Tab4(shown == 4);
    Set_Access_Keys_Tab5(shown == 5);
    Set_Access_Keys_Tab6(shown == 6);
    // Labels take no focus: the keyboard order runs through the controls
    // of the list, each label's buddy following it.
    QWidget* previous = nullptr;
    // The pairs must run from front to back, because setTabOrder moves its second widget to just
    // behind its first. For the notes tab the calls link txtNotes_ to cmdNewResource_, that to
    // cmdOK_, then cmdClose_, then cmdApply_.
    for (QWidget* control : order) {
        // A skipped label leaves previous as it was, so the controls on either side of it are
        // joined directly.
        if (qobject_cast<QLabel*>(control)) continue;
        // The first control has nothing to follow and stays where it is in the window's chain.
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

// An index outside 0 to 6 changes nothing, and the last layout stays in force.
void frmResourceMaintenance::Set_TabIndexes(int tab) {
    switch (tab) {
        case 0: Set_TabIndexes_Tab0(); break;
        case 1: Set_TabIndexes_Tab1(); break;
        case 2: Set_TabIndexes_Tab2(); break;
        case 3: Set_TabIndexes_Tab3(); break;
        case 4: Set_TabIndexes_Tab4(); break;
        case 5: Set_TabIndexes_Tab5(); break;
        case 6: Set_TabIndexes_Tab6(); break;
        default: break;
    }
}

void frmResourceMaintenance::Set_TabIndexes_Tab0() {
    Client_Trap(".Set_TabIndexes_Tab0", [&] {
        // The index and the list must belong to the same tab: the index turns the stops and keys
        // on, the list only sets their order. The four window buttons end the list because they
        // have to be chained anew behind this tab's last control; left out, they would stay where
        // the previous layout put them.
        Layout_For(0, {lblName_, txtResourceName_, cmdSearch_, lblResourceID_, txtResourceID_, lblSurname_, txtSurname_,
                       lblForename_, txtForename_, lblTitle_, imgcboTitle_, lblGrade_, txtGrade_, lblJobTitle_,
                       txtJobTitle_, lblGroup_, imgcboResourceGroup_, chkExpenses_Permitted_, chkHuman_, chkActive_,
                       cmdNewResource_, cmdOK_, cmdClose_, cmdApply_});
    });
}

void frmResourceMaintenance::Set_TabIndexes_Tab1() {
    Client_Trap(".Set_TabIndexes_Tab1", [&] {
        Layout_For(1, {lblAddress_, txtAddress_, lblPostcode_, txtPostcode_, cmdNewResource_, cmdOK_, cmdClose_,
                       cmdApply_});
    });
}

// Internal number, home number, fax, then e-mail. This order is independent of the one in
// Set_TabStops_State_Tab2.
void frmResourceMaintenance::Set_TabIndexes_Tab2() {
    Client_Trap(".Set_TabIndexes_Tab2", [&] {
        Layout_For(2, {lblTelNoInternal_, txtTelNoInternal_, lblTelNoHome_, txtTelNoHome_, lblFaxNo_, txtFaxNo_,
                       lblEMail_, txtEmail_, cmdNewResource_, cmdOK_, cmdClose_, cmdApply_});
    });
}

void frmResourceMaintenance::Set_TabIndexes_Tab3() {
    Client_Trap(".Set_TabIndexes_Tab3", [&] {
        Layout_For(3, {lblNotes_, txtNotes_, cmdNewResource_, cmdOK_, cmdClose_, cmdApply_});
    });
}

void frmResourceMaintenance::Set_TabIndexes_Tab4() {
    Client_Trap(".Set_TabIndexes_Tab4", [&] {
        // Find buttons that are disabled at the moment are chained as well, so a level opened
        // later is reached in its proper place without a new layout.
        Layout_For(4, {lblEx_SignOff_[0], cmdFindExSignOff_[0], lblEx_SignOff_[1], cmdFindExSignOff_[1],
                       lblEx_SignOff_[2], cmdFindExSignOff_[2], lblEx_SignOff_[3], cmdFindExSignOff_[3],
                       cmdClearExpenses_Signoffs_, cmdNewResource_, cmdOK_, cmdClose_, cmdApply_});
    });
}

void frmResourceMaintenance::Set_TabIndexes_Tab5() {
    Client_Trap(".Set_TabIndexes_Tab5", [&] {
        Layout_For(5, {lblTS_SignOff_[0], cmdFindTSSignOff_[0], lblTS_SignOff_[1], cmdFindTSSignOff_[1],
                       lblTS_SignOff_[2], cmdFindTSSignOff_[2], lblTS_SignOff_[3], cmdFindTSSignOff_[3],
                       cmdClearTS_SignOffs_, cmdNewResource_, cmdOK_, cmdClose_, cmdApply_});
    });
}

void frmResourceMaintenance::Set_TabIndexes_Tab6() {
    Client_Trap(".Set_TabIndexes_Tab6", [&] {
        // Project, phase and task are each reached through their search button, then comes Reset.
        Layout_For(6, {lblProject_, cmdProjectSearch_, lblPhase_, cmdPhaseSearch_, lblTask_, cmdTaskSearch_,
                       cmdClearDefaults_, cmdNewResource_, cmdOK_, cmdClose_, cmdApply_});
    });
}
