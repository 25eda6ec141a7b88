#include "node_windows/node/exclusive.h"

#include "veru_windows_common/node/node.h"
#include "veru_windows_common/synchronization/mutex.h"


namespace veru_windows
{


   exclusive::exclusive(::veru_windows_common::node * pnode, ::particle * pparticleOwner, const ::scoped_string & scopedstrName)
   {

      m_strName = scopedstrName;

      m_pmutex = pnode->create_named_mutex(pparticleOwner, false, m_strName.c_str(), nullptr);

   }


   exclusive::~exclusive() = default;


   bool exclusive::exclusive_fails()
   {

      auto pmutex = dynamic_cast < ::veru_windows_common::mutex * >(m_pmutex.m_p);

      return pmutex && pmutex->existed_before();

   }


} // namespace veru_windows
