#include "led_design/document/Global.h"

#include "led_design/document/frame_lock.h"
#include "led_design/canvas/MainImpact.h"
#include "led_design/canvas/live_output_window.h"
#include "led_design/project/project.h"
#include "led_design/shell/MainScreen.h"
#include "led_design/xml/screen_setup_xml.h"
#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/memory/memory.h"
#include "veru/nanoui/message_dialog.h"
#include "veru/platform/application.h"

#include <chrono>
#include <cstdio>


namespace
{


   long long milliseconds_since_1970()
   {

      using namespace std::chrono;

      return duration_cast < milliseconds >(system_clock::now().time_since_epoch()).count();

   }


} // namespace


Global::Global() :
   m_pmutexFrame(::pointer < ::frame_lock >::adopt(new ::frame_lock()))
{

}


Global::~Global() = default;


void Global::reset_image_handles()
{

   m_imagehandleFrame.reset();

}


void Global::redraw_views()
{

   m_bProjectChanged.exchange(true);

   request_frame();

}


void Global::redraw_design(const ::std::vector < ::rectangle_type < int > > & rectanglesBefore)
{

   m_bProjectChanged.exchange(true);

   redraw_live_output();

   if (m_pmainscreen && m_pmainscreen->m_pmainimpact)
   {

      m_pmainscreen->m_pmainimpact->redraw_design(rectanglesBefore);

   }

}


void Global::redraw_live_output()
{

   // The live output shows the same design.
   if (auto powner = dynamic_cast < ::live_output_owner * >(m_pcontext))
   {

      powner->redraw_live_output();

   }

}


void Global::request_frame()
{

   redraw_live_output();

   if (!m_pmainscreen || !m_pmainscreen->m_pmainimpact)
   {

      return;

   }

   auto pimpact = m_pmainscreen->m_pmainimpact;

   pimpact->set_need_layout();

   pimpact->set_need_redraw();

   pimpact->post_redraw();

}


bool Global::take_project_changed()
{

   return m_bProjectChanged.exchange(false);

}


void Global::set_data_folder(const ::file::path & path)
{

   m_pathDataFolder = path;

   if (path.is_empty() || !m_pcontext)
   {

      return;

   }

   try
   {

      m_pcontext->get_directory_system()->create(path);

   }
   catch (...)
   {

      std::printf("Global::set_data_folder cannot create the local data folder\n");

   }

}


::file::path Global::get_autosave_path() const
{

   auto pathFolder = get_data_folder();

   // Without a data folder the autosave has no place: never the working directory.
   if (pathFolder.is_empty())
   {

      return {};

   }

   return pathFolder / "autosaved.hvnx_presets";

}


namespace
{


   void show_box(::Global * pglobal, const char * pszTitle, const ::scoped_string & scopedstrMessage)
   {

      ::message_dialog_request box;

      box.m_strTitle = pszTitle;

      box.m_strMessage = scopedstrMessage;

      box.m_strButton = "OK";

      box.m_strAlternativeButton = "Cancel";

      pglobal->show_message_dialog(box);

   }


} // namespace


void Global::show_error(const ::scoped_string & scopedstrMessage)
{

   show_box(this, "Error", scopedstrMessage);

}


void Global::show_notice(const ::scoped_string & scopedstrMessage)
{

   show_box(this, "Notice", scopedstrMessage);

}


void Global::show_message_dialog(const ::message_dialog_request & box)
{

   if (m_pmainscreen)
   {

      ::pointer < ::Global > pglobal(this);

      // The box is a widget: the frame build's errors reach it from the drawing thread.
      m_pmainscreen->post_to_main_thread(::procedure_of([pglobal, box]() { pglobal->present_message_dialog(box); }));

      return;

   }

   std::fprintf(stderr, "%s: %.*s\n", box.m_strTitle.c_str(), (int) box.m_strMessage.length(), box.m_strMessage.m_begin);

}


void Global::present_message_dialog(const ::message_dialog_request & box)
{

   if (m_bMessageDialogShown)
   {

      m_boxaWaiting.push_back(box);

      return;

   }

   if (!m_pmainscreen)
   {

      return;

   }

   m_bMessageDialogShown = true;

   ::pointer < ::Global > pglobal(this);

   auto pdialog = ::pointer < ::nanoui::MessageDialog >::adopt(new ::nanoui::MessageDialog(m_pmainscreen, (::nanoui::MessageDialog::Type) box.m_iKind, box.m_strTitle, box.m_strMessage, box.m_strButton, box.m_strAlternativeButton, box.m_bAlternativeButton));

   pdialog->m_callback = ::function_of < void(int) >([pglobal, functionResult = box.m_functionResult](int iResult)
   {

      pglobal->m_bMessageDialogShown = false;

      if (functionResult)
      {

         functionResult(iResult);

      }

      if (!pglobal->m_bMessageDialogShown && !pglobal->m_boxaWaiting.empty())
      {

         auto boxNext = pglobal->m_boxaWaiting.front();

         pglobal->m_boxaWaiting.erase(pglobal->m_boxaWaiting.begin());

         pglobal->present_message_dialog(boxNext);

      }

   });

}


::string Global::read_file_text(const ::file::path & path)
{

   if (path.is_empty() || !m_pcontext)
   {

      return {};

   }

   auto memory = m_pcontext->get_file_context()->read_whole_file(path);

   return ::string((const char *) memory.data(), (long long) memory.size());

}


bool Global::write_screen_setup(const ::file::path & pathChosen)
{

   if (!m_pproject || pathChosen.is_empty())
   {

      return false;

   }

   try
   {

      write_screen_setup_xml(m_pproject, screen_setup_xml_path(pathChosen), milliseconds_since_1970());

   }
   catch (const ::exception & exception)
   {

      show_error(exception.m_strMessage);

      return false;

   }

   return true;

}
