#pragma once


#include "veru/object/pointer.h"
#include "veru/string/string_fwd.h"


namespace factory { class factory_item_interface; }
namespace platform { class system; }


namespace platform
{


   // What the operating system hands the program's entry.
   struct entry_facts
   {

      void * m_hinstance = nullptr;
      void * m_hinstancePrevious = nullptr;
      // The whole command line as the system keeps it; null stores an empty text.
      const ::wd16_character * m_pwszCommandLine = nullptr;
      int m_iShowCommand = 0;
      int m_argc = 0;
      ::wd16_character ** m_wargv = nullptr;
      ::wd16_character ** m_wenvp = nullptr;

   };


   // The entry's steps on a system it has built: the facts stored, the thread's texts made UTF-8,
   // the main thread recorded, the item registered for platform::application (replacing one
   // registered before), the application created and run. Answers the exit code the run left.
   int run_entry(::platform::system * psystem, const ::platform::entry_facts & facts, const ::pointer < ::factory::factory_item_interface > & pitemApplication);


} // namespace platform


// The thread that ran the program's entry (0 before it ran).
unsigned long long main_thread_id();
