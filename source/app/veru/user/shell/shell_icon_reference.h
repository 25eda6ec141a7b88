#pragma once


#include "veru/string/string.h"


namespace user
{


   // What an icon reference from outside (a desktop entry's value, a node's answer) may name.
   enum enum_icon_reference
   {
      e_icon_reference_refused,
      e_icon_reference_local_path,
      e_icon_reference_theme_name,
   };


   // Only a local absolute path or a plain theme name is read; URLs, UNC and device paths,
   // relative paths and anything else are refused.
   enum_icon_reference icon_reference_kind(const ::string & strReference);

   // The value of the entry's first line beginning "icon=" (letter case ignored), untrimmed;
   // false when no line does.
   bool desktop_entry_icon(const ::string & strEntry, ::string & strIcon);

   // A ".aura" file's text without its leading prompt marker, trimmed.
   ::string aura_file_text(const ::string & strFile);


} // namespace user
