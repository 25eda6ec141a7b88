#pragma once


#include "veru/object/object.h"


// The framework's shell-open service: the running program answers the shell's open requests.
class shell_open :
   virtual public ::object
{
public:


   shell_open();
   ~shell_open() override;


   // Starts the service; true when it runs. Nothing here.
   virtual bool initialize_shell_open();


};
