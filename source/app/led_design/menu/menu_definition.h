#pragma once


#include "veru/string/string.h"
#include "veru/string_array/string_array.h"


// The built-in menu text: "#" lines open a section with the rest of the line as its title;
// the other lines are its items, "caption|tooltip|other platform's shortcut|shortcut".
const char * menu_definition_text();


// Lines end at a CR, an LF or a CR LF; the last line needs no end.
::string_array menu_text_lines(const ::scoped_string & scopedstr);


// Titles and item texts paired by position. Lines before the first header belong to no
// section; empty lines before a section's first item are dropped.
void split_menu_sections(const ::scoped_string & scopedstr, ::string_array & straTitle, ::string_array & straItemText);


// The fields of one item line, as written; a field past the fourth "|" is ignored.
struct menu_item_line
{

   ::string m_strCaption;
   ::string m_strTooltip;
   ::string m_strOtherShortcut;
   ::string m_strShortcut;

};


menu_item_line split_menu_item_line(const ::scoped_string & scopedstr);
