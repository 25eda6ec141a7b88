#pragma once


#include <string_view>


namespace http
{


   // Space, tab, CR and LF: what HTTP trims around words, values and lines.
   bool is_http_blank(char ch);
   std::string_view http_trimmed(std::string_view strv);
   // ASCII letters compared without case, every other byte exactly.
   bool http_equals_ci(std::string_view a, std::string_view b);
   // A request URI in absolute form ("http://host:port/path") names its scheme before any path.
   bool is_http_absolute_form(std::string_view strvUri);


} // namespace http
