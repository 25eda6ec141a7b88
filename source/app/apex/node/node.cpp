#include "apex/node/node.h"

#include "apex/input/input.h"
#include "apex/node/audio_state.h"
#include "apex/node/file_associations.h"
#include "apex/system/system.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/file_system.h"
#include "veru/file/link.h"
#include "veru/file/listing.h"
#include "veru/file/path_system.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/property/property_set.h"
#include "veru/synchronization/mutex.h"
#include "veru/string_array/string_array.h"
#include "veru/windowing_toolkit/windowing_toolkit.h"


namespace
{


   const char * const g_pszaBackgroundImage[] = { "bambu1.jpg", "bambu2.jpg", "bambu3.jpg", "bambu33.png", "bambu4.jpg" };

   const char * const BACKGROUND_IMAGE_FOLDER = "/image/cc/zv8core/bkimageoftheday/common/";

   const char * const BACKGROUND_IMAGE_QUERY = "?sessid=noauth";


   ::string repeated_break(int iCount)
   {

      ::string str;

      for (int i = 0; i < iCount; i++)
      {

         str += "<br/>";

      }

      return str;

   }


   ::string engine_checkbox(const char * pszId, const char * pszLabel)
   {

      return ::string("<input type=\"checkbox\" id=\"") + pszId + "\" />" + pszLabel;

   }


} // namespace


namespace apex
{


   node::node() = default;


   node::~node() = default;


   long long node::finalize()
   {

      auto iResult = ::object::finalize();

      finalize_channel();

      return iResult;

   }


   ::string node::text_to_speech_settings_html()
   {

      ::string str;

      auto paudiostate = ::apex::audio_flags();

      if (paudiostate && paudiostate->has_audio())
      {

         ::property_set set;

         set.set_property("handler_library", "user_text_to_speech");

         ::payload payloadResult;

         paudiostate->call_by_name(payloadResult, "pane_tab_impact", "add_pane_tab_impact_handler_library", set);

         str += repeated_break(2) + "<h2>Text to Speech</h2>" + repeated_break(2);
         str += engine_checkbox("text_to_speech_azure.checkbox", "&nbsp;Azure") + repeated_break(4);
         str += engine_checkbox("text_to_speech_google.checkbox", "&nbsp;Google") + repeated_break(4);
         str += engine_checkbox("text_to_speech_sapi.checkbox", "&nbsp;Microsoft Speech API") + repeated_break(2);

      }
      else
      {

         str += repeated_break(2) + "(No Audio)" + repeated_break(2);

      }

      str += settings_extra_html();

      str += "</body></html>";

      return str;

   }


   ::string node::settings_extra_html()
   {

      return {};

   }


   ::string node::image_service_endpoint()
   {

      auto psystem = dynamic_cast < ::apex::system * >(::platform::current_system());

      return psystem ? psystem->read_text_setting("image_service_endpoint") : ::string();

   }


   void node::list_background_images(::file::listing & listing, bool)
   {

      ::file::path pathBase(image_service_endpoint() + BACKGROUND_IMAGE_FOLDER);

      listing.m_iStatus = 1;

      for (auto pszName : g_pszaBackgroundImage)
      {

         auto path = pathBase / (::string(pszName) + BACKGROUND_IMAGE_QUERY);

         path.m_eflag = (path.m_eflag | ::file::e_flag_exists | ::file::e_flag_file) & ~(unsigned int) ::file::e_flag_folder;

         listing.add_enumerated_path(path);

      }

   }


   void node::register_application_associations(::apex::file_associations * passociations)
   {

      ::string_array straExtension;

      ::string_array straMimeType;

      passociations->list_file_associations(straExtension, straMimeType);

      register_file_associations(straExtension, straMimeType);

   }


   void node::register_file_associations(const ::string_array &, const ::string_array &)
   {

   }


   void node::register_file_association(const ::scoped_string &, const ::scoped_string &, const ::file::path &, const ::scoped_string &)
   {

   }


   void node::load_innate_ui()
   {

      auto strToolkit = ::windowing_toolkit_name(::current_windowing_toolkit());

      if (strToolkit.is_empty())
      {

         return;

      }

      auto psystem = ::platform::current_system();

      if (!psystem)
      {

         return;

      }

      auto & pfactory = psystem->component_factory("innate_ui", strToolkit);

      psystem->m_pfactoryProcess->merge(pfactory);

   }


   ::pointer < ::input::input > node::create_input(::factory::factory * pfactory)
   {

      if (!pfactory)
      {

         auto psystem = ::platform::current_system();

         pfactory = psystem ? psystem->m_pfactoryProcess.m_p : nullptr;

      }

      if (!pfactory)
      {

         throw ::exception(::error_failed);

      }

      auto pitem = pfactory->get_item(::factory::key_of < ::input::input >());

      if (!::factory::has_item(pitem))
      {

         throw ::exception(::error_failed);

      }

      auto pparticle = pitem->__call__create_particle();

      if (!pparticle)
      {

         throw ::exception(::error_failed);

      }

      pparticle->initialize(this);

      return ::pointer < ::input::input >(static_cast < ::pointer < ::particle > && >(pparticle));

   }


   void node::ensure_start_menu_shortcut(::platform::application * papplication)
   {

      auto pathShortcut = start_menu_shortcut_path(papplication);

      auto pfilesystem = m_pcontext ? m_pcontext->get_file_system() : nullptr;

      auto ppathsystem = m_pcontext ? m_pcontext->get_path_system() : nullptr;

      if (!pfilesystem || !ppathsystem)
      {

         return;

      }

      auto pathProgram = pfilesystem->module_path();

      auto plink = read_shell_link(pathShortcut, ::file::e_link_all);

      bool bCurrent = plink
         && (plink->m_elink & ::file::e_link_target)
         && ppathsystem->is_same_real_path(plink->m_pathTarget, pathProgram)
         && (plink->m_elink & ::file::e_link_icon)
         && !plink->m_pathIcon.is_empty()
         && pfilesystem->exists(plink->m_pathIcon);

      if (!bCurrent)
      {

         create_start_menu_shortcut(papplication);

      }

   }


   ::file::path node::start_menu_shortcut_path(::platform::application *)
   {

      return {};

   }


   void node::create_start_menu_shortcut(::platform::application *)
   {

   }


   ::pointer < ::file::link > node::read_shell_link(const ::file::path & pathLink, unsigned int elinkMask)
   {

      if (pathLink.is_empty())
      {

         return {};

      }

      auto plink = ::new_file_link(this);

      if (!plink)
      {

         return {};

      }

      plink->load_link(pathLink, elinkMask);

      if (plink->m_elink == ::file::e_link_none)
      {

         return {};

      }

      return plink;

   }


   ::pointer < ::mutex > node::open_local_named_mutex(::particle *, const ::scoped_string &)
   {

      return {};

   }


   ::pointer < ::mutex > node::open_global_named_mutex(::particle *, const ::scoped_string &)
   {

      return {};

   }


   bool node::is_trusted_program(const ::file::path &)
   {

      return false;

   }


   bool node::process_shares_user_and_session(long long)
   {

      return true;

   }


} // namespace apex
