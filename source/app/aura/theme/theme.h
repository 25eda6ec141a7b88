#pragma once


#include "veru/collection/pair_map.h"
#include "veru/collection/pointer_array.h"
#include "veru/file/path.h"
#include "veru/function/function_base_4.h"
#include "veru/color/color.h"
#include "veru/object/object.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"

#include <mutex>


class action_context;
class task;
namespace file { class action; class watch; }


namespace aura
{


   // Told when the ambient theme's text changes.
   class theme_listener :
      virtual public ::particle
   {
   public:


      virtual void on_ambient_theme_change() = 0;


   };


   // The application's colour themes, which follow the ambient theme file shared by programs
   // of the user and the user's choice per ambient theme.
   class theme :
      virtual public ::object,
      virtual public ::function_base_4 < ::file::action * >
   {
   public:


      class colors :
         virtual public ::object
      {
      public:


         // All four bytes 0 until a set is written.
         ::color::color m_color0{ 0, 0, 0, 0 };
         ::color::color m_color1{ 0, 0, 0, 0 };
         ::color::color m_color2{ 0, 0, 0, 0 };
         ::color::color m_color3{ 0, 0, 0, 0 };
         ::color::color m_color4{ 0, 0, 0, 0 };
         ::color::color m_color5{ 0, 0, 0, 0 };


      };


      ::pointer < ::file::watch > m_pwatch;
      ::string_array m_straTheme;
      ::string m_strTheme;
      ::file::path m_pathThemeFolder;
      ::pair_map < ::string, ::pointer < colors > > m_mapColors;
      ::pointer < colors > m_pcolors;
      ::pointer_array < theme_listener > m_listenera;
      ::string m_strAmbientTheme;
      // One reload-and-apply at a time; the theme's state changes only under it.
      std::recursive_mutex m_mutexTheme;
      // A reload is due: notices until it reads the file join it and its task.
      bool m_bReloadPending = false;
      ::pointer < ::task > m_ptaskReload;
      ::veru::time m_timeReloadDelay;


      theme();
      ~theme() override;


      virtual void initialize_theme();
      // A text of the theme for the two keys; no theme of this program holds texts.
      virtual ::string query_text(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB, int iOption);
      virtual void reload_ambient_theme();
      virtual ::string get_ambient_theme();
      virtual void get_theme_colors(::color::color & colorText, ::color::color & colorBackground);
      virtual void apply_theme_choice();
      virtual ::string read_ambient_theme();
      virtual ::string get_default_theme();
      virtual ::string get_theme_choice();
      virtual void switch_contex_theme();
      virtual void set_theme(const ::string & strTheme, const ::action_context & actioncontext);
      virtual void on_change_theme();
      virtual ::string get_theme();
      virtual ::file::path get_theme_folder();

      // The file watcher's notice for the ambient folder.
      void operator()(::file::action * paction) override;

      // Lets the watch go: it holds the theme as its listener.
      long long finalize() override;


      // The folder ".ambient" of the user's profile folder, and its "ambient.txt".
      virtual ::file::path ambient_folder();
      ::file::path ambient_file();

      // A name from outside (the ambient file, the stored choice) as a theme name: trailing line
      // breaks and surrounding blanks go; empty when it could not be a single folder name.
      static ::string normalized_theme_name(const ::string & str);
      // Whether the notice's path names the ambient file.
      static bool is_ambient_file_notice(const ::string & strPath);


   protected:


      void fill_built_in_colors();
      void add_listed_themes();
      void watch_ambient_folder();
      void tell_listeners();
      bool application_theme_flag();


   };


} // namespace aura
