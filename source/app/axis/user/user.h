#pragma once


#include "aura/user/user.h"


namespace axis
{


   // The session's user layer as the program builds it: the aura layer's, announced on its own.
   class user :
      virtual public ::user::user
   {
   public:


      user();
      ~user() override;


      // The aura layer's registrations, then the list and combo boxes.
      void start_department() override;


   };


} // namespace axis
