// The designer's three summary levels.  A pick of a type or an entity
// rebuilds every level below it, and report fields that no longer fit the
// new summary go only when the user agrees.  These handlers run while the
// window fills itself too (that is how the levels are set up from the
// profile); only m_blnClearing and the one-shot m_blnSkipEntityClick stop
// them.
#include "frmQuickReports.h"

#include <QPushButton>

#include <vector>

#include "Client_Trap.h"
#include "clsQuickReport.h"
#include "ui/ComboBox.h"
#include "ui/ListBox.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"

namespace {

// The entities of a summary type, widest first; none for "No Summary".
std::vector<int> Entities_Of(int type) {
    switch (type) {
        case 1: return {1, 2, 3, 4};
        case 2: return {5, 6};
        case 3: return {7, 8};
        default: return {};
    }
}

// The index a summary combo's tag holds; -1 when it holds none.
int Tag_Index(const QString& tag) {
    bool ok = false;
    const int index = tag.trimmed().toInt(&ok);
    return ok ? index : -1;
}

std::int16_t& Level_Type(clsQuickReport& r, int level) {
    return level == 0 ? r.Summary_Entity_Type_1 : level == 1 ? r.Summary_Entity_Type_2 : r.Summary_Entity_Type_3;
}

std::int16_t& Level_Entity(clsQuickReport& r, int level) {
    return level == 0 ? r.Summary_Entity_1 : level == 1 ? r.Summary_Entity_2 : r.Summary_Entity_3;
}

// The removal question for the report fields of these entities: none to
// remove, or OK, removes them and gives true; Cancel keeps them and gives
// false.
bool Remove_Entity_Fields(frmQuickReports& w, const QStringList& entities) {
    ui::ListBox& fields = w.lstReportFields();
    QString listed;
    QStringList marks;
    for (const QString& name : entities) {
        const QString mark = QLatin1Char('[') + name + QLatin1Char(']');
        bool any = false;
        for (int i = 0; i < fields.ListCount(); ++i) {
            if (!fields.List(i).contains(mark)) continue;
            listed += fields.List(i) + QStringLiteral("\r\n");
            any = true;
        }
        if (any) marks << mark;
    }
    if (listed.isEmpty()) return true;
    const std::string prompt = std::string("The selected summary option will required the removal of the ") +
                               "following fields:-\r\n\r\n" + listed.toStdString() + "\r\nRemoved these fields ?";
    if (vb::MsgBox(prompt, vb::vbOKCancel | vb::vbExclamation, w.Caption().toStdString()) != vb::vbOK) return false;
    for (const QString& mark : marks) {
        for (bool found = true; found;) {
            found = false;
            for (int i = 0; i < fields.ListCount() && !found; ++i) {
                if (!fields.List(i).contains(mark)) continue;
                w.m_objReport()->QRFields().Remove(fields.ItemData(i));
                fields.RemoveItem(i);
                found = true;
            }
        }
    }
    w.Populate_Additional_Fields();
    return true;
}

}  // namespace

void frmQuickReports::Connect_Summary_Events() {
    for (int level = 0; level < 3; ++level) {
        connect(cboSummaryEntityType_.at(static_cast<size_t>(level)), &ui::ComboBox::Click, this,
                [this, level] { cboSummaryEntityType_Click(level); });
        connect(cboSummaryEntities_.at(static_cast<size_t>(level)), &ui::ComboBox::Click, this,
                [this, level] { cboSummaryEntities_Click(level); });
    }
}

void frmQuickReports::cboSummaryEntityType_Click(int Index) {
    Trap("cboSummaryEntityType_Click", [&] {
        if (m_blnClearing) return;
        ui::ComboBox& type = cboSummaryEntityType(Index);
        ui::ComboBox& entities = cboSummaryEntities(Index);
        if (Index == 0 && entities.ListIndex() < 1) {
            cmdApply().setEnabled(false);
            cmdOK().setEnabled(false);
            cmdReport().setEnabled(false);
        } else {
            if (!m_blnLoading) ChangesPending(true);
            cmdOK().setEnabled(true);
            cmdReport().setEnabled(true);
        }
        if (type.Tag().isEmpty()) type.Tag(QString::number(-1));
        if (Tag_Index(type.Tag()) != type.ListIndex()) {
            // The entity combo still lists the previous type's entities.
            QStringList previous;
            for (int i = 0; i < entities.ListCount(); ++i) previous << entities.List(i);
            if (!Remove_Entity_Fields(*this, previous)) {
                m_blnSkipEntityClick = true;
                type.ListIndex(Tag_Index(type.Tag()));  // runs this handler for the previous type
            }
        }

        const std::int16_t previous_entity = Level_Entity(*report_, Index);
        Level_Type(*report_, Index) = static_cast<std::int16_t>(type.ListIndex() >= 0 ? type.ItemData(type.ListIndex()) : 0);

        entities.Clear();
        entities.setEnabled(true);
        Set_Back_Colour(entities, false);
        const std::vector<int> offered = Entities_Of(Level_Type(*report_, Index));
        for (int entity : offered) {
            entities.AddItem(m_astrSubtotalNames[static_cast<size_t>(entity)]);
            entities.ItemData(entities.NewIndex(), entity);
        }
        if (offered.empty()) {
            entities.setEnabled(false);
            Set_Back_Colour(entities, true);
            if (Index < 2 && cboSummaryEntityType(Index + 1).ListCount() > 0) {
                ui::ComboBox& next = cboSummaryEntityType(Index + 1);
                Set_Back_Colour(next, true);
                next.ListIndex(0);  // runs this handler for the next level
                next.setEnabled(false);
            }
        }

        int match = -1;
        for (int i = 0; i < entities.ListCount(); ++i)
            if (entities.ItemData(i) == previous_entity) match = i;
        if (match >= 0) {
            entities.ListIndex(match);
        } else if (entities.ListCount() > 0) {
            entities.ListIndex(0);
        } else {
            for (int level = Index; level < 3; ++level) Level_Entity(*report_, level) = 0;
            Populate_Additional_Fields();
            Populate_Mandatory_Fields();
            Populate_SubTotals();
            Populate_Tables();
        }
        cmdReport().setEnabled(cboSummaryEntityType(0).ListIndex() > 0);
        type.Tag(QString::number(type.ListIndex()));
    });
}

void frmQuickReports::cboSummaryEntities_Click(int Index) {
    Trap("cboSummaryEntities_Click", [&] {
        if (m_blnClearing) return;
        if (m_blnSkipEntityClick) {
            m_blnSkipEntityClick = false;
            return;
        }
        ui::ComboBox& entities = cboSummaryEntities(Index);
        const int chosen = entities.ListIndex();
        if (chosen >= 0 && chosen < entities.ListCount() - 1) {
            // The narrower entities listed after the chosen one.
            QStringList narrower;
            for (int i = chosen + 1; i < entities.ListCount(); ++i) narrower << entities.List(i);
            const int restore = Tag_Index(entities.Tag());
            // Only a selection that really moves raises the Click that takes the flag.
            if (!Remove_Entity_Fields(*this, narrower) && restore != entities.ListIndex()) {
                m_blnSkipEntityClick = true;
                entities.ListIndex(restore);
            }
        }

        std::int16_t kept_type = 0;
        if (Index < 2) kept_type = Level_Type(*report_, Index + 1);
        const int selected = entities.ListIndex();
        Level_Entity(*report_, Index) =
            static_cast<std::int16_t>(entities.ListCount() > 0 && selected >= 0 ? entities.ItemData(selected) : 0);

        if (Index < 2) {
            Populate_Summary_Levels(Index + 1);
            ui::ComboBox& next = cboSummaryEntityType(Index + 1);
            if (next.ListCount() > 0) {
                Set_Back_Colour(next, false);
                next.setEnabled(true);
            } else {
                Set_Back_Colour(next, true);
                next.ListIndex(-1);
                next.setEnabled(false);
            }
            int match = -1;
            for (int i = 0; i < next.ListCount(); ++i)
                if (next.ItemData(i) == kept_type) match = i;
            // The refilled list numbers its types afresh, so the index its
            // tag held may now name another type.  What the level keeps is
            // confirmed: its own type, or "No Summary" when a level above
            // took that type.  Only the user's own pick then asks.
            if (next.ListCount() > 0) next.Tag(QString::number(match >= 0 ? match : 0));
            if (match >= 0)
                next.ListIndex(match);
            else if (next.ListCount() > 0)
                next.ListIndex(0);
        }

        Populate_SubTotals();
        Populate_Tables();
        Populate_Mandatory_Fields();
        entities.Tag(QString::number(entities.ListIndex()));
    });
}
