#pragma once


#include <vector>


namespace veru_windows_common
{


   // A process-thread attribute list naming the only handles a child may inherit, so that no
   // other inheritable handle of this process leaks into it.
   class inherited_handle_list
   {
   public:


      std::vector < char > m_chaStorage;
      void * m_pattributelist = nullptr;
      std::vector < void * > m_ha;


      inherited_handle_list();
      ~inherited_handle_list();


      // False when the system refuses the list; the handles must stay open until the start.
      bool set(std::vector < void * > ha);


   };


} // namespace veru_windows_common
