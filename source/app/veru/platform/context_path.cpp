#include "veru/platform/context.h"

#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/link.h"
#include "veru/file/path_system.h"
#include "veru/heap/critical_section.h"
#include "veru/platform/application.h"
#include "veru/platform/held_services.h"
#include "veru/platform/node.h"
#include "veru/platform/text_record.h"
#include "veru/string_array/path_array.h"

#include <cstring>


namespace platform
{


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


      // Environment references in the text, by the node's rules; the flags stay.
      ::file::path expanded_path(const ::file::path & path)
      {

         auto pnode = ::platform::held_system_node();

         if (!pnode)
         {

            return path;

         }

         ::file::path pathExpanded(pnode->expand_environment_variables(::string(path)));

         pathExpanded.m_eflag = path.m_eflag;

         return pathExpanded;

      }


   } // namespace

   ::file::path context::defer_process_path(::file::path path)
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


   ::file::path context::resolve_path(::file::path path)
   {

      auto pathResolved = resolve_path_once(path);

      if ((path.m_eflag & PATH_OPTIONAL) && pathResolved.is_empty() && !(path.m_eflag & PATH_NO_CACHE_CHECKS))
      {

         path.m_eflag |= PATH_NO_CACHE_CHECKS;

         return resolve_path_once(path);

      }

      return pathResolved;

   }


   ::file::path context::resolve_path_once(::file::path path)
   {

      return dispatch_matter_path(path);

   }


   ::file::path context::dispatch_matter_path(::file::path path)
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


   ::file::path context::installed_appmatter_path(const ::string & str)
   {

      if (!begins_ci(str, "appmatter:/"))
      {

         return ::file::path(str);

      }

      auto pathInstalled = get_directory_system()->m_pathAppMatter;

      auto strRest = after_prefix(str, "appmatter:/");

      return strRest.is_empty() ? pathInstalled : pathInstalled / strRest;

   }


   ::file::path context::installed_folder_path(const ::string & str)
   {

      return get_directory_system()->m_pathAppMatter / str;

   }


   ::string context::insert_matter_segment(const ::string & str)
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


   ::file::path context::application_matter_folder(::platform::application * papplication)
   {

      return ::file::path(papplication->m_strAppRoot) / "_matter" / papplication->m_strAppCode;

   }


   void context::add_matter_locator(const ::string & str)
   {

      auto strLocator = insert_matter_segment(str);

      ::enter_critical_section(matter_locator_lock());

      m_straMatterLocator.add(strLocator);

      ::leave_critical_section(matter_locator_lock());

   }


   void context::add_application_matter_locator(::platform::application * papplication)
   {

      add_matter_locator(application_matter_folder(papplication));

   }


   ::pointer < ::file::link > context::resolve_shortcut(const ::file::path & path)
   {

      if (!is_shortcut(path))
      {

         return {};

      }

      auto ppathsystem = ::platform::held_path_system();

      if (!ppathsystem)
      {

         return {};

      }

      return ppathsystem->resolve_link(path, 15);

   }


   ::pointer < ::file::link > context::get_link(const ::file::path & path)
   {

      if (auto plink = resolve_shortcut(path))
      {

         return plink;

      }

      if (!folder_has_shortcut(path))
      {

         return {};

      }

      ::file::path_array patha;

      ::file::path_array pathaRemainder;

      path.ascendants_path(patha, &pathaRemainder);

      ::pointer < ::file::link > plinkLast;

      for (::collection::index i = 0; i < patha.get_count(); i++)
      {

         auto plink = resolve_shortcut(patha[i]);

         if (!plink)
         {

            continue;

         }

         plink->m_pathTarget = plink->m_pathTarget / ::string(pathaRemainder[i]);

         plinkLast = plink;

      }

      return plinkLast;

   }


   void context::fill_text(::text_record & textrecord)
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


   bool context::folder_has_shortcut(const ::file::path & path)
   {

      auto pnode = ::platform::held_system_node();

      return pnode && pnode->folder_has_shortcut(path);

   }


} // namespace platform
