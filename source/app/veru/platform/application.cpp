#include "veru/platform/application.h"

#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/filesystem/file_system_options.h"
#include "veru/handler/request.h"
#include "veru/heap/critical_section.h"
#include "veru/payload/payload.h"
#include "veru/menu/application_menu.h"
#include "veru/operating_system/a_system_menu.h"
#include "veru/platform/application_task.h"
#include "veru/platform/application_user_message.h"
#include "veru/platform/defer_new_member.h"
#include "veru/platform/system.h"
#include "veru/platform/text_item.h"
#include "veru/platform/text_record.h"
#include "veru/string_array/string_array.h"
#include "veru/windowing/windowing.h"

#include <cstring>
#include <new>


namespace
{


   // The id split at every "/".
   ::string_array id_segments(const ::string & strAppId)
   {

      ::string_array stra;

      stra.explode(strAppId, "/", true);

      return stra;

   }


   // The windowing's command for a changed application menu.
   constexpr long long APPLICATION_MENU_CHANGED_COMMAND = 0x4000003D;


   void deliver_file_open_request(::platform::application * papplication, const ::payload & payloadFile)
   {

      auto prequest = ::pointer < ::request >::initialize_new(papplication, new (::std::nothrow) ::request());

      if (!prequest)
      {

         return;

      }

      prequest->m_payloadFile = payloadFile;

      prequest->m_ecommand = ::e_command_file_open;

      try
      {

         papplication->on_request(prequest);

      }
      catch (...)
      {

         papplication->trace_error_format("application: the handling of a file-open request failed");

      }

   }


} // namespace


namespace platform
{


   application::application()
   {

      ::new_critical_section(&m_pcriticalsectionModule);

      m_pfilesystemoptions = ::pointer < ::filesystem::file_system_options >::adopt(new ::filesystem::file_system_options());

   }


   application::~application()
   {

      print_line_out("platform::application destroyed");

      delete m_ptextAlternateTitle;

      delete m_ptextTitle;

      ::delete_critical_section(m_pcriticalsectionModule);

   }


   ::text_item * application::text_of(const ::atom & atom)
   {

      return new ::text_item(this, atom);

   }


   void application::fill_text_item(::text_item * ptextitem, ::particle * pparticleOwner)
   {

      ptextitem->m_str = ::text_item_default_text(ptextitem->m_atom);

   }


   bool application::add_system_menu_items(::operating_system::a_system_menu * psystemmenu)
   {

      if (!psystemmenu)
      {

         return false;

      }

      psystemmenu->add_item("About...", "about_box");

      return true;

   }


   ::string application::title()
   {

      return title_or_id_title(m_ptextTitle);

   }


   ::string application::alternate_title()
   {

      return title_or_id_title(m_ptextAlternateTitle);

   }


   ::string application::title_or_id_title(const ::text_record * ptextrecord)
   {

      if (ptextrecord && !ptextrecord->m_strText.is_empty())
      {

         return ptextrecord->m_strText;

      }

      auto stra = id_segments(m_strAppId);

      if (stra.get_count() < 2)
      {

         return {};

      }

      auto strTitle = stra.join(" ", 1);

      for (auto psz : { "_", "-", "." })
      {

         strTitle.replace(" ", psz);

      }

      return strTitle;

   }


   void application::initialize_application_id()
   {

      // Services already in use (asked for before the start) are kept.
      if (!m_pfilecontext || !m_pdirectorycontext)
      {

         initialize_services();

      }

      if (m_strAppId.is_empty())
      {

         return;

      }

      auto stra = id_segments(m_strAppId);

      m_strAppRoot = stra[0];

      m_strAppCode = stra.join("/", 1);

      add_application_matter_locator(this);

   }


   ::string application::app_name()
   {

      if (!m_strAppName.is_empty())
      {

         return m_strAppName;

      }

      auto strName = m_strAppId;

      strName.replace("_", "/");

      strName.replace("_", "-");

      return strName;

   }


   ::string application::app_root()
   {

      auto psz = ::strchr(m_strAppId.c_str(), '/');

      return psz ? ::string(m_strAppId.c_str(), psz - m_strAppId.c_str()) : ::string();

   }


   ::string application::reverse_domain_id()
   {

      auto strId = m_strAppId;

      strId.replace(".", "/");

      strId.replace("-", "_");

      return "com." + strId;

   }


   ::string application::release_time()
   {

      return "(not set)";

   }


   ::string_array application::about_box_lines()
   {

      ::string_array stra;

      stra.add(m_strAppName);

      stra.add("Application ID: " + m_strAppId);

      stra.add("Release Time: " + release_time());

      return stra;

   }


   ::string application::about_box_text()
   {

      return "About\n\n" + about_box_lines().join("\n");

   }


   void application::request_open_file(const ::scoped_string & scopedstrPath)
   {

      deliver_file_open_request(this, ::payload(::string(scopedstrPath)));

   }


   void application::request_open_files(const ::string_array & straPath)
   {

      ::payload payload;

      payload.assign_string_array(straPath);

      deliver_file_open_request(this, payload);

   }


   void application::init4()
   {

      auto pmenu = get_application_menu();

      pmenu->erase_all();

      auto strTitle = title();

      auto ppopup = pmenu->popup(strTitle);

      ppopup->add_entry(false, "About " + strTitle, "show_about_box", {}, {});

      ppopup->add_separator();

      ppopup->add_entry(false, "Quit " + strTitle, "try_close_application", {}, {});

      update_application_menu();

   }


   void application::update_application_menu()
   {

      auto psystem = ::platform::current_system();

      if (!psystem)
      {

         return;

      }

      psystem->veru_windowing()->windowing_command(APPLICATION_MENU_CHANGED_COMMAND, 0);

   }


   bool application::handle_command(const ::atom & atomCommand, ::user::activation_token * pactivationtoken)
   {

      if (!atomCommand.is_text())
      {

         return false;

      }

      if (atomCommand == "show_about_box")
      {

         show_about_box(pactivationtoken);

         return true;

      }

      if (atomCommand == "try_close_application")
      {

         try_close_application();

         return true;

      }

      return false;

   }


   void application::try_close_application()
   {

      set_finish();

      if (auto ptask = application_thread())
      {

         ptask->request_finish();

      }

   }


   // The main thread is the windowing's until its loop ends.
   int application::on_system_main()
   {

      trace_information_format("platform::application::on_system_main");

      auto psystem = ::platform::current_system();

      if (!psystem)
      {

         return 0;

      }

      psystem->veru_windowing()->windowing_main_loop();

      return 0;

   }


   bool application::handle_argument(int, char **, int &)
   {

      return false;

   }


   ::application_menu * application::get_application_menu()
   {

      if (m_pmenu)
      {

         return m_pmenu;

      }

      defer_new_member(this, m_pmenu);

      m_pmenu->m_strName = title();

      m_pmenu->m_bPopup = true;

      return m_pmenu;

   }


} // namespace platform
