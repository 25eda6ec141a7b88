#include <windows.h>

#include "networking_bsd/sockets/private_copy_file.h"

#include "veru_windows_common/file/file.h"
#include "veru_windows_common/synchronization/security_attributes.h"


namespace sockets_bsd
{


   ::pointer < ::file::file > create_private_file(const ::file::path & path)
   {

      ::veru_windows_common::security_attributes attributes;

      if (!attributes.create_for_current_user(FILE_ALL_ACCESS))
      {

         return {};

      }

      auto pfile = ::pointer < ::veru_windows_common::file >::adopt(new ::veru_windows_common::file());

      if (!pfile->m_file.safe_create_file(path, GENERIC_WRITE, FILE_SHARE_READ, (::_SECURITY_ATTRIBUTES *) attributes.os_security_attributes(), CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL))
      {

         return {};

      }

      return pfile;

   }


} // namespace sockets_bsd
