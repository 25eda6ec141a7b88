#pragma once


#include "veru/object/object.h"


class atom;


namespace filemanager
{


   // What a file manager asks of the application that hosts it. The application keeps these
   // defaults: it opens and saves through no file manager of its own, so the two requests fail
   // with "core"; the notifications are ignored and no command is taken.
   class callback :
      virtual public ::object
   {
   public:


      callback();
      ~callback() override;


      virtual void filemanager_open_request();
      virtual void filemanager_save_request();
      virtual void on_filemanager_initialize();
      virtual void on_filemanager_update();
      virtual void on_filemanager_selection();
      virtual void on_filemanager_command(::atom atom);
      virtual void on_filemanager_command_probe(::atom atom);
      virtual void on_filemanager_close();
      virtual bool filemanager_takes_command(::atom atom);


   };


} // namespace filemanager
