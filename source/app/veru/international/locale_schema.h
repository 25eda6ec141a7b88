#pragma once


#include "veru/string_array/string_array.h"


namespace text
{


   namespace international
   {


      // The (locale id, schema id) pairs a context searches, most preferred first, and its own ids.
      class locale_schema :
         virtual public ::particle
      {
      public:


         bool m_bSettingA = false;
         bool m_bSettingB = true;
         ::string m_strLocale;
         ::string m_strSchema;
         ::string_array m_straLocale;
         ::string_array m_straSchema;


         locale_schema();
         ~locale_schema() override;


         // Appends the pair unless that exact pair is listed; true when appended.
         bool add_pair(const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema);

         // False when either id is empty; fills empty own ids, then adds the pair.
         virtual bool add_locale_variant(const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema);

         // Each locale's own schema, the parts of hyphenated locale ids and, asked, the "_rl" schemas.
         virtual void expand(bool bRightToLeft);


      protected:


         bool has_locale_ci(const ::string & strLocale) const;
         void pad_schema_list(::collection::index iIndex, const ::string & strSchema);
         void expand_own_schemas();
         void expand_locale_parts();


      };


      // The schema id followed by "_rl".
      ::string rl_schema_id(const ::scoped_string & scopedstrSchema);


   } // namespace international


} // namespace text
