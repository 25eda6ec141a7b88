#include "veru/text_table/context.h"
#include "veru/text_table/table.h"
#include "veru/international/locale_schema.h"


namespace text
{


   context::context() :
      m_plocaleschema(::pointer < ::text::international::locale_schema >::adopt(new ::text::international::locale_schema()))
   {

   }


   context::~context()
   {

   }


   void context::set_language(const ::action_context &, const ::scoped_string & scopedstrLanguage)
   {

      m_strLanguage = scopedstrLanguage;

      m_plocaleschema->m_strLocale = m_strLanguage;

      update();

   }


   void context::release_references()
   {

      m_plocale.release();
      m_pschemaDistinct.release();
      m_pschema.release();
      m_pschemaLocaleEn.release();
      m_pschemaLocaleStd.release();
      m_schemaaFallback.clear();

   }


   void context::update()
   {

      release_references();

      if (!m_plocaleschema || !m_ptable)
      {

         return;

      }

      update_current_locale();

      update_schema_locale();

      update_fallbacks();

   }


   void context::update_current_locale()
   {

      const ::string & strLocale = m_plocaleschema->m_strLocale;

      const ::string & strSchema = m_plocaleschema->m_strSchema;

      if (strLocale.is_empty())
      {

         return;

      }

      m_plocale = m_ptable->find_locale(strLocale);

      if (!m_plocale)
      {

         return;

      }

      if (!strSchema.is_empty() && strSchema != strLocale)
      {

         m_pschemaDistinct = m_plocale->find_schema(strSchema);

      }

      m_pschema = m_plocale->find_schema(strSchema);

   }


   void context::update_schema_locale()
   {

      const ::string & strSchema = m_plocaleschema->m_strSchema;

      if (strSchema.is_empty())
      {

         return;

      }

      auto plocale = m_ptable->find_locale(strSchema);

      if (!plocale)
      {

         return;

      }

      m_pschemaLocaleEn = plocale->find_schema("en");

      m_pschemaLocaleStd = plocale->find_schema("_std");

   }


   void context::update_fallbacks()
   {

      ::string_array straMissing;

      auto & straLocale = m_plocaleschema->m_straLocale;

      auto & straSchema = m_plocaleschema->m_straSchema;

      for (::collection::index i = 0; i < straLocale.get_count() && i < straSchema.get_count(); i++)
      {

         const ::string & strLocale = straLocale.element_at(i);

         const ::string & strSchema = straSchema.element_at(i);

         if (straMissing.case_insensitive_find_first(strLocale) >= 0)
         {

            continue;

         }

         auto plocale = m_ptable->find_locale(strLocale);

         if (!plocale)
         {

            straMissing.add(strLocale);

            continue;

         }

         if (auto pschema = plocale->find_schema(strSchema))
         {

            m_schemaaFallback.add(pschema);

         }

         if (strLocale != strSchema)
         {

            if (auto pschema = plocale->find_schema(strLocale))
            {

               m_schemaaFallback.add(pschema);

            }

         }

         if (strSchema != "std")
         {

            if (auto pschema = plocale->find_schema("std"))
            {

               m_schemaaFallback.add(pschema);

            }

         }

      }

   }


} // namespace text
