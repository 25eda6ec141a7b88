#include "veru_windows_common/operating_system/inherited_handle_list.h"

#include <windows.h>


namespace veru_windows_common
{


   inherited_handle_list::inherited_handle_list() = default;


   inherited_handle_list::~inherited_handle_list()
   {

      if (m_pattributelist)
      {

         ::DeleteProcThreadAttributeList((LPPROC_THREAD_ATTRIBUTE_LIST) m_pattributelist);

      }

   }


   bool inherited_handle_list::set(std::vector < void * > ha)
   {

      m_ha = static_cast < std::vector < void * > && >(ha);

      SIZE_T iSize = 0;

      ::InitializeProcThreadAttributeList(nullptr, 1, 0, &iSize);

      m_chaStorage.resize(iSize);

      auto pattributelist = (LPPROC_THREAD_ATTRIBUTE_LIST) m_chaStorage.data();

      if (!::InitializeProcThreadAttributeList(pattributelist, 1, 0, &iSize))
      {

         return false;

      }

      m_pattributelist = pattributelist;

      return ::UpdateProcThreadAttribute(pattributelist, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, m_ha.data(), m_ha.size() * sizeof(void *), nullptr, nullptr) != FALSE;

   }


} // namespace veru_windows_common
