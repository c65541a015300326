// Reads a report template file (the format is in README.md beside this
// file).  A missing file raises 20507; a file that is not a template, or a
// line it cannot take, raises 20525 naming the file, the line and the fault.
#pragma once

#include <string>
#include <string_view>

#include "Template.h"

namespace reports {

class Template_Reader {
public:
    static Template Read_File(const std::string& path);
    // `path` only names the template in messages.
    static Template Read_Text(std::string_view text, const std::string& path);
};

}  // namespace reports
