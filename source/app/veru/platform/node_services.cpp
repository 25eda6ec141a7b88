#include "veru/platform/node.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/function/procedure_call.h"
#include "veru/message_box/message_box.h"
#include "veru/operating_system/application.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/platform/file_dialog.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/string_array/string_array.h"
#include "veru/platform/system.h"
#include "veru/platform/unanswered_box_call.h"
#include "veru/string_array/path_array.h"
#include "veru/heap/critical_section.h"

#include <string_view>


namespace platform
{


   namespace
   {


      // Kinds 3 to 11 of a font family description.
      constexpr const char * g_pszaDefaultFontFamily[] =
      {
         "Arial",
         "Segoe UI",
         "Geneva",
         "Tahoma",
         "Times New Roman",
         "Constantia",
         "Palatino Linotype",
         "Georgia",
         "Courier New",
      };


      constexpr int FIRST_DEFAULT_FONT_KIND = 3;


      // Font threads ask for sample texts while another thread fills the tables. One for the
      // process, never destroyed: they may still ask as it ends.
      ::critical_section * character_set_lock()
      {

         static ::critical_section * s_pcriticalsection = []()
         {

            ::critical_section * pcriticalsection = nullptr;

            ::new_critical_section(&pcriticalsection);

            return pcriticalsection;

         }();

         return s_pcriticalsection;

      }


      // The value names of the character sets 0 to 19, as the sample-text resource keys them.
      const char * const g_pszaCharacterSetValueName[] =
      {
         "e_character_set_none", "e_character_set_ansi", "e_character_set_default", "e_character_set_symbol",
         "e_character_set_shiftjis", "e_character_set_hangeul", "e_character_set_hangul", "e_character_set_gb2312",
         "e_character_set_chinesebig5", "e_character_set_johab", "e_character_set_hebrew", "e_character_set_arabic",
         "e_character_set_greek", "e_character_set_turkish", "e_character_set_vietnamese", "e_character_set_thai",
         "e_character_set_easteurope", "e_character_set_russian", "e_character_set_mac", "e_character_set_baltic",
      };


   } // namespace


   ::string node::font_name(int iFontKind)
   {

      auto iIndex = iFontKind - FIRST_DEFAULT_FONT_KIND;

      if (iIndex < 0 || iIndex >= (int) (sizeof(g_pszaDefaultFontFamily) / sizeof(g_pszaDefaultFontFamily[0])))
      {

         return {};

      }

      return g_pszaDefaultFontFamily[iIndex];

   }


   ::string node::character_set_sample_text(int iCharacterSet)
   {

      ::heap::critical_section_guard guard(character_set_lock());

      if (m_mapCharacterSetSampleText.is_empty())
      {

         initialize_character_sets();

      }

      ::string str;

      m_mapCharacterSetSampleText.lookup(iCharacterSet, str);

      return str;

   }


   void node::initialize_character_sets()
   {

      ::heap::critical_section_guard guard(character_set_lock());

      if (m_mapCharacterSetByValueName.is_empty())
      {

         for (int i = 0; i < (int) (sizeof(g_pszaCharacterSetValueName) / sizeof(g_pszaCharacterSetValueName[0])); i++)
         {

            m_mapCharacterSetByValueName[g_pszaCharacterSetValueName[i]] = i;

         }

      }

      auto pfilecontext = m_pcontext ? m_pcontext->get_file_context() : nullptr;

      if (!pfilecontext)
      {

         return;

      }

      for (auto & strLine : pfilecontext->lines(::payload(::file::path("matter://character_set_default_sample_text.txt"))))
      {

         // Exactly one "=": the name before it, the text after it, either may be empty.
         ::std::string_view view(strLine.c_str(), (size_t) strLine.length());

         auto iEqual = view.find('=');

         if (iEqual == ::std::string_view::npos || view.find('=', iEqual + 1) != ::std::string_view::npos)
         {

            continue;

         }

         int iCharacterSet = 0;

         if (m_mapCharacterSetByValueName.lookup(::string(view.data(), (long long) iEqual), iCharacterSet))
         {

            m_mapCharacterSetSampleText[iCharacterSet] = ::string(view.data() + iEqual + 1, (long long) (view.size() - iEqual - 1));

         }

      }

   }


   ::pointer < ::file::file_dialog > node::create_file_dialog()
   {

      auto pdialog = ::pointer < ::platform::file_dialog >::adopt(new ::platform::file_dialog());

      pdialog->initialize(this);

      return pdialog;

   }


   ::pointer < ::file::folder_dialog > node::create_folder_dialog()
   {

      auto pdialog = ::pointer < ::platform::folder_dialog >::adopt(new ::platform::folder_dialog());

      pdialog->initialize(this);

      return pdialog;

   }


   void node::show_file_dialog(::file::file_dialog * pdialog)
   {

   }


   void node::show_folder_dialog(::file::folder_dialog * pdialog)
   {

   }


   void node::add_to_recent_documents(const ::file::path & path)
   {

   }


   void node::play_sound(const ::file::path & path)
   {

   }


   void node::report_exception(const ::exception & exception, const ::scoped_string & scopedstrTitle)
   {

      auto pmessagebox = ::create_message_box_with_details(this, exception, {}, scopedstrTitle, 0, {}, nullptr);

      if (!pmessagebox)
      {

         return;

      }

      // Posted to the context's task without waiting: no system target takes the showing here.
      ::procedure_call procedurecall(pmessagebox, ::e_call_kind_post, ::function < void() >(::pointer < ::subparticle >::adopt(new ::platform::unanswered_box_call(pmessagebox))));

   }


   ::pointer < ::platform::application > node::create_application_from_factory()
   {

      auto psystem = ::platform::current_system();

      auto pfactory = psystem && psystem->m_pfactoryProcess ? psystem->m_pfactoryProcess.m_p : factory_map();

      auto pitem = pfactory ? pfactory->get_item(::factory::key_of < ::platform::application >()) : ::pointer < ::factory::factory_item_interface >();

      if (!::factory::has_item(pitem))
      {

         throw ::exception((::enum_status) -2, "node: no application item is registered");

      }

      auto pparticle = pitem->__call__create_particle();

      if (!pparticle)
      {

         throw ::exception((::enum_status) -2, "node: the application item created nothing");

      }

      pparticle->initialize(this);

      return ::pointer < ::platform::application >(static_cast < ::pointer < ::particle > && >(pparticle));

   }


   ::pointer < ::platform::application > node::create_application(long long iProcessIdentifier)
   {

      return create_application_from_factory();

   }


   ::pointer < ::operating_system::application > node::create_operating_system_application()
   {

      auto psystem = ::platform::current_system();

      auto pfactory = psystem && psystem->m_pfactoryProcess ? psystem->m_pfactoryProcess.m_p : factory_map();

      ::pointer < ::operating_system::application > papplication;

      ::factory::__øconstruct(this, pfactory, papplication);

      return papplication;

   }


   ::pointer < ::platform::application > node::find_application(const ::function < bool(::platform::application *) > & predicate)
   {

      for (auto iProcessIdentifier : process_identifiers())
      {

         auto papplication = create_application(iProcessIdentifier);

         if (papplication && predicate(papplication))
         {

            return papplication;

         }

      }

      return {};

   }


   bool node::folder_has_shortcut(const ::file::path & path)
   {

      ::file::path_array pathaFolder;

      path.ascendants_path(pathaFolder);

      for (auto & pathFolder : pathaFolder)
      {

         if (is_shortcut(pathFolder))
         {

            return true;

         }

      }

      return false;

   }


   // The context asks the node, never the other way round.
   bool node::is_shortcut(const ::file::path & path)
   {

      return false;

   }


   ::string node::default_browser(::file::path & pathA, ::file::path & pathB)
   {

      return {};

   }


   ::string node::default_browser_name()
   {

      ::file::path pathA;

      ::file::path pathB;

      return default_browser(pathA, pathB);

   }


   ::file::path node::program_path(const ::scoped_string & scopedstrName)
   {

      return ::file::path(scopedstrName);

   }


   void node::open_link_with_output(const ::scoped_string & scopedstrLink, ::string & strOutput, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget)
   {

      open_link(scopedstrLink, scopedstrProfile, scopedstrTarget);

   }


   // Not forwarded back to open_link_with_output: the two would call each other for ever.
   void node::open_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget)
   {

      throw ::interface_only("this is an interface");

   }


   ::payload node::check_proxy_auto_detection()
   {

      return ::payload(::atom(15, 1));

   }


   ::payload node::check_proxy_auto_configuration_url()
   {

      return ::payload(::atom(15, -2147483648LL));

   }


} // namespace platform
