#include "aura/theme/theme.h"

#include "apex/application/application.h"
#include "apex/system/system.h"
#include "veru/exception/exception.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/listing.h"
#include "veru/file/watch.h"
#include "veru/file/watcher.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/message/action_context.h"
#include "veru/payload/payload.h"
#include "veru/platform/system.h"
#include "veru/task/task.h"


namespace aura
{


   namespace
   {


      constexpr unsigned long long USER_ACTION = 0x100000;
      constexpr unsigned long long STORED_CHOICE_ACTION = 0x400;
      // A folder name of any file system this runs on stays below this.
      constexpr ::collection::count THEME_NAME_LIMIT = 64;


      struct theme_colors_row
      {

         const char * m_pszTheme;
         ::color::color m_colora[6];

      };


      const theme_colors_row g_themecolorsrowa[] =
      {
         { "dark", { { 0x16, 0x19, 0x1E, 160 }, { 0x16, 0x19, 0x1E, 255 }, { 0xDF, 0xDF, 0xD0, 255 }, { 0x16, 0x19, 0x1E, 151 }, { 0x00, 0x00, 0x00, 160 }, { 0x9B, 0x9B, 0x9B, 255 } } },
         { "blue", { { 0x50, 0x58, 0x88, 160 }, { 0x40, 0x58, 0x68, 255 }, { 0xFF, 0xFF, 0xFF, 255 }, { 0xA0, 0xA8, 0xB8, 151 }, { 0xCD, 0xC8, 0xFA, 160 }, { 0x37, 0x32, 0x50, 255 } } },
         { "lite", { { 0xFF, 0xFF, 0xFF, 160 }, { 0xFF, 0xFF, 0xFF, 255 }, { 0x00, 0x00, 0x00, 255 }, { 0xFF, 0xFF, 0xFF, 140 }, { 0xFF, 0xFF, 0xFF, 160 }, { 0x00, 0x00, 0x00, 255 } } },
      };


      bool is_blank(char ch)
      {

         return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';

      }


      ::apex::application * apex_application_of(::platform::application * papplication)
      {

         return dynamic_cast < ::apex::application * >(papplication);

      }


   } // namespace


   theme::theme() :
      m_timeReloadDelay(1, 0)
   {

   }


   theme::~theme() = default;


   ::string theme::normalized_theme_name(const ::string & str)
   {

      auto pszBegin = str.c_str();

      auto pszEnd = pszBegin + str.length();

      while (pszBegin < pszEnd && is_blank(*pszBegin))
      {

         pszBegin++;

      }

      while (pszEnd > pszBegin && is_blank(pszEnd[-1]))
      {

         pszEnd--;

      }

      ::string strName(pszBegin, pszEnd - pszBegin);

      // The name becomes a folder below "theme" and a data key: one plain path component only.
      if (strName.length() > THEME_NAME_LIMIT || strName == "." || strName == "..")
      {

         return {};

      }

      for (auto psz = pszBegin; psz < pszEnd; psz++)
      {

         auto ch = (unsigned char) *psz;

         if (ch < 0x20 || ch == '/' || ch == '\\' || ch == ':' || ch == '*' || ch == '?' || ch == '"' || ch == '<' || ch == '>' || ch == '|')
         {

            return {};

         }

      }

      return strName;

   }


   bool theme::is_ambient_file_notice(const ::string & strPath)
   {

      const char szAmbient[] = "ambient.txt";

      constexpr ::collection::count LENGTH = sizeof(szAmbient) - 1;

      if (strPath.length() < LENGTH)
      {

         return false;

      }

      auto psz = strPath.c_str() + strPath.length() - LENGTH;

      for (::collection::index i = 0; i < LENGTH; i++)
      {

         auto ch = psz[i];

         if (ch >= 'A' && ch <= 'Z')
         {

            ch = (char) (ch - 'A' + 'a');

         }

         if (ch != szAmbient[i])
         {

            return false;

         }

      }

      return true;

   }


   ::string theme::query_text(const ::scoped_string &, const ::scoped_string &, int)
   {

      return {};

   }


   void theme::initialize_theme()
   {

      std::lock_guard lock(m_mutexTheme);

      fill_built_in_colors();

      m_straTheme.add_unique("blue");

      m_straTheme.add_unique("dark");

      m_straTheme.add_unique("lite");

      add_listed_themes();

      apply_theme_choice();

      watch_ambient_folder();

      reload_ambient_theme();

   }


   void theme::fill_built_in_colors()
   {

      for (auto & row : g_themecolorsrowa)
      {

         m_mapColors[row.m_pszTheme] = ::pointer < colors >::adopt(new colors());

      }

      m_pcolors = m_mapColors["lite"];

      for (auto & row : g_themecolorsrowa)
      {

         auto & pcolors = m_mapColors[row.m_pszTheme];

         pcolors->m_color0 = row.m_colora[0];
         pcolors->m_color1 = row.m_colora[1];
         pcolors->m_color2 = row.m_colora[2];
         pcolors->m_color3 = row.m_colora[3];
         pcolors->m_color4 = row.m_colora[4];
         pcolors->m_color5 = row.m_colora[5];

      }

   }


   void theme::add_listed_themes()
   {

      auto pdirectorycontext = m_pcontext ? m_pcontext->get_directory_context() : nullptr;

      if (!pdirectorycontext)
      {

         return;

      }

      ::file::listing listing;

      listing.set_listing(::file::path("sphere/theme"), 0, ::file::e_listing_kind_all);

      try
      {

         pdirectorycontext->enumerate(listing);

      }
      catch (const ::exception &)
      {

         trace_information_format("theme: the resource themes could not be listed");

         return;

      }

      for (auto & path : listing)
      {

         // The folder bit of the entry's type.
         if (!(pdirectorycontext->payload_type(::payload(path)) & 2))
         {

            continue;

         }

         auto strName = normalized_theme_name(path.name());

         if (!strName.is_empty())
         {

            m_straTheme.add_unique(strName);

         }

      }

   }


   ::file::path theme::ambient_folder()
   {

      auto pdirectorysystem = m_pcontext ? m_pcontext->get_directory_system() : nullptr;

      if (!pdirectorysystem)
      {

         return {};

      }

      return pdirectorysystem->home() / ".ambient";

   }


   ::file::path theme::ambient_file()
   {

      auto pathFolder = ambient_folder();

      return pathFolder.is_empty() ? pathFolder : pathFolder / "ambient.txt";

   }


   void theme::watch_ambient_folder()
   {

      auto pathFolder = ambient_folder();

      if (pathFolder.is_empty())
      {

         return;

      }

      m_pcontext->get_directory_system()->create(pathFolder);

      auto psystem = dynamic_cast < ::apex::system * >(::platform::current_system());

      if (!psystem)
      {

         m_pwatch.release();

         return;

      }

      ::pointer < theme > ptheme(this);

      m_pwatch = psystem->file_watcher()->add_watch(pathFolder, ::function_of < void(::file::action *) >([ptheme](::file::action * paction)
      {

         (*ptheme)(paction);

      }), false);

   }


   long long theme::finalize()
   {

      // The watcher holds the watch, and the watch's listener holds the theme.
      if (m_pwatch && m_pwatch->m_pwatcher)
      {

         m_pwatch->m_pwatcher->erase_watch(m_pwatch);

      }

      m_pwatch.release();

      {

         // A notice still being delivered branches a reload into the task under the lock, and a
         // reload tells the listeners from a copy taken under it.
         std::lock_guard lock(m_mutexTheme);

         m_ptaskReload.release();

         m_listenera.erase_all();

      }

      return ::object::finalize();

   }


   void theme::reload_ambient_theme()
   {

      {

         std::lock_guard lock(m_mutexTheme);

         m_bReloadPending = false;

         auto strName = read_ambient_theme();

         // The name as applied, so that an empty file read again ("lite" both times) is no change.
         if (strName == m_strAmbientTheme)
         {

            return;

         }

         m_strAmbientTheme = strName;

         if (application_theme_flag())
         {

            apply_theme_choice();

         }

      }

      tell_listeners();

   }


   void theme::tell_listeners()
   {

      ::pointer_array < theme_listener > listenera;

      {

         std::lock_guard lock(m_mutexTheme);

         listenera = m_listenera;

      }

      for (auto & plistener : listenera)
      {

         ::pointer < theme_listener > plistenerHeld(plistener);

         try
         {

            plistenerHeld->on_ambient_theme_change();

         }
         catch (...)
         {

            trace_warning_format("theme: a listener failed on the ambient theme change");

         }

      }

   }


   bool theme::application_theme_flag()
   {

      return m_pcontext && m_pcontext->m_bTheme;

   }


   ::string theme::get_ambient_theme()
   {

      std::lock_guard lock(m_mutexTheme);

      return m_strAmbientTheme;

   }


   void theme::get_theme_colors(::color::color & colorText, ::color::color & colorBackground)
   {

      std::lock_guard lock(m_mutexTheme);

      // Before the colour sets exist, or under a name that has none, the lite colours answer.
      const colors * pcolors = m_pcolors;

      if (!pcolors)
      {

         auto & row = g_themecolorsrowa[2];

         colorText = row.m_colora[5];

         colorBackground = row.m_colora[1];

         return;

      }

      colorText = pcolors->m_color5;

      colorBackground = pcolors->m_color1;

   }


   void theme::apply_theme_choice()
   {

      ::action_context actioncontext;

      actioncontext.m_uFlags = STORED_CHOICE_ACTION;

      set_theme(get_theme_choice(), actioncontext);

   }


   ::string theme::read_ambient_theme()
   {

      auto pathFile = ambient_file();

      ::string strText;

      if (!pathFile.is_empty() && m_pcontext && m_pcontext->get_file_context())
      {

         strText = m_pcontext->get_file_context()->safe_get_string(::payload(pathFile));

      }

      // The file is written by any program of the user: a line break or blanks around the name
      // are no part of it, and a name that is not one plain folder name counts as none.
      auto strName = normalized_theme_name(strText);

      return strName.is_empty() ? ::string("lite") : strName;

   }


   ::string theme::get_default_theme()
   {

      return read_ambient_theme();

   }


   ::string theme::get_theme_choice()
   {

      auto papplication = apex_application_of(m_pcontext);

      ::string strChoice;

      if (papplication)
      {

         strChoice = normalized_theme_name(papplication->get_data("theme-" + read_ambient_theme(), ""));

      }

      return strChoice.is_empty() ? get_default_theme() : strChoice;

   }


   void theme::switch_contex_theme()
   {

      trace_information_format("changing theme (::aura::theme::switch_contex_theme)\n");

      std::lock_guard lock(m_mutexTheme);

      if (m_straTheme.is_empty())
      {

         return;

      }

      auto iFound = m_straTheme.find_first(get_theme());

      auto iNext = iFound < 0 ? 0 : (iFound + 1) % m_straTheme.get_count();

      ::action_context actioncontext;

      actioncontext.m_uFlags = USER_ACTION;

      set_theme(m_straTheme[iNext], actioncontext);

   }


   void theme::set_theme(const ::string & strTheme, const ::action_context & actioncontext)
   {

      std::lock_guard lock(m_mutexTheme);

      if (strTheme == m_strTheme)
      {

         return;

      }

      if (actioncontext.m_uFlags & USER_ACTION)
      {

         auto papplication = apex_application_of(m_pcontext);

         if (papplication && strTheme != get_theme_choice())
         {

            papplication->set_data("theme-" + read_ambient_theme(), strTheme);

         }

      }

      m_strTheme = strTheme;

      on_change_theme();

   }


   void theme::on_change_theme()
   {

      std::lock_guard lock(m_mutexTheme);

      auto & pcolors = m_mapColors[m_strTheme];

      if (pcolors != m_pcolors)
      {

         m_pcolors = pcolors;

      }

      // Only one plain folder name may follow "theme": a name given in code with a separator
      // or ".." stays out of the path.
      if (normalized_theme_name(m_strTheme) != m_strTheme)
      {

         return;

      }

      auto pathFolder = ::file::path("theme") / m_strTheme;

      if (pathFolder != m_pathThemeFolder)
      {

         m_pathThemeFolder = pathFolder;

      }

   }


   ::string theme::get_theme()
   {

      std::lock_guard lock(m_mutexTheme);

      return m_strTheme;

   }


   ::file::path theme::get_theme_folder()
   {

      std::lock_guard lock(m_mutexTheme);

      return m_pathThemeFolder;

   }


   void theme::operator()(::file::action * paction)
   {

      if (!paction || !is_ambient_file_notice(paction->m_pathFile))
      {

         return;

      }

      std::lock_guard lock(m_mutexTheme);

      // Editors write a file in several steps: one reload reads what they all left.
      if (m_bReloadPending)
      {

         return;

      }

      m_bReloadPending = true;

      ::pointer < theme > ptheme(this);

      branch(::procedure_of([ptheme]()
      {

         ::task_sleep(ptheme->m_timeReloadDelay);

         ptheme->reload_ambient_theme();

      }), m_ptaskReload);

   }


} // namespace aura
