#include "veru/platform/file_dialog.h"

#include "veru/platform/node.h"
#include "veru/platform/system.h"


namespace platform
{


   namespace
   {


      // Held: the system's thread may let its node go while a dialog is shown.
      ::pointer < ::platform::node > dialog_node()
      {

         auto psystem = ::platform::current_system();

         return psystem ? psystem->held_node() : nullptr;

      }


   } // namespace


   file_dialog::~file_dialog() = default;


   bool file_dialog::run()
   {

      auto pnode = dialog_node();

      if (!pnode)
      {

         return false;

      }

      pnode->show_file_dialog(this);

      return true;

   }


   folder_dialog::~folder_dialog() = default;


   bool folder_dialog::run()
   {

      auto pnode = dialog_node();

      if (!pnode)
      {

         return false;

      }

      pnode->show_folder_dialog(this);

      return true;

   }


} // namespace platform
