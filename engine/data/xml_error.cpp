/*
 * Turns the byte offset reported by pugixml into a 1-based line and column.
 */
#include "data/xml_error.h"

#include <algorithm>

namespace loom {

std::string describeXmlError(const std::string& text, const pugi::xml_parse_result& result) {
    int line = 1, column = 1;
    const size_t end =
        std::min(text.size(), static_cast<size_t>(std::max<ptrdiff_t>(0, result.offset)));
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "XML error at line " + std::to_string(line) + ", column " + std::to_string(column) +
           ": " + result.description();
}

}  // namespace loom
