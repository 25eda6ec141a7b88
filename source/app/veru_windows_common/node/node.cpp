#include "veru_windows_common/node/node.h"

#include "veru_windows_common/international/idn.h"
#include "veru_windows_common/synchronization/mutex.h"
#include "veru_windows_common/synchronization/security_attributes.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/factory/factory.h"
#include "veru/function/function.h"
#include "veru/platform/system.h"
#include "veru/text/wide_path.h"
#include "veru/user/plain_edit/editing_command.h"
#include "veru/user/input/enum_key.h"
#include "veru/write_text/windows_font_family.h"

#include <objbase.h>
#include <windows.h>


namespace veru_windows_common
{


   node::node() = default;


   node::~node() = default;


   bool node::component_check(const ::scoped_string & scopedstrComponent)
   {

      return register_nano_component_factory(scopedstrComponent);

   }


   bool node::register_nano_component_factory(const ::scoped_string & scopedstrComponent, ::factory::factory * pfactory)
   {

      if (::string(scopedstrComponent) != "nano_idn")
      {

         return false;

      }

      if (!pfactory)
      {

         pfactory = factory_map();

      }

      if (!pfactory)
      {

         return false;

      }

      pfactory->enter_lock();

      pfactory->add_factory_item < ::windows_common::nano::idn::idn, ::nano::idn::idn >();

      pfactory->leave_lock();

      return true;

   }


   ::pointer < ::mutex > node::create_named_mutex(::particle * pparticleOwner, bool bInitiallyOwned, const char * pszName, ::security_attributes * psecurityattributes)
   {

      return ::pointer < ::mutex >::adopt(new ::veru_windows_common::mutex(pparticleOwner, bInitiallyOwned, pszName, psecurityattributes));

   }


   ::pointer < ::mutex > node::create_local_named_mutex(::particle * pparticleOwner, bool bInitiallyOwned, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes)
   {

      return create_named_mutex(pparticleOwner, bInitiallyOwned, (::string("Local\\") + ::string(scopedstrName)).c_str(), psecurityattributes);

   }


   ::pointer < ::mutex > node::create_global_named_mutex(::particle * pparticleOwner, bool bInitiallyOwned, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes)
   {

      return create_named_mutex(pparticleOwner, bInitiallyOwned, (::string("Global\\") + ::string(scopedstrName)).c_str(), psecurityattributes);

   }


   ::pointer < ::security_attributes > node::create_security_attributes(unsigned int uAccess)
   {

      auto psecurityattributes = ::pointer < ::veru_windows_common::security_attributes >::initialize_new(this, new ::veru_windows_common::security_attributes);

      psecurityattributes->create_for_current_user(uAccess);

      return psecurityattributes;

   }


   long long node::shortcut_command(long long iKey, const ::function < bool(long long) > & functionKeyDown)
   {

      auto iCommand = ::user::editing_command_of_key(iKey);

      if (!iCommand || !functionKeyDown(::user::e_key_control))
      {

         return 0;

      }

      return iCommand;

   }


   long long node::key_command(long long iKey, const ::function < bool(long long) > & functionKeyDown)
   {

      return shortcut_command(iKey, functionKeyDown);

   }


   ::error_code node::defer_co_initialize_ex(bool bMultithreaded, bool bDisableOle1Dde)
   {

      struct co_initialization
      {

         bool m_bDone = false;
         HRESULT m_hresult = S_OK;

      };

      thread_local co_initialization t_coinitialization;

      if (!t_coinitialization.m_bDone)
      {

         t_coinitialization.m_bDone = true;

         DWORD dwMode = bMultithreaded ? COINIT_MULTITHREADED : (COINIT_APARTMENTTHREADED | (bDisableOle1Dde ? COINIT_DISABLE_OLE1DDE : 0));

         t_coinitialization.m_hresult = ::CoInitializeEx(nullptr, dwMode);

      }

      if (FAILED(t_coinitialization.m_hresult))
      {

         ::output_debug_string("Failed to ::CoInitializeEx(nullptr, COINIT_MULTITHREADED) at __node_pre_init");

      }

      return { ::e_error_code_hresult, (long long) t_coinitialization.m_hresult };

   }


   ::string node::computer_name()
   {

      char szName[0x7FFF + 1]{};

      DWORD dwSize = 0x7FFF;

      if (!::GetComputerNameA(szName, &dwSize))
      {

         return {};

      }

      return ::string(szName, (long long) dwSize);

   }


   ::string node::font_name(int iFontKind)
   {

      return ::write_text::windows_font_family_name(iFontKind);

   }


   ::string node::get_audio_implementation_name()
   {

      auto psystem = ::platform::current_system();

      return psystem ? psystem->implementation_name("audio", "mmsystem") : ::string("mmsystem");

   }


   ::string node::library_file_name(const ::scoped_string & scopedstrName)
   {

      return ::string(scopedstrName) + ".dll";

   }


   ::string node::library_suffix()
   {

      return ".dll";

   }


   ::string node::native_path(const ::scoped_string & scopedstrPath)
   {

      auto wstr = ::wide_path::from_utf8_normalized(::string(scopedstrPath).c_str());

      return ::string(wstr.c_str(), wstr.length());

   }


} // namespace veru_windows_common
