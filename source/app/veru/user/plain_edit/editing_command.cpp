#include "veru/user/plain_edit/editing_command.h"

#include "veru/user/input/enum_key.h"
#include "veru/user/interaction/interaction.h"


namespace user
{


   long long editing_command_of_key(long long iKey)
   {

      switch (iKey)
      {
      case ::user::e_key_a:
         return ::user::e_command_select_all;
      case ::user::e_key_c:
         return ::user::e_command_copy;
      case ::user::e_key_v:
         return ::user::e_command_paste;
      case ::user::e_key_x:
         return ::user::e_command_cut;
      default:
         return 0;
      }

   }


} // namespace user
