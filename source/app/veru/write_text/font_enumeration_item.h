#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/collection/pair_map.h"
#include "veru/object/object.h"
#include "veru/string/string.h"
#include "veru/write_text/font.h"


namespace write_text
{


   // One installed font family: its face name and the character sets its fonts report.
   class font_enumeration_item :
      virtual public ::object
   {
   public:


      ::pair_map < int, ::string > m_mapFileName;
      // The UTF-8 family name: the key of the sort and of every match.
      ::string m_strName;
      ::string m_strSecondName;
      ::wstring m_wstrName;
      ::comparable_array < ::write_text::enum_character_set > m_echaracterseta;


      explicit font_enumeration_item(const ::wstring & wstrName);
      ~font_enumeration_item() override;


   };


} // namespace write_text
