#pragma once


#include "veru/message_box/reified.h"


class message_box;
class payload;


namespace veru
{


   namespace user
   {


      // The shown side of a message box request: builds its buttons and takes the answer.
      class message_box :
         virtual public ::reified < ::message_box >
      {
      public:


         message_box();
         ~message_box() override;


         virtual void add_button(const ::string & strText, long long iResult, char chLetter) = 0;
         virtual void set_dialog_result(const ::payload & payloadResult);

         // The request, or null once it let go of this realization.
         ::message_box * request();

         // The button set of the request's flags, left to right.
         void on_bind() override;


      };


   } // namespace user


} // namespace veru
