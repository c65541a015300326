// The instant reports' fixture: a fresh database on each engine with the
// whole schema, the client's system manager over the test's connection,
// the message-box responder and the error window answered and recorded.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Client_Globals.h"
#include "clsQuickReport.h"
#include "services/core/clsSystemManager.h"
#include "services/testing/Services_Fixture.h"
#include "ui/Form.h"
#include "ui/Modal_Driver.h"
#include "vb/MsgBox.h"

namespace qr_test {

struct Shown_Error {
    std::string number, source, description;
};

class QR_Test : public services_test::Services_Test {
protected:
    static constexpr long kUser = 1;

    void SetUp() override {
        Services_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The tests store their own reports from an empty table; the fixed
        // reports a new database carries are tested on their own.
        if (!keep_fixed_reports_) {
            Cn().Execute("DELETE FROM tblQRReportFields");
            Cn().Execute("DELETE FROM tblQuickReportProfiles");
        }
        gobjSystemManager = std::make_shared<clsSystemManager>();
        driver_.On("frmVBError", [this](ui::Form& f) {
            errors_.push_back({f.findChild<QLineEdit*>("txtNumber")->text().toStdString(),
                               f.findChild<QLineEdit*>("txtSource")->text().toStdString(),
                               f.findChild<QPlainTextEdit*>("txtDescription")->toPlainText().toStdString()});
            f.Unload();
        });
    }

    void TearDown() override {
        gobjSystemManager.reset();
        Services_Test::TearDown();
    }

    // A time report summarised and subtotalled by client and project, with
    // the client and project names.
    static std::unique_ptr<clsQuickReport> By_Client_And_Project() {
        auto r = std::make_unique<clsQuickReport>(kUser);
        r->Summary_Entity_Type_1 = 1;
        r->Summary_Entity_1 = 1;
        r->Summary_Entity_Type_2 = 1;
        r->Summary_Entity_2 = 2;
        r->Subtotal_Levels = "client\\project";
        r->QRFields().Add(0, 101, "tblClients", "ClientName", "Client Name");
        r->QRFields().Add(0, 201, "tblProjects", "ProjectName", "Project Name");
        return r;
    }

    // The named columns of every row, "/" between values, ";" after each row.
    static std::string Rows_Of(ado::Recordset rs, const std::vector<std::string>& columns) {
        std::string all;
        for (; !rs.EOF_(); rs.MoveNext()) {
            for (size_t i = 0; i < columns.size(); ++i) {
                if (i) all += '/';
                all += vb::Text(rs[columns[i]]);
            }
            all += ";";
        }
        return all;
    }

    // The report's run, those columns of its rows.
    std::string Run(clsQuickReport& report, const std::vector<std::string>& columns) {
        std::optional<ado::Recordset> rs = report.Create_Data();
        EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_.front().description);
        if (!rs) return "<no recordset>";
        return Rows_Of(*rs, columns);
    }

    // A trigger that refuses a report field row with this field id, so a
    // save fails after it has deleted and written some rows.
    void Refuse_Field(long field_id) {
        const std::string id = std::to_string(field_id);
        if (File_Database()) {
            Cn().Execute("CREATE TRIGGER refuse_field BEFORE INSERT ON tblQRReportFields WHEN NEW.FieldID = " + id +
                         " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
            return;
        }
        Cn().Execute("CREATE FUNCTION refuse_field() RETURNS trigger AS $$ BEGIN IF NEW.FieldID = " + id +
                     " THEN RAISE EXCEPTION 'refused by the test'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        Cn().Execute(
            "CREATE TRIGGER refuse_field BEFORE INSERT ON tblQRReportFields FOR EACH ROW EXECUTE FUNCTION refuse_field()");
    }

    bool keep_fixed_reports_ = false;
    vb::MsgBox_Responder boxes_;
    ui::Modal_Driver driver_;
    std::vector<Shown_Error> errors_;
};

}  // namespace qr_test
