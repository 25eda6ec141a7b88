#pragma once


#include "veru/collection/pair_map.h"
#include "veru/innate_ui/innate_ui.h"
#include "veru/string/string.h"


namespace innate_ui_win32
{


   // The innate interface's service on Win32: what the interface keeps, and the window classes
   // this process registered, each once.
   class innate_ui :
      virtual public ::innate_ui::innate_ui
   {
   public:


      // Class name to the atom RegisterClassExW gave; 0 while the class is not registered.
      // Windows are made on their callers' threads: read and written under the service's lock.
      ::pair_map < ::string, unsigned short > m_mapClassAtom;
      // A thread of the interface's own; nothing starts one, so it stays 0.
      unsigned int m_iThreadId = 0;


      innate_ui();
      ~innate_ui() override;


   };


   // The process's innate service; null when the service is not this one.
   ::innate_ui_win32::innate_ui * system_service();


} // namespace innate_ui_win32
