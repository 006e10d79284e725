#pragma once

#include <pugixml.hpp>
#include <string>

namespace loom {

// "XML error at line 3, column 14: <pugixml's description>" for a failed parse of `text`.
std::string describeXmlError(const std::string& text, const pugi::xml_parse_result& result);

}  // namespace loom
