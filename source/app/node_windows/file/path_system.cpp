#include "node_windows/file/path_system.h"

#include "node_windows/file/file_link.h"

#include <cstring>


namespace veru_windows
{


   path_system::path_system()
   {

   }


   path_system::~path_system()
   {

   }


   ::pointer < ::file::link > path_system::resolve_link(const ::file::path & path, unsigned int elinkMask)
   {

      auto plink = ::path_system::resolve_link(path, elinkMask);

      if (plink)
      {

         return plink;

      }

      if (path.length() < 4 || ::string_order_ci(path.c_str() + path.length() - 4, ".lnk", 4) != 0)
      {

         return {};

      }

      auto pfilelink = ::pointer < ::file::link >::initialize_new(this, new ::veru_windows::file_link());

      pfilelink->load_link(path, elinkMask);

      return pfilelink;

   }


} // namespace veru_windows
