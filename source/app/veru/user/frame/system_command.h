#pragma once


namespace user
{


   // The window commands of the caption buttons and the system menu, by their names.
   enum enum_system_command : int
   {

      e_system_command_none,
      e_system_command_minimize,
      e_system_command_maximize,
      e_system_command_restore,
      e_system_command_about_box,
      e_system_command_close,

   };


   // Exact names only: another letter case or a trailing blank names nothing, as does null.
   ::user::enum_system_command system_command_of(const char * pszCommand);


} // namespace user
