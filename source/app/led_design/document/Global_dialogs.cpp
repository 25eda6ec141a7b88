#include "led_design/document/Global.h"

#include "led_design/dialog/dialog_filters.h"
#include "led_design/document/frame_lock.h"
#include "led_design/project/project.h"
#include "veru/exception/exception.h"
#include "veru/file/file_system.h"
#include "veru/file_dialog/file_dialog.h"
#include "veru/file/path.h"
#include "veru/string_array/string_array.h"
#include "veru/object/synchronous_lock.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"


namespace
{


   // The preset callbacks complete the name themselves: open dialogs complete nothing.
   ::file::path presets_path(::file::file_dialog * pdialog)
   {

      auto path = dialog_file_path(*pdialog);

      if (!path.is_empty())
      {

         ::string_array straWanted;

         straWanted.add("hvnx_presets");

         ::file::path::ensure_extension(path, straWanted, {});

      }

      return path;

   }


} // namespace


void Global::on_open_project_dialog(::file::file_dialog * pdialog)
{

   open_project_file(dialog_file_path(*pdialog));

}


void Global::on_save_project_dialog(::file::file_dialog * pdialog)
{

   auto path = dialog_file_path(*pdialog);

   // A cancel, or no project to save: nothing is written and nothing is listed.
   if (path.is_empty() || !m_pproject)
   {

      return;

   }

   try
   {

      m_pproject->save_project_file(path);

   }
   catch (const ::exception & exception)
   {

      show_error(exception.m_strMessage);

      return;

   }

   add_to_recent_documents(path);

}


void Global::on_open_presets_dialog(::file::file_dialog * pdialog)
{

   auto path = presets_path(pdialog);

   if (!path.is_empty())
   {

      open_presets_file(path);

   }

}


void Global::on_save_presets_dialog(::file::file_dialog * pdialog)
{

   auto path = presets_path(pdialog);

   if (!path.is_empty())
   {

      save_presets_file(path);

   }

}


void Global::on_screen_setup_dialog(::file::file_dialog * pdialog)
{

   write_screen_setup(dialog_file_path(*pdialog));

}


void Global::confirm_replace_file(::file::file_dialog * pdialog)
{

   ::pointer < ::file::file_dialog > pdialogHeld(pdialog);

   auto path = dialog_file_path(*pdialog);

   if (path.is_empty())
   {

      return;

   }

   auto pfilesystem = ::pointer < ::file_system >::adopt(new ::file_system());

   if (!pfilesystem->local_file_exists(path))
   {

      queue_export(pdialog);

      return;

   }

   ::message_dialog_request request;

   request.m_strTitle = "Replace file";

   request.m_strMessage = "File \"" + ::string(path) + "\" already exists.\n\nDo you want to replace it?";

   request.m_strButton = "Yes";

   request.m_strAlternativeButton = "No";

   request.m_bAlternativeButton = true;

   ::pointer < ::Global > pglobal(this);

   request.m_functionResult = [pglobal, pdialogHeld](int iResult)
   {

      if (iResult == 0)
      {

         pglobal->queue_export(pdialogHeld);

      }

   };

   show_message_dialog(request);

}


void Global::queue_export(::file::file_dialog * pdialog)
{

   {

      // The frame build takes the waiting export under this lock.
      synchronous_lock lock(m_pmutexFrame);

      lock.lock();

      m_pdialogExport = pdialog;

      m_bExportWaiting.exchange(true);

   }

   // An export writes the frame that stands: nothing of the design changed.
   request_frame();

}


void Global::add_to_recent_documents(const ::file::path & path)
{

   auto psystem = ::platform::current_system();

   if (psystem && psystem->node())
   {

      psystem->node()->add_to_recent_documents(path);

   }

}
