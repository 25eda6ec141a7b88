#pragma once


#include "veru/collection/pair_map.h"
#include "veru/collection/pointer_array.h"
#include "veru/department/department.h"
#include "veru/string/string.h"

#include <mutex>


class manager;


namespace write_text
{


   class font_enumeration;
   class font_enumeration_item;


   // The font enumerations, one per font source, and the policies they match names by.
   class fonts :
      virtual public ::veru::department
   {
   public:


      ::pair_map < ::string, ::pointer < ::write_text::font_enumeration > > m_mapFontEnumeration;
      ::pair_map < ::string, ::pointer_array < ::write_text::font_enumeration_item > > m_mapItema;
      // Re-entrant: get_font_enumeration calls enumerate_fonts while holding it.
      std::recursive_mutex m_mutexFonts;
      // Where the enumerations fire the system's ids; may be missing.
      ::manager * m_pmanagerSystem = nullptr;


      fonts();
      ~fonts() override;


      virtual void enumerate_fonts(const ::scoped_string & scopedstrSource);
      // A counted reference: a later enumeration of the source takes the old one's place in the
      // map when its first run ends, while a caller may still be reading the old one.
      virtual ::pointer < ::write_text::font_enumeration > get_font_enumeration(const ::scoped_string & scopedstrSource);
      virtual ::string & get_default_font_name(::string & str);
      virtual double get_font_name_match_score(const ::scoped_string & scopedstrFamily, const ::scoped_string & scopedstrRequested);


      static ::string normalized_source_name(const ::scoped_string & scopedstrSource);
      // Only lower-case letters, digits and hyphens name a source another component serves.
      static bool is_valid_source_name(const ::scoped_string & scopedstrSource);
      static ::string default_font_name();
      static double font_name_match_score(const ::scoped_string & scopedstrFamily, const ::scoped_string & scopedstrRequested);


   protected:


      ::pointer < ::write_text::font_enumeration > create_font_enumeration(const ::string & strNormalized);


   };


} // namespace write_text
