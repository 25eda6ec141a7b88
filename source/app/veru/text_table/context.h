#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/string_array/string_array.h"
#include "veru/text_table/schema.h"


class action_context;


namespace text
{


   class locale;
   class table;
   namespace international { class locale_schema; }


   // The locale and schema one session wants, and the schemas a lookup visits, in order.
   class context :
      virtual public ::particle
   {
   public:


      ::pointer < ::text::international::locale_schema > m_plocaleschema;
      ::pointer < ::text::table > m_ptable;
      ::pointer < ::text::locale > m_plocale;
      ::pointer < ::text::schema > m_pschemaDistinct;
      ::pointer < ::text::schema > m_pschema;
      ::pointer < ::text::schema > m_pschemaLocaleEn;
      ::pointer < ::text::schema > m_pschemaLocaleStd;
      ::pointer_array < ::text::schema > m_schemaaFallback;
      // The languages the user may choose from, and the chosen one.
      ::string_array m_straLanguage;
      ::string m_strLanguage;


      context();
      ~context() override;


      // The language becomes the current one and the locale its texts are looked up in.
      virtual void set_language(const ::action_context & actioncontext, const ::scoped_string & scopedstrLanguage);


      // Recomputes the current locale, the chosen and locale schemas and the fallbacks.
      void update();


   protected:


      void release_references();
      void update_current_locale();
      void update_schema_locale();
      void update_fallbacks();


   };


} // namespace text
