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


      constexpr unsigned int PATH_OPTIONAL = 0x10;
      constexpr unsigned int PATH_NO_CACHE_CHECKS = 0x20;
      constexpr unsigned int PATH_FOLLOW_LINKS = 0x80;
      constexpr unsigned int PATH_PROCESSED = 0x1000;

      // A chain of links that comes back to an earlier path would never end.
      constexpr int LINK_HOP_LIMIT = 32;


      ::critical_section * matter_locator_lock()
      {

         static ::critical_section * s_pcriticalsection = []()
         {

            ::critical_section * p = nullptr;

            ::new_critical_section(&p);

            return p;

         }();

         return s_pcriticalsection;

      }


      bool begins_ci(const ::string & str, const char * pszPrefix)
      {

         return ::string::begins_ci(str, ::string(pszPrefix));

      }


      ::string after_prefix(const ::string & str, const char * pszPrefix)
      {

         return ::string(str.c_str() + ::strlen(pszPrefix));

      }


      bool contains_ci(const ::string & str, const char * pszNeedle)
      {

         ::string strLower(str);

         strLower.make_lower();

         return ::strstr(strLower.c_str(), pszNeedle) != nullptr;

      }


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


      // Environment references in the text, by the node's rules; the flags stay.
      ::file::path expanded_path(const ::file::path & path)
      {

         auto pnode = ::platform::system_node();

         if (!pnode)
         {

            return path;

         }

         ::file::path pathExpanded(pnode->expand_environment_variables(::string(path)));

         pathExpanded.m_eflag = path.m_eflag;

         return pathExpanded;

      }


   } // namespace


   void application::on_request(::request * prequest)
   {

   }


   ::file::path application::defer_process_path(::file::path path)
   {

      if (path.m_eflag & PATH_PROCESSED)
      {

         return path;

      }

      path = expanded_path(path);

      path = resolve_path(path);

      if (path.m_eflag & PATH_FOLLOW_LINKS)
      {

         ::string_array straSeen;

         for (int iHop = 0; iHop < LINK_HOP_LIMIT; iHop++)
         {

            auto plink = get_link(path);

            if (!plink || plink->m_pathTarget.is_empty() || ::string(plink->m_pathTarget) == ::string(path))
            {

               break;

            }

            straSeen.add(path);

            if (straSeen.find_first(plink->m_pathTarget) >= 0)
            {

               break;

            }

            auto eflag = path.m_eflag;

            path = resolve_path(plink->m_pathTarget);

            path.m_eflag |= eflag & ~PATH_PROCESSED;

         }

      }

      path.m_eflag |= PATH_PROCESSED;

      return path;

   }


   ::file::path application::resolve_path(::file::path path)
   {

      auto pathResolved = resolve_path_once(path);

      if ((path.m_eflag & PATH_OPTIONAL) && pathResolved.is_empty() && !(path.m_eflag & PATH_NO_CACHE_CHECKS))
      {

         path.m_eflag |= PATH_NO_CACHE_CHECKS;

         return resolve_path_once(path);

      }

      return pathResolved;

   }


   ::file::path application::resolve_path_once(::file::path path)
   {

      return dispatch_matter_path(path);

   }


   ::file::path application::dispatch_matter_path(::file::path path)
   {

      ::string str(path);

      if (begins_ci(str, "matter:/"))
      {

         return get_directory_context()->matter_path(path);

      }

      if (begins_ci(str, "appmatter:/"))
      {

         return get_directory_context()->matter_path(path);

      }

      // A path normalises "icon:/" alone to "icon:".
      if (begins_ci(str, "icon:/") || ::string::equals_ci_c_string(str, "icon:"))
      {

         auto strRest = str.length() > 6 ? after_prefix(str, "icon:/") : ::string();

         return get_directory_context()->matter_path(::file::path(strRest + ".ico"));

      }

      return path;

   }


   ::file::path application::installed_appmatter_path(const ::string & str)
   {

      if (!begins_ci(str, "appmatter:/"))
      {

         return ::file::path(str);

      }

      auto pathInstalled = get_directory_system()->m_pathAppMatter;

      auto strRest = after_prefix(str, "appmatter:/");

      return strRest.is_empty() ? pathInstalled : pathInstalled / strRest;

   }


   ::file::path application::installed_folder_path(const ::string & str)
   {

      return get_directory_system()->m_pathAppMatter / str;

   }


   ::string application::insert_matter_segment(const ::string & str)
   {

      if (contains_ci(str, "/_matter/"))
      {

         return str;

      }

      ::string_array stra;

      stra.explode(str, "/");

      ::string_array straPiece;

      for (auto & strPiece : stra)
      {

         if (!strPiece.is_empty())
         {

            straPiece.add(strPiece);

         }

      }

      if (straPiece.get_count() < 2)
      {

         return str;

      }

      return straPiece[0] + "/_matter/" + straPiece.join("/", 1);

   }


   ::file::path application::application_matter_folder(::platform::application * papplication)
   {

      return ::file::path(papplication->m_strAppRoot) / "_matter" / papplication->m_strAppCode;

   }


   void application::add_matter_locator(const ::string & str)
   {

      auto strLocator = insert_matter_segment(str);

      ::enter_critical_section(matter_locator_lock());

      m_straMatterLocator.add(strLocator);

      ::leave_critical_section(matter_locator_lock());

   }


   void application::add_application_matter_locator(::platform::application * papplication)
   {

      add_matter_locator(application_matter_folder(papplication));

   }


   ::pointer < ::file::link > application::get_link(const ::file::path & path)
   {

      if (!is_shortcut(path))
      {

         return {};

      }

      auto pdirectorysystem = get_directory_system();

      if (!pdirectorysystem || !pdirectorysystem->m_ppathsystem)
      {

         return {};

      }

      return pdirectorysystem->m_ppathsystem->resolve_link(path, 15);

   }


   void application::fill_text(::text_record & textrecord)
   {

      if (textrecord.m_atom.is_text())
      {

         auto strId = textrecord.m_atom.as_string();

         if (::strncmp(strId.c_str(), "text://", 7) == 0)
         {

            auto pszLastSlash = ::strrchr(strId.c_str() + 7, '/');

            if (pszLastSlash)
            {

               textrecord.m_strText = pszLastSlash + 1;

               return;

            }

         }

      }

      textrecord.m_strText = textrecord.m_atom.as_string();

   }


   ::string application::locale_schema_path(const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema)
   {

      return ::string(scopedstrLocale) + "/" + ::string(scopedstrSchema);

   }


   ::string application::slash_joined_name()
   {

      return locale_schema_path(m_strLocale, m_strSchema);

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
