#include "aura_windows/node/node.h"

#include "veru/exception/exception.h"
#include "veru_windows_common/registry/registry_key.h"

#include <windows.h>


namespace aura_windows
{


   bool personalize_value_is_zero(const wchar_t * pwszValue)
   {

      try
      {

         ::veru_windows::registry::key key(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", false);

         unsigned int u = 1;

         return key.m_hkey && key.get_dword(::string(pwszValue), u) && u == 0;

      }
      catch (...)
      {

         return false;

      }

   }


   node::node() = default;


   node::~node() = default;


   void node::initialize(::particle * pparticleOwner)
   {

      ::apex_windows::node::initialize(pparticleOwner);

   }


   int node::run_system_main()
   {

      return ::apex_windows::node::run_system_main();

   }


   bool node::is_app_dark_mode()
   {

      return personalize_value_is_zero(L"AppsUseLightTheme");

   }


   bool node::is_system_dark_mode()
   {

      return personalize_value_is_zero(L"SystemUsesLightTheme");

   }


   ::pointer < ::input::input > node::create_input(::factory::factory * pfactory)
   {

      if (!pfactory)
      {

         pfactory = component_factory("input", "win32").m_p;

      }

      return ::apex::node::create_input(pfactory);

   }


} // namespace aura_windows
