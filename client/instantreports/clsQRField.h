// One field of the instant-report catalogue: the table and column it shows
// and the caption that names its column in the result.
#pragma once

#include <cstdint>
#include <string>

class clsQRField {
public:
    std::int32_t FieldID = 0;
    std::string SQLTableName;          // spelled as the catalogue has it ("tblClients")
    std::string SQLFieldName;
    std::string DescriptiveFieldName;  // the caption
    bool IsQXDate = false;             // carried with the field; nothing here acts on it
    std::int32_t ReportID = 0;         // the report it was loaded for; 0 for the whole catalogue
};
