#include "veru/user/frame/system_command.h"

#include <cstring>


namespace user
{


   ::user::enum_system_command system_command_of(const char * pszCommand)
   {

      if (!pszCommand)
      {

         return ::user::e_system_command_none;

      }

      struct named_command { const char * m_pszName; ::user::enum_system_command m_esystemcommand; };

      static const named_command s_namedcommanda[] =
      {
         { "minimize", ::user::e_system_command_minimize },
         { "maximize", ::user::e_system_command_maximize },
         { "restore", ::user::e_system_command_restore },
         { "about_box", ::user::e_system_command_about_box },
         { "close", ::user::e_system_command_close },
      };

      for (auto & namedcommand : s_namedcommanda)
      {

         if (!::strcmp(pszCommand, namedcommand.m_pszName))
         {

            return namedcommand.m_esystemcommand;

         }

      }

      return ::user::e_system_command_none;

   }


} // namespace user
