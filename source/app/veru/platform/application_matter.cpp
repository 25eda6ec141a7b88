#include "veru/platform/application.h"

#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/link.h"
#include "veru/file/path_system.h"
#include "veru/heap/critical_section.h"
#include "veru/international/locale_schema.h"
#include "veru/property/property_set.h"
#include "veru/text_table/context.h"
#include "veru/platform/defer_new_member.h"
#include "veru/platform/library_name.h"
#include "veru/platform/node.h"
#include "veru/platform/session.h"
#include "veru/platform/text_record.h"
#include "veru/text/join_with_separator.h"

#include <cstring>


namespace platform
{


   namespace
   {


      // The extra locale and schema pairs of the session's text context, in their order.
      void add_session_matter_locators(::platform::application * papplication, ::string_array & stra, const ::string_array & straRoot)
      {

         auto psession = dynamic_cast < ::platform::session * >(papplication->m_pparticleContextOwner);

         auto ptextcontext = psession ? psession->text_context() : nullptr;

         if (!ptextcontext || !ptextcontext->m_plocaleschema)
         {

            return;

         }

         auto & localeschema = *ptextcontext->m_plocaleschema;

         for (::collection::index i = 0; i < localeschema.m_straLocale.get_count() && i < localeschema.m_straSchema.get_count(); i++)
         {

            papplication->add_locale_schema_matter_locators(stra, straRoot, localeschema.m_straLocale[i], localeschema.m_straSchema[i]);

         }

      }


   } // namespace



   namespace
   {


      // The value becomes a folder of the locator list: trimmed, then only a plain name is taken.
      bool take_plain_folder_name(::string & strTarget, const ::scoped_string & scopedstr)
      {

         ::string str(scopedstr);

         str.trim();

         if (!::platform::application::is_plain_folder_name(str))
         {

            return false;

         }

         strTarget = str;

         return true;

      }


   } // namespace


   void application::on_request(::request * prequest)
   {

   }


   ::string application::locale_schema_path(const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema)
   {

      return ::string(scopedstrLocale) + "/" + ::string(scopedstrSchema);

   }


   // No stray slash when the locale or the schema is empty.
   ::string application::slash_joined_name()
   {

      return ::join_with_separator(m_strLocale, "/", m_strSchema);

   }


   ::string application::locale_schema_folder(const ::scoped_string & scopedstrLocale)
   {

      return locale_schema_path(scopedstrLocale.is_empty() ? ::scoped_string(m_strLocale) : scopedstrLocale, m_strSchema);

   }


   void application::add_locale_schema_matter_locators(::string_array & stra, const ::string_array & straRoot, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema)
   {

      if (scopedstrLocale.is_empty() || scopedstrSchema.is_empty())
      {

         return;

      }

      auto strLocaleSchema = locale_schema_path(scopedstrLocale, scopedstrSchema);

      for (auto & strRoot : straRoot)
      {

         stra.add_unique(::file::path(strRoot) / strLocaleSchema);

      }

   }


   void application::add_matter_locators(::string_array & stra, const ::string_array & straRoot, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema)
   {

      if (straRoot.get_count() > 0)
      {

         stra.add_unique(::file::path(straRoot[0]) / locale_schema_path("map", "map"));

      }

      add_locale_schema_matter_locators(stra, straRoot, scopedstrLocale, scopedstrSchema);

      if (is_optional_flag_on(::APPLICATION_FLAGS::e_byte_session_start))
      {

         add_session_matter_locators(this, stra, straRoot);

      }

      add_locale_schema_matter_locators(stra, straRoot, "en", "en");

      add_locale_schema_matter_locators(stra, straRoot, "_std", "_std");

      if (straRoot.get_count() > 0)
      {

         stra.add_unique(::file::path(straRoot[0]) / locale_schema_path("404", "404"));

      }

   }


   void application::fill_locale_schema(::text::international::locale_schema & localeschema, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema)
   {

      localeschema.m_straLocale.set_size(0);

      localeschema.m_straSchema.set_size(0);

      localeschema.m_strLocale = scopedstrLocale;

      localeschema.m_strSchema = scopedstrSchema;

      for (auto strLocale : { ::string(scopedstrLocale), m_strLocale, ::string("std"), ::string("en") })
      {

         localeschema.add_locale_variant(strLocale, scopedstrSchema);

      }

      localeschema.expand(false);

   }


   void application::fill_locale_schema_from_properties(::text::international::locale_schema & localeschema)
   {

      localeschema.m_straLocale.set_size(0);

      localeschema.m_straSchema.set_size(0);

      auto ids_with = [this](const ::string & strFirst, const char * pszProperty)
      {

         ::string_array stra;

         stra.add(strFirst);

         for (auto & str : properties().get_or_add_property(pszProperty).get_string_array())
         {

            if (is_plain_folder_name(str) && !::string::equals_ci_c_string(str, "_std"))
            {

               stra.add_unique(str);

            }

         }

         return stra;

      };

      auto straLocale = ids_with(m_strLocale, "locale");

      auto straSchema = ids_with(m_strSchema, "schema");

      localeschema.m_strLocale = straLocale[0];

      localeschema.m_strSchema = straSchema[0];

      for (auto & strLocale : straLocale)
      {

         for (auto & strSchema : straSchema)
         {

            localeschema.add_locale_variant(strLocale, strSchema);

         }

      }

      for (auto strLocale : { m_strLocale, ::string("std"), ::string("en") })
      {

         for (auto & strSchema : straSchema)
         {

            localeschema.add_locale_variant(strLocale, strSchema);

         }

      }

      localeschema.expand(false);

   }


   bool application::is_plain_folder_name(const ::scoped_string & scopedstr)
   {

      if (scopedstr.is_empty())
      {

         return false;

      }

      for (auto p = scopedstr.m_begin; p < scopedstr.m_end; p++)
      {

         auto ch = *p;

         if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-'))
         {

            return false;

         }

      }

      return true;

   }


   bool application::set_locale(const ::scoped_string & scopedstrLocale, long long iArgument)
   {

      if (!take_plain_folder_name(m_strLocale, scopedstrLocale))
      {

         return false;

      }

      on_set_locale(m_strLocale, iArgument);

      return true;

   }


   bool application::set_schema(const ::scoped_string & scopedstrSchema, long long iArgument)
   {

      if (!take_plain_folder_name(m_strSchema, scopedstrSchema))
      {

         return false;

      }

      on_set_schema(m_strSchema, iArgument);

      return true;

   }


   void application::on_set_locale(const ::string & strLocale, long long iArgument)
   {

   }


   void application::on_set_schema(const ::string & strSchema, long long iArgument)
   {

   }


} // namespace platform
