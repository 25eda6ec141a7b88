#include "application.h"

#include "axis/system/system.h"
#include "veru/factory/factory.h"
#include "veru/platform/entry.h"

#include <windows.h>

#include <cstdlib>


int WINAPI wWinMain(HINSTANCE hinstance, HINSTANCE hinstancePrevious, PWSTR, int iShowCommand)
{

   auto psystem = ::pointer < ::axis::system >::adopt(new ::axis::system());

   ::platform::entry_facts facts;

   facts.m_hinstance = hinstance;

   facts.m_hinstancePrevious = hinstancePrevious;

   facts.m_pwszCommandLine = (const ::wd16_character *) ::GetCommandLineW();

   facts.m_iShowCommand = iShowCommand;

   facts.m_argc = __argc;

   facts.m_wargv = (::wd16_character **) __wargv;

   facts.m_wenvp = (::wd16_character **) _wenviron;

   using application_item = ::factory::factory_item < ::led_design::application, ::platform::application >;

   auto pitem = ::pointer < ::factory::factory_item_interface >::adopt(new application_item());

   auto iExitCode = ::platform::run_entry(psystem, facts, pitem);

   pitem.release();

   psystem.release();

   return iExitCode;

}
