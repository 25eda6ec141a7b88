#include "aura/application/filemanager_callback.h"

#include "veru/exception/exception.h"
#include "veru/atom/atom.h"


namespace filemanager
{


   callback::callback() = default;


   callback::~callback() = default;


   void callback::filemanager_open_request()
   {

      throw ::exception((::enum_status) -2, "core");

   }


   void callback::filemanager_save_request()
   {

      throw ::exception((::enum_status) -2, "core");

   }


   void callback::on_filemanager_initialize()
   {

   }


   void callback::on_filemanager_update()
   {

   }


   void callback::on_filemanager_selection()
   {

   }


   void callback::on_filemanager_command(::atom)
   {

   }


   void callback::on_filemanager_command_probe(::atom)
   {

   }


   void callback::on_filemanager_close()
   {

   }


   bool callback::filemanager_takes_command(::atom)
   {

      return false;

   }


} // namespace filemanager
