#include "veru/user/control/message_box.h"

#include "veru/message_box/message_box.h"


namespace
{


   struct message_box_button
   {

      const char * m_pszText;
      long long m_iResult;
      char m_chLetter;

   };


   // Windows' button sets and answers; "Try" answers as "Retry" does.
   const message_box_button g_buttonOk[] = { { "OK", 1, 'o' } };
   const message_box_button g_buttonOkCancel[] = { { "OK", 1, 'o' }, { "Cancel", 2, 'c' } };
   const message_box_button g_buttonAbortRetryIgnore[] = { { "Abort", 3, 'a' }, { "Retry", 4, 'r' }, { "Ignore", 5, 'i' } };
   const message_box_button g_buttonYesNoCancel[] = { { "Yes", 6, 'y' }, { "No", 7, 'n' }, { "Cancel", 2, 'c' } };
   const message_box_button g_buttonYesNo[] = { { "Yes", 6, 'y' }, { "No", 7, 'n' } };
   const message_box_button g_buttonRetryCancel[] = { { "Retry", 4, 'r' }, { "Cancel", 2, 'c' } };
   const message_box_button g_buttonCancelTryContinue[] = { { "Cancel", 2, 'c' }, { "Try", 4, 't' }, { "Continue", 11, 'e' } };


   template < long long COUNT >
   void add_buttons(::veru::user::message_box * pmessagebox, const message_box_button (& buttona)[COUNT])
   {

      for (auto & button : buttona)
      {

         pmessagebox->add_button(button.m_pszText, button.m_iResult, button.m_chLetter);

      }

   }


} // namespace


namespace veru
{


   namespace user
   {


      message_box::message_box() = default;


      message_box::~message_box() = default;


      void message_box::set_dialog_result(const ::payload & payloadResult)
      {

      }


      ::message_box * message_box::request()
      {

         return dynamic_cast < ::message_box * >(m_prealizable.m_p);

      }


      void message_box::on_bind()
      {

         auto prequest = request();

         if (::is_null(prequest))
         {

            return;

         }

         switch (prequest->m_iBoxFlags & 0xF)
         {
         case 1:
            add_buttons(this, g_buttonOkCancel);
            return;
         case 2:
            add_buttons(this, g_buttonAbortRetryIgnore);
            return;
         case 3:
            add_buttons(this, g_buttonYesNoCancel);
            return;
         case 4:
            add_buttons(this, g_buttonYesNo);
            return;
         case 5:
            add_buttons(this, g_buttonRetryCancel);
            return;
         case 6:
            add_buttons(this, g_buttonCancelTryContinue);
            return;
         default:
            add_buttons(this, g_buttonOk);
            return;
         }

      }


   } // namespace user


} // namespace veru
