#include "veru/user/interaction/interaction.h"

#include "veru/message/action_context.h"


namespace user
{


   namespace
   {


      constexpr unsigned int TEXT_ENTRY_USER_SOURCE = 0x100000;
      constexpr unsigned int TEXT_ENTRY_SELECTION_SOURCE = 1024;


      ::action_context text_entry_context(unsigned int uFlags)
      {

         ::action_context actioncontext;

         actioncontext.m_uFlags = uFlags;

         return actioncontext;

      }


   } // namespace


   bool interaction::accepts_text_input()
   {

      return false;

   }


   int interaction::text_input_kind()
   {

      return 0;

   }


   void interaction::insert_text(const ::string & strText, bool, const ::action_context &)
   {

      // Only what is inserted is typed: the input client already holds the rest of the text,
      // and typing the whole text again would repeat every earlier character.
      on_text_composition(strText);

   }


   void interaction::set_text_composition(const ::string & strText)
   {

      ::user::text::set_text(strText, text_entry_context(TEXT_ENTRY_USER_SOURCE));

   }


   void interaction::set_text_selection(long long iBegin, long long iEnd)
   {

      ::user::text::set_selection(iBegin, iEnd, text_entry_context(TEXT_ENTRY_SELECTION_SOURCE));

   }


} // namespace user
