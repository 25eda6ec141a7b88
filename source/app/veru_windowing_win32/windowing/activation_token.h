#pragma once


#include "veru/object/pointer.h"
#include "veru/user/input/activation_token.h"


class task;


namespace win32
{


   namespace veru
   {


      namespace windowing
      {


         // Records the task on whose behalf a window comes to the front; a token kept past the
         // task's other holders keeps it alive, so what it posts there reaches a live task.
         class activation_token :
            public ::user::activation_token
         {
         public:


            ::pointer < ::task > m_ptask;


            explicit activation_token(::task * ptask);
            ~activation_token() override;


            // Tokens of one task match; a token without a task matches nothing.
            bool matches(::particle * pparticle) override;


         };


      } // namespace windowing


   } // namespace veru


} // namespace win32
