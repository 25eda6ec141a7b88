#include "node_windows/node/exclusive.h"

#include "veru/memory/memory.h"
#include "veru_windows_common/node/node.h"
#include "veru_windows_common/synchronization/mutex.h"
#include "veru_windows_common/synchronization/security_attributes.h"

#include <windows.h>


namespace veru_windows
{


   exclusive::exclusive(::veru_windows_common::node * pnode, ::particle * pparticleOwner, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes)
   {

      m_strName = scopedstrName;

      m_pmutex = pnode->create_named_mutex(pparticleOwner, false, m_strName.c_str(), psecurityattributes);

   }


   exclusive::~exclusive() = default;


   bool exclusive::exclusive_fails()
   {

      auto pmutex = dynamic_cast < ::veru_windows_common::mutex * >(m_pmutex.m_p);

      return pmutex && pmutex->existed_before();

   }


   bool exclusive::held_by_another_account()
   {

      if (!exclusive_fails())
      {

         return false;

      }

      // A mutex only opened for waiting cannot show its owner: asked again for reading its
      // security.
      ::wstring wstrName(m_strName.c_str());

      auto hMutex = ::OpenMutexW(READ_CONTROL, FALSE, (const wchar_t *) wstrName.c_str());

      if (!hMutex)
      {

         return false;

      }

      ::memory memoryOwner;

      ::memory memoryUser;

      bool bKnown = ::veru_windows_common::kernel_object_owner_sid(hMutex, memoryOwner) && ::veru_windows_common::current_user_sid(memoryUser);

      ::CloseHandle(hMutex);

      return bKnown && !::veru_windows_common::same_account(memoryOwner, memoryUser);

   }


} // namespace veru_windows
